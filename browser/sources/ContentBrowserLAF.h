#pragma once

#include "skin/theme/DefaultLookAndFeel.h"

/** The browser's look and feel: the framework's DefaultLookAndFeel with the
    browser panes' smaller button text and flat toggle backgrounds, so dense
    lists of sources and tags stay calm. */
class ContentBrowserLAF : public DefaultLookAndFeel
{
public:
    ContentBrowserLAF() = default;

    /** Button text fills 0.7 of the height: the panes' rows are only 16 to 20 high. */
    float getTextButtonFontRatio() const override { return 0.7f; }
    /** A flat rounded fill without the pressed shading; nothing for a transparent colour. */
    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isHighlighted, bool isDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ContentBrowserLAF)
};
