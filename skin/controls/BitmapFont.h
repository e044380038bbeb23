#pragma once

#include <juce_graphics/juce_graphics.h>

/** A fixed-width font drawn from a strip image: each glyph is a row of the
    image fontHeight pixels tall, the plain glyphs from the first character on
    come first, then the same glyphs highlighted. */
class BitmapFont
{
  public:
    BitmapFont() = default;
    /** A height of 0 or less, or an invalid image, gives an empty font. */
    BitmapFont(juce::Image image, int fontHeight, juce::juce_wchar firstCharacter);

    /** True when the font has at least one glyph. */
    bool isValid() const noexcept { return numGlyphs > 0; }
    int getGlyphWidth() const noexcept { return image.getWidth(); }
    int getGlyphHeight() const noexcept { return glyphHeight; }
    int getNumGlyphs() const noexcept { return numGlyphs; }

    /** The glyph row for a character; characters outside the font's range are
        clamped to its first or last glyph. */
    int glyphIndexOf(juce::juce_wchar character) const noexcept;
    /** The source rectangle of a character's glyph in the image. */
    juce::Rectangle<int> glyphArea(juce::juce_wchar character, bool highlighted) const noexcept;
    /** Draws one glyph with its top-left corner at (x, y). */
    void drawGlyph(juce::Graphics& g, juce::juce_wchar character, bool highlighted, int x, int y) const;

  private:
    juce::Image image;
    int glyphHeight = 0;
    int numGlyphs = 0;
    juce::juce_wchar first = ' ';
};
