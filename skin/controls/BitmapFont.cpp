/*
 * Maps characters to rows of a strip image and draws them: the constructor derives the glyph
 * count, glyphIndexOf clamps a character into it, glyphArea moves highlighted glyphs into the
 * image's second half, and drawGlyph copies that area unscaled.
 */
#include "skin/controls/BitmapFont.h"

BitmapFont::BitmapFont(juce::Image fontImage, int fontHeight, juce::juce_wchar firstCharacter)
    : image(fontImage), first(firstCharacter)
{
    if (image.isValid() && fontHeight > 0)
    {
        glyphHeight = fontHeight;
        // The image holds a plain and a highlighted set, hence twice the height: 260 pixels with
        // fontHeight 13 gives 10 glyphs; a shorter image than 2 * fontHeight gives 0.
        numGlyphs = image.getHeight() / (2 * fontHeight);
    }
    if (numGlyphs <= 0)
    {
        glyphHeight = 0;
        numGlyphs = 0;
    }
}

int BitmapFont::glyphIndexOf(juce::juce_wchar character) const noexcept
{
    if (numGlyphs <= 0)
        return 0;
    // 64-bit arithmetic keeps the difference from overflowing before it is clamped.
    const auto offset = (juce::int64) character - (juce::int64) first;
    return (int) juce::jlimit((juce::int64) 0, (juce::int64) numGlyphs - 1, offset);
}

juce::Rectangle<int> BitmapFont::glyphArea(juce::juce_wchar character, bool highlighted) const noexcept
{
    const int row = glyphIndexOf(character) + (highlighted ? numGlyphs : 0);
    return {0, row * glyphHeight, image.getWidth(), glyphHeight};
}

void BitmapFont::drawGlyph(juce::Graphics& g, juce::juce_wchar character, bool highlighted, int x, int y) const
{
    if (!isValid())
        return;
    const auto area = glyphArea(character, highlighted);
    g.drawImage(image, x, y, area.getWidth(), area.getHeight(), area.getX(), area.getY(), area.getWidth(),
                area.getHeight());
}
