#pragma once

#include "tools/skinbuilder/PanelDescription.h"
#include "tools/skinbuilder/SkinGeometry.h"
#include "tools/skinbuilder/SkinPalette.h"

/** The level meters and the settings gear. */
namespace IndicatorArt
{
/** Number of LED segments of a meter strip with the given frame count (frame n lights n). */
inline int meterSegments(int frames) { return frames - 1; }
/** How many of the top segments light in the warning colour. */
inline constexpr int warningSegments = 4;

/** A vertical LED meter strip: frame n lights the n lowest segments. */
juce::Image drawMeterStrip(const PanelDescription::Strip& strip, const SkinPalette& palette,
                           const SkinGeometry& geometry);

/** The settings gear, turning by one tooth pitch over the strip, so a looping hover animation runs smoothly. */
juce::Image drawGearStrip(const PanelDescription::Strip& strip, const SkinPalette& palette,
                          const SkinGeometry& geometry);
} // namespace IndicatorArt
