#pragma once

#include "tools/skinbuilder/PanelDescription.h"
#include "tools/skinbuilder/SkinFonts.h"
#include "tools/skinbuilder/SkinGeometry.h"
#include "tools/skinbuilder/SkinPalette.h"

/** Segmented switches, toggles, link buttons and the small command buttons.
    A selected state always shows in the accent colour, so it reads without
    hovering; pressed frames are a shade darker. */
namespace ButtonArt
{
/** The strip of a segments, segmentToggle, ledToggle, link, preset or MIDI button description. */
juce::Image drawStrip(const PanelDescription::Strip& strip, const SkinPalette& palette, const SkinGeometry& geometry,
                      const SkinFonts& fonts);

/** Height of the captions drawn inside buttons at 1180. */
inline constexpr float captionHeight = 14.0f;
} // namespace ButtonArt
