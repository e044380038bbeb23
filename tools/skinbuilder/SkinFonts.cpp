/*
 * Loads the book and bold faces from font files, keeping the book face's bytes so they can be
 * packaged. It hands out fonts at a given height and falls back to the default typeface when a
 * face did not load.
 */
#include "tools/skinbuilder/SkinFonts.h"

namespace
{
juce::Typeface::Ptr loadFace(const juce::File& file, juce::MemoryBlock& bytes)
{
    // A missing file, one over 16 MiB, or one that cannot be read gives a null face, and load then
    // reports false.
    if (!file.existsAsFile() || file.getSize() > 16 * 1024 * 1024 || !file.loadFileAsData(bytes))
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor(bytes.getData(), bytes.getSize());
}
} // namespace

bool SkinFonts::load(const juce::File& bookFile, const juce::File& boldFile)
{
    // Only the book bytes are kept as a member; the bold bytes are needed just while the face is
    // created.
    juce::MemoryBlock boldBytes;
    book = loadFace(bookFile, bookBytes);
    bold = loadFace(boldFile, boldBytes);
    return isLoaded();
}

juce::Font SkinFonts::bookFont(float height) const
{
    return book != nullptr ? juce::Font(book).withHeight(height) : juce::Font(height);
}

juce::Font SkinFonts::boldFont(float height) const
{
    return bold != nullptr ? juce::Font(bold).withHeight(height) : juce::Font(height, juce::Font::bold);
}

float SkinFonts::textWidth(const juce::Font& font, const juce::String& text, float letterSpacing)
{
    // Spacing is added between letters only, e.g. "Hz" with 2 px spacing gets 2 px extra, and an
    // empty text gets none.
    return font.getStringWidthFloat(text) + letterSpacing * (float) juce::jmax(0, text.length() - 1);
}
