#pragma once

#include "skin/theme/DefaultLookAndFeel.h"

/** The look of dialog buttons: a field in the theme's text-editor colours
    with a thin outline, and the default button (the one Return presses)
    outlined in the accent colour. Text in the theme's strongest text colour,
    so both themes keep their contrast. */
class DialogButtonLF : public DefaultLookAndFeel
{
public:
    /** Marks a button as the dialog's default button. */
    static void setDefaultButton(juce::Button& button, bool isDefault);
    /** Whether a button was marked as the default button. */
    static bool isDefaultButton(const juce::Button& button);

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isHighlighted, bool isDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isHighlighted, bool isDown) override;
    /** Slightly smaller text than the toolkit buttons: dialog rows are 25 high. */
    float getTextButtonFontRatio() const override { return 0.6f; }
    /** A little more room around the text. */
    float getTextButtonInsetRatio() const override { return 0.6f; }
};
