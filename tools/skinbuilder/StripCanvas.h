#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/** Draws a vertical film strip: one call of the painter per frame, each
    clipped to its own frame and with the frame's top-left as origin. */
juce::Image drawFilmStrip(juce::Rectangle<int> frameSize, int frames,
                          const std::function<void(juce::Graphics&, int frame, juce::Rectangle<float> area)>& paint,
                          juce::Image::PixelFormat format = juce::Image::ARGB);

/** A colour made darker by a fraction (0 keeps it). */
juce::Colour pressed(juce::Colour colour, float amount = 0.08f);
