#pragma once

#include "browser/sources/ContentBrowserLAF.h"

/** The look of a tag group's buttons (the "Any"/"All" toggle): small text in
    a flat pill, lit in the highlight colour while "All". */
class TagButtonLAF : public ContentBrowserLAF
{
public:
    TagButtonLAF() = default;

    /** Text fills 0.7 of the 16-pixel rows. */
    juce::Font getTextButtonFont(juce::TextButton&, int buttonHeight) override;
    /** Centred text without the side insets of ordinary buttons, in theme colours that read on either fill. */
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isHighlighted, bool isDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TagButtonLAF)
};
