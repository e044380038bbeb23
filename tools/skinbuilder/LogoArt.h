#pragma once

#include "tools/skinbuilder/SkinFonts.h"
#include "tools/skinbuilder/SkinPalette.h"

/** The product logo: a row of charge buckets carrying one sweep of a wave
    (the bucket-brigade idea) beside the wordmark. It is written as an SVG
    document (letters as outlines, so it needs no font) and the backgrounds
    draw that same document. */
namespace LogoArt
{
/** The logo's size in its own units (one unit is one pixel at 1180). */
juce::Rectangle<float> viewBox(const SkinFonts& fonts);

/** The SVG document in the palette's colours. */
juce::String createSvg(const SkinPalette& palette, const SkinFonts& fonts);

/** Draws the SVG document fitted into area. */
void draw(juce::Graphics& g, const juce::String& svg, juce::Rectangle<float> area);

/** SVG path data ("M", "L", "Q", "C", "Z") of a path. */
juce::String toSvgPathData(const juce::Path& path);
} // namespace LogoArt
