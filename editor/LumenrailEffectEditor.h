#pragma once

#include "editor/BasePluginEditor.h"

class BasePlugin;
class ImgAnim;

/** The editor of the effect family: a base GUI width of 1180 pixels, two
    level meters fed from the core, the About window, and the preset browser
    as a strip below the main panel (the window grows to make room for it and
    shrinks back when it closes). */
class LumenrailEffectEditor : public BasePluginEditor
{
public:
    /** What a stored meter level keeps per tick while playback is stopped. */
    static constexpr float meterReleaseFactor = 0.675f;
    /** At or below this a decaying level drops to 0. */
    static constexpr float meterFloor = 0.01f;

    explicit LumenrailEffectEditor (BasePlugin& plugin);

    int getBaseWidth() const override { return 1180; }
    void refreshDisplays (bool visible) override;
    void skinLoaded (PackageSkin& newSkin) override;
    void presetNameDisplayAction (PresetNameDisplay& display, int action) override;
    /** Places the browser in the strip and makes its opening and closing grow and shrink the editor. */
    void browserCreated (ContentBrowser& browser) override;
    std::unique_ptr<juce::Component> createAboutWindow() override;

    /** The levels the meters showed last. */
    float getLeftLevel() const noexcept { return leftLevel; }
    float getRightLevel() const noexcept { return rightLevel; }
    /** One tick of the meters' release while the plug-in is not playing. */
    static float decayLevel (float level) noexcept;

    /** The strip below the main panel where the browser opens, and the main panel's height. */
    juce::Rectangle<int> getBrowserArea() const noexcept { return browserArea; }
    int getPanelHeight() const noexcept { return panelHeight; }
    /** Grows the editor by the strip (the browser opening in place). */
    void openStripBrowser();
    /** Shrinks the editor back to the main panel (the browser closed). */
    void closeStripBrowser();
    bool isStripOpen() const noexcept { return getHeight() > panelHeight && panelHeight > 0; }

private:
    void placeBrowser();

    float leftLevel = 0.0f;
    float rightLevel = 0.0f;
    int panelHeight = 0;
    juce::Rectangle<int> browserArea;
    ImgAnim* leftMeter = nullptr;
    ImgAnim* rightMeter = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumenrailEffectEditor)
};
