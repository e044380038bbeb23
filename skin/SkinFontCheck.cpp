/*
 * Accepts font bytes in two stages: a size and leading-tag check, then, on Linux and BSD only, a
 * trial open in FreeType. On other platforms the tag check decides alone.
 */
#include "skin/SkinFontCheck.h"

#if JUCE_LINUX || JUCE_BSD
 #include <ft2build.h>
 #include FT_FREETYPE_H
#endif

namespace
{
bool hasFontSignature (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes < 12 || numBytes > SkinFontCheck::maxFontBytes)
        return false;
    const auto tag = juce::ByteOrder::bigEndianInt (data);
    return tag == 0x00010000 || tag == 0x4f54544f /* OTTO */ || tag == 0x74727565 /* true */
           || tag == 0x74746366 /* ttcf */;
}

#if JUCE_LINUX || JUCE_BSD
bool fontEngineOpens (const void* data, size_t numBytes)
{
    FT_Library library = nullptr;
    // Each call opens and frees its own FreeType library, so no engine state outlives the check.
    if (FT_Init_FreeType (&library) != 0)
        return false;

    auto usable = false;
    FT_Face face = nullptr;
    // Only face 0 is opened, so a collection is judged by its first face.
    if (FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data), (FT_Long) numBytes, 0, &face) == 0)
    {
        // Besides glyphs and a character map, a usable face needs a family name and a nonzero
        // ascender-to-descender height.
        usable = face->num_glyphs > 0 && face->num_charmaps > 0 && face->charmaps != nullptr
                 && face->family_name != nullptr && face->ascender - face->descender != 0;
        FT_Done_Face (face);
    }
    FT_Done_FreeType (library);
    return usable;
}
#endif
} // namespace

bool SkinFontCheck::isUsableFont (const void* data, size_t numBytes)
{
    if (! hasFontSignature (data, numBytes))
        return false;
#if JUCE_LINUX || JUCE_BSD
    return fontEngineOpens (data, numBytes);
#else
    return true;
#endif
}
