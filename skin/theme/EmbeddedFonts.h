#pragma once

#include <juce_graphics/juce_graphics.h>

/** The GUI's text face, DejaVu Sans in its book and bold weights, compiled
    into the binary so the editor reads the same on every machine. The
    typefaces are created once per process from the embedded bytes. */
namespace EmbeddedFonts
{
/** The family name both faces report. */
inline constexpr const char* familyName = "DejaVu Sans";

/** DejaVu Sans (book); null only if the embedded data could not be read. */
juce::Typeface::Ptr getBookTypeface();

/** DejaVu Sans Bold; null only if the embedded data could not be read. */
juce::Typeface::Ptr getBoldTypeface();

/** A font of the book face at the given height (the toolkit's default
    height when none is given). */
juce::Font book(float height = 14.0f);

/** A font of the bold face at the given height. */
juce::Font bold(float height = 14.0f);
} // namespace EmbeddedFonts
