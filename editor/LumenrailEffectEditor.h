#pragma once

#include "editor/BasePluginEditor.h"
#include "editor/StripWindowPlacement.h"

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
    /** The family installs its light theme directly in the skins folder. */
    juce::String getRootThemeName() const override { return "Light"; }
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
    /** Grows the editor by the strip (the browser opening in place), the strip
        cut down to what the screen has room for. */
    void openStripBrowser();
    /** Shrinks the editor back to the main panel (the browser closed). */
    void closeStripBrowser();
    bool isStripOpen() const noexcept { return getHeight() > panelHeight && panelHeight > 0; }

    /** Room kept free for the host's window frame and title bar when the strip opens. */
    static constexpr int windowFrameAllowance = 100;
    /** The least strip height (unscaled) the browser is usable in; with less room
        on the screen the browser opens as a front window over the panel instead. */
    static constexpr int minimumStripHeight = 300;
    /** The screen area the strip must fit; by default the work area of the display
        the editor is on (tests give their own; empty means no limit). */
    std::function<juce::Rectangle<int>()> getScreenArea;
    /** The strip height the screen has room for (at most the full strip), or 0
        when less than the usable minimum fits. */
    int getFittingStripHeight() const;

    /** Whether closing the strip puts the window back where it was before the
        strip opened (the user did not move it meanwhile). On in the standalone
        program, whose window is the editor's own; a host's window is left to
        the host. */
    bool restoresWindowPosition = juce::JUCEApplicationBase::isStandaloneApp();
    /** The placement of the window around the strip (tests watch it settle). */
    const StripWindowPlacement& getStripWindowPlacement() const noexcept { return stripPlacement; }

private:
    void placeBrowser();
    juce::Rectangle<int> findScreenArea() const;

    float leftLevel = 0.0f;
    float rightLevel = 0.0f;
    int panelHeight = 0;
    juce::Rectangle<int> browserArea;
    ImgAnim* leftMeter = nullptr;
    ImgAnim* rightMeter = nullptr;
    StripWindowPlacement stripPlacement;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumenrailEffectEditor)
};
