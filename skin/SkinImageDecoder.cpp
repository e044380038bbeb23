#include "skin/SkinImageDecoder.h"

#include <png.h>

namespace SkinImageDecoder
{
bool readPngSize (const void* data, size_t numBytes, int& width, int& height)
{
    // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR", width and
    // height as big-endian 32-bit numbers. The PNG rules put IHDR first.
    static const juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    if (data == nullptr || numBytes < 24)
        return false;
    const auto* bytes = static_cast<const juce::uint8*> (data);
    if (std::memcmp (bytes, signature, sizeof (signature)) != 0 || std::memcmp (bytes + 12, "IHDR", 4) != 0)
        return false;

    const auto w = juce::ByteOrder::bigEndianInt (bytes + 16);
    const auto h = juce::ByteOrder::bigEndianInt (bytes + 20);
    if (w > (juce::uint32) std::numeric_limits<int>::max() || h > (juce::uint32) std::numeric_limits<int>::max())
        return false;
    width = (int) w;
    height = (int) h;
    return true;
}

juce::Image decode (const juce::MemoryBlock& bytes)
{
    int width = 0, height = 0;
    if (! readPngSize (bytes.getData(), bytes.getSize(), width, height))
        return {};
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide
        || (juce::int64) width * (juce::int64) height > maxPixels)
        return {};

    // libpng's simplified reader reports every error as a result. JUCE's own
    // PNG loader is not used: built against the system libpng, its error
    // handler returns into a stale jump buffer, so any corrupt PNG crashes it.
    png_image png;
    std::memset (&png, 0, sizeof (png));
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory (&png, bytes.getData(), bytes.getSize()) == 0)
        return {};
    if ((int) png.width != width || (int) png.height != height)
    {
        png_image_free (&png);
        return {};
    }

    png.format = PNG_FORMAT_BGRA; // JUCE's ARGB pixel order in memory, alpha not yet premultiplied
    juce::Image image (juce::Image::ARGB, width, height, false);
    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        if (png_image_finish_read (&png, nullptr, pixels.data, (png_int_32) pixels.lineStride, nullptr) == 0)
        {
            png_image_free (&png);
            return {};
        }
        for (int y = 0; y < height; ++y)
        {
            auto* line = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y));
            for (int x = 0; x < width; ++x)
                line[x].premultiply();
        }
    }
    png_image_free (&png);
    return image;
}
} // namespace SkinImageDecoder
