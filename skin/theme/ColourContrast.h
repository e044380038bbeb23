#pragma once

#include <juce_graphics/juce_graphics.h>

/** Text contrast by the WCAG 2 formulas: relative luminance of sRGB colours
    and the (lighter + 0.05) / (darker + 0.05) ratio, from 1 to 21. Alpha is
    ignored: callers compare the opaque colours that end up on screen. */
namespace ColourContrast
{
/** Ratio the design asks of all body text. */
inline constexpr double bodyTextRatio = 4.5;
/** Below this even large text and controls are hard to read. */
inline constexpr double minimumReadableRatio = 3.0;

/** Relative luminance, 0 (black) to 1 (white). */
double relativeLuminance(juce::Colour colour);

/** Contrast ratio of two colours, 1 to 21, symmetric. */
double ratio(juce::Colour a, juce::Colour b);

/** `preferred` when it reaches minimumReadableRatio on `background`;
    otherwise `alternative` when that reaches bodyTextRatio; otherwise black
    or white, whichever stands out more. */
juce::Colour readableOn(juce::Colour preferred, juce::Colour background, juce::Colour alternative);
} // namespace ColourContrast
