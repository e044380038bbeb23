#pragma once

#include <juce_graphics/juce_graphics.h>

/** One line of display text, laid out once and drawn at every paint.

    juce::Graphics::drawText looks each text up in a process-wide cache of
    128 layouts. A live readout (the BBD clock) brings a new text on nearly
    every frame, so each of its frames paid for a failed search through that
    cache, an insertion and the eviction of another display's layout. A
    display keeps its own layout instead and lays the text out again only
    when the text, font, area or justification changed. The glyphs land
    exactly where drawText puts them (no ellipsis, curtailed to the width). */
class DisplayTextLayout
{
public:
    DisplayTextLayout() = default;

    /** Draws the text in the colour; nothing for an empty text or a fully
        transparent colour. */
    void draw (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
               juce::Rectangle<int> area, juce::Justification justification);

    /** How many times the text was laid out (tests: unchanged texts are not). */
    int getLayoutCount() const noexcept { return layoutCount; }

private:
    bool matches (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                  juce::Justification justification) const;

    juce::GlyphArrangement glyphs;
    juce::String laidOutText;
    juce::Font laidOutFont;
    juce::Rectangle<float> laidOutArea;
    juce::Justification laidOutJustification { 0 };
    bool laidOut = false;
    int layoutCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DisplayTextLayout)
};
