#pragma once

#include "tools/skinbuilder/SkinFonts.h"
#include "tools/skinbuilder/SkinGeometry.h"
#include "tools/skinbuilder/SkinPalette.h"

/** Writes everything one skin package holds into a folder: the layout, every
    film strip and background drawn at the skin's size, the logo and the
    display font. The package tool then signs that folder. */
namespace SkinBuilder
{
/** The logo document's entry name. */
inline constexpr const char* logoFileName = "Logo.svg";

/** Replaces the folder's contents with the skin of one theme and width;
    false (with a reason) when something could not be written. */
bool build(const SkinPalette& palette, int width, const SkinFonts& fonts, const juce::File& folder,
           juce::String& error);

/** Where a theme's skin of one width goes below a root: "<theme name>/<width>". */
juce::File sourceFolder(const juce::File& root, const SkinPalette& palette, int width);

/** Writes a PNG, replacing the file; false when it cannot. */
bool writePng(const juce::Image& image, const juce::File& file);
} // namespace SkinBuilder
