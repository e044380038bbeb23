#pragma once

#include "editor/BasePluginEditor.h"

class BasePlugin;

/** The editor of the effect family: a base GUI width of 1180 pixels, two
    level meters fed from the core, and the preset browser as a strip below
    the main panel (the window grows to make room for it). */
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

    /** The levels the meters showed last. */
    float getLeftLevel() const noexcept { return leftLevel; }
    float getRightLevel() const noexcept { return rightLevel; }

    /** One tick of the meters' release while the plug-in is not playing. */
    static float decayLevel (float level) noexcept;

protected:
    /** Shows the stored levels on the meters; the skin part fills this in. */
    virtual void showMeterLevels() {}

private:
    float leftLevel = 0.0f;
    float rightLevel = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumenrailEffectEditor)
};
