#include "skin/theme/EmbeddedFonts.h"

#include <cstddef>

// Generated at configure time from the system's DejaVu fonts.
namespace DejaVuSansBookResource
{
extern const char data[];
extern const size_t size;
} // namespace DejaVuSansBookResource
namespace DejaVuSansBoldResource
{
extern const char data[];
extern const size_t size;
} // namespace DejaVuSansBoldResource

namespace
{
// Function-local statics: created on first use, thread-safe, and released at
// exit after the last window is gone.
juce::Typeface::Ptr loadFace(const char* data, size_t size)
{
    return juce::Typeface::createSystemTypefaceFor(data, size);
}

juce::Font fontFrom(const juce::Typeface::Ptr& face, float height, int styleFlags)
{
    if (face == nullptr)
        return juce::Font(height, styleFlags);
    return juce::Font(face).withHeight(height);
}
} // namespace

namespace EmbeddedFonts
{
juce::Typeface::Ptr getBookTypeface()
{
    static const juce::Typeface::Ptr face = loadFace(DejaVuSansBookResource::data, DejaVuSansBookResource::size);
    return face;
}

juce::Typeface::Ptr getBoldTypeface()
{
    static const juce::Typeface::Ptr face = loadFace(DejaVuSansBoldResource::data, DejaVuSansBoldResource::size);
    return face;
}

juce::Font book(float height)
{
    return fontFrom(getBookTypeface(), height, juce::Font::plain);
}

juce::Font bold(float height)
{
    return fontFrom(getBoldTypeface(), height, juce::Font::bold);
}
} // namespace EmbeddedFonts
