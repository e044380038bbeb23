#pragma once

#include "editor/LumenrailEffectEditor.h"

/** The flanger's editor: switches between the two skin variants of each
    right/side control that can be linked to the left/mid one, between the
    free-running and the tempo-synchronised LFO panels, and feeds the live
    BBD clock frequency to its display parameter. */
class MirelundEditor : public LumenrailEffectEditor
{
public:
    /** Index of "Current BBD Frequency", the display-only parameter. */
    static constexpr int bbdFrequencyIndex = 28;

    explicit MirelundEditor (BasePlugin& plugin);

    void refreshDisplays (bool visible) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MirelundEditor)
};
