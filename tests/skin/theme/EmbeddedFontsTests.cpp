/*
 * Checks the embedded font faces: both load as separate objects with the family
 * EmbeddedFonts::familyName and styles Book and Bold, repeated requests return the same object,
 * the bold face sets wider text at equal height, and sample characters get real outlines.
 */
#include "skin/theme/EmbeddedFonts.h"

#include <gtest/gtest.h>

TEST(EmbeddedFonts, BothFacesLoadFromTheCompiledInData)
{
    const auto book = EmbeddedFonts::getBookTypeface();
    const auto bold = EmbeddedFonts::getBoldTypeface();
    ASSERT_NE(book, nullptr);
    ASSERT_NE(bold, nullptr);
    // Distinct pointers show the two faces are separate typeface objects.
    EXPECT_NE(book.get(), bold.get());
    EXPECT_EQ(book->getName(), juce::String(EmbeddedFonts::familyName));
    EXPECT_EQ(bold->getName(), juce::String(EmbeddedFonts::familyName));
    EXPECT_EQ(book->getStyle(), "Book");
    EXPECT_EQ(bold->getStyle(), "Bold");
    // Created once per process.
    EXPECT_EQ(EmbeddedFonts::getBookTypeface().get(), book.get());
}

TEST(EmbeddedFonts, BoldFaceSetsWiderText)
{
    const juce::String text("FEEDBACK 0.50 dB");
    const auto book = EmbeddedFonts::book(20.0f);
    const auto bold = EmbeddedFonts::bold(20.0f);
    EXPECT_FLOAT_EQ(book.getHeight(), 20.0f);
    EXPECT_FLOAT_EQ(bold.getHeight(), 20.0f);
    EXPECT_GT(book.getStringWidthFloat(text), 0.0f);
    // Bold must be more than 5 % wider than book for the same 20-point text.
    EXPECT_GT(bold.getStringWidthFloat(text), book.getStringWidthFloat(text) * 1.05f);
    EXPECT_TRUE(bold.isBold());
    EXPECT_FALSE(book.isBold());
}

TEST(EmbeddedFonts, GlyphsComeFromTheFontNotAFallback)
{
    // DejaVu Sans covers these; an empty outline would mean a missing glyph.
    for (juce::juce_wchar c : { (juce::juce_wchar) 'A', (juce::juce_wchar) 0x00B0 /* degree */,
                                (juce::juce_wchar) 0x00B5 /* micro */ })
    {
        juce::GlyphArrangement glyphs;
        // Each character is laid out alone, so exactly one glyph is expected, and a non-empty path
        // shows the face holds an outline for it.
        glyphs.addLineOfText(EmbeddedFonts::book(24.0f), juce::String::charToString(c), 0.0f, 0.0f);
        ASSERT_EQ(glyphs.getNumGlyphs(), 1);
        juce::Path path;
        glyphs.createPath(path);
        EXPECT_FALSE(path.isEmpty()) << (int) c;
    }
}
