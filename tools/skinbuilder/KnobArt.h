#pragma once

#include "tools/skinbuilder/PanelDescription.h"
#include "tools/skinbuilder/SkinGeometry.h"
#include "tools/skinbuilder/SkinPalette.h"

/** Knobs: a flat face with a soft top light and a pointer, inside a value
    ring in the accent colour. The ring starts at the knob's origin: the left
    stop for unipolar values, the top centre for bipolar ones. */
namespace KnobArt
{
/** The pointer's angle in radians, clockwise from straight up, for a proportion 0 to 1. */
float angleFor(float proportion);

/** Draws one knob into area at a proportion of its travel. */
void drawKnob(juce::Graphics& g, juce::Rectangle<float> area, float proportion, bool bipolar, bool subordinate,
              const SkinPalette& palette);

/** The whole strip of a knob or stepped-knob description at one size. */
juce::Image drawStrip(const PanelDescription::Strip& strip, const SkinPalette& palette,
                      const SkinGeometry& geometry);
} // namespace KnobArt
