/*
 * Computes relative luminance and contrast ratios, and picks a text colour for a background. It
 * tries the preferred colour first, then the alternative, then black or white.
 */
#include "skin/theme/ColourContrast.h"

#include <cmath>

namespace ColourContrast
{
namespace
{
double linearChannel(juce::uint8 value)
{
    const double c = value / 255.0;
    // Undoes the sRGB gamma curve. Values up to 0.03928 are linear (divided by 12.92), and
    // brighter ones follow the 2.4 power curve.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
} // namespace

double relativeLuminance(juce::Colour colour)
{
    return 0.2126 * linearChannel(colour.getRed()) + 0.7152 * linearChannel(colour.getGreen())
           + 0.0722 * linearChannel(colour.getBlue());
}

double ratio(juce::Colour a, juce::Colour b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (juce::jmax(la, lb) + 0.05) / (juce::jmin(la, lb) + 0.05);
}

juce::Colour readableOn(juce::Colour preferred, juce::Colour background, juce::Colour alternative)
{
    if (ratio(preferred, background) >= minimumReadableRatio)
        return preferred;
    if (ratio(alternative, background) >= bodyTextRatio)
        return alternative.withAlpha(preferred.getFloatAlpha());
    const auto black = juce::Colours::black, white = juce::Colours::white;
    return (ratio(black, background) >= ratio(white, background) ? black : white)
        .withAlpha(preferred.getFloatAlpha());
}
} // namespace ColourContrast
