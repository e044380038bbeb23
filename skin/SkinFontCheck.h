#pragma once

#include <juce_core/juce_core.h>

/** Checks font data from a skin package before it reaches the toolkit.

    JUCE's in-memory typeface creation trusts the data: on Linux a font the
    font engine cannot open, or one without a character map, makes it
    dereference a null face. Fonts are therefore opened once here with the
    same engine and handed on only when they open with glyphs and a
    character map. */
namespace SkinFontCheck
{
/** Largest font accepted. */
inline constexpr size_t maxFontBytes = 16 * 1024 * 1024;

/** True for TrueType/OpenType data (or a collection) of sane size that the
    font engine opens with at least one glyph and one character map. */
bool isUsableFont (const void* data, size_t numBytes);
} // namespace SkinFontCheck
