/*
 * Draws one line of text from a cached juce::GlyphArrangement: draw asks matches whether the
 * request equals the last layout, rebuilds the glyphs only when it differs, then sets the colour
 * and draws the stored glyphs.
 */
#include "skin/controls/DisplayTextLayout.h"

bool DisplayTextLayout::matches (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                                 juce::Justification justification) const
{
    // laidOut covers the first call, when the stored fields still hold their defaults.
    return laidOut && area == laidOutArea && justification == laidOutJustification && text == laidOutText
        && font == laidOutFont;
}

void DisplayTextLayout::draw (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                              juce::Colour colour, juce::Rectangle<int> area, juce::Justification justification)
{
    // Returning before any layout work means an invisible or clipped-out draw leaves the cache and
    // layoutCount untouched.
    if (colour.isTransparent() || text.isEmpty() || ! g.clipRegionIntersects (area))
        return;

    const auto box = area.toFloat();
    if (! matches (text, font, box, justification))
    {
        // The same steps as juce::Graphics::drawText, so nothing moves by a pixel.
        glyphs.clear();
        glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, box.getWidth(), false);
        glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), box.getX(), box.getY(), box.getWidth(), box.getHeight(),
                              justification);
        laidOutText = text;
        laidOutFont = font;
        laidOutArea = box;
        laidOutJustification = justification;
        laidOut = true;
        // Only rebuilds are counted; a change of colour alone never reaches this block.
        ++layoutCount;
    }

    g.setColour (colour);
    glyphs.draw (g);
}
