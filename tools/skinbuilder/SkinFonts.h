#pragma once

#include <juce_graphics/juce_graphics.h>

/** The two DejaVu Sans faces every skin is drawn with, read from font files
    so the builder draws exactly the faces the packages carry. */
class SkinFonts
{
public:
    /** Loads both faces; false when a file is missing or not a font. */
    bool load(const juce::File& bookFile, const juce::File& boldFile);

    bool isLoaded() const { return book != nullptr && bold != nullptr; }
    juce::Font bookFont(float height) const;
    juce::Font boldFont(float height) const;
    /** The book face's file bytes, stored in the packages for the displays. */
    const juce::MemoryBlock& bookData() const { return bookBytes; }

    /** Width of a text in a font, with extra letter spacing in pixels. */
    static float textWidth(const juce::Font& font, const juce::String& text, float letterSpacing = 0.0f);

    /** The book file name the packages store the face under (the displays ask for this name). */
    static constexpr const char* bookResourceName = "DejaVu Sans";

private:
    juce::Typeface::Ptr book, bold;
    juce::MemoryBlock bookBytes;
};
