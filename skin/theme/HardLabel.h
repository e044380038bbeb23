#pragma once

#include "skin/theme/FrameworkLookAndFeelMethods.h"

/** A label that is only ever read: its whole painting is left to the look
    and feel's drawHardLabel (text fitted into the bounds, dimmed when
    disabled), so framework windows print captions the same way everywhere.
    Look and feels without that method draw it as a plain label. */
class HardLabel : public juce::Label
{
public:
    using LookAndFeelMethods = HardLabelLookAndFeelMethods;

    /** A label with a component name and its text. */
    explicit HardLabel(const juce::String& componentName = {}, const juce::String& text = {});
    ~HardLabel() override = default;

    /** Paints through LookAndFeelMethods::drawHardLabel when available. */
    void paint(juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HardLabel)
};
