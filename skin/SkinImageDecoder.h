#pragma once

#include <juce_graphics/juce_graphics.h>

/** Decodes skin images, which come from packages and so from outside.

    A PNG announces its size in its header, and the decoder allocates that
    much before reading a single pixel: a few hundred bytes can ask for
    gigabytes. The header is therefore read first and images above the pixel
    limit are refused without decoding. Only PNG is accepted: it is the one
    format skins are made of. Decoding goes through libpng's simplified
    reader, which reports damaged data as a failure. */
namespace SkinImageDecoder
{
/** Largest image decoded: 32 megapixels (128 MB as ARGB), far above the
    tallest film strip of a large editor. */
inline constexpr juce::int64 maxPixels = 32 * 1024 * 1024;
/** Largest side of an image. */
inline constexpr int maxSide = 1 << 16;

/** Width and height from a PNG signature and IHDR chunk; false when the bytes
    do not start like a PNG. */
bool readPngSize (const void* data, size_t numBytes, int& width, int& height);

/** The decoded image, or a null image when the bytes are no PNG, announce
    more than maxPixels or a side above maxSide, or fail to decode. */
juce::Image decode (const juce::MemoryBlock& bytes);
} // namespace SkinImageDecoder
