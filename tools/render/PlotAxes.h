#pragma once

#include "content/SafeFileWriter.h"

#include <juce_graphics/juce_graphics.h>

/** Axis drawing shared by the spectrogram and the waveform pictures: a frame
    around the plot area, ticks at "nice" steps (1, 2 or 5 times a power of
    ten) and their labels, so every picture reads the same way. */
namespace PlotAxes
{
/** Colours of the pictures: a dark background with light text. */
const juce::Colour background{0xff101418};
const juce::Colour text{0xffd8dde3};
const juce::Colour grid{0x40ffffff};

/** The step of about `targetTicks` ticks over `span`, rounded to 1, 2 or 5 x 10^k. */
double niceStep(double span, int targetTicks);

/** Time ticks (seconds) under `plot`, covering 0..duration, with the axis title. */
void drawTimeAxis(juce::Graphics& g, juce::Rectangle<int> plot, double durationSeconds, bool withLabels);

/** Value ticks left of `plot` from `low` (bottom) to `high` (top). Labels are
    formatted by `label`; a faint grid line crosses the plot at each tick. */
void drawValueAxis(juce::Graphics& g, juce::Rectangle<int> plot, double low, double high, int targetTicks,
                   const std::function<juce::String(double)>& label, const juce::String& title);

/** A title line at the top of the picture. */
void drawTitle(juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title);

/** Writes a PNG into a staged file that appears when the caller commits it
    (never a half-written picture); refuses an existing file unless
    `overwrite`. Null, with the problem as text, when anything failed. */
std::unique_ptr<SafeFileWriter::StagedFile> stagePng(const juce::Image& image, const juce::File& file, bool overwrite,
                                                    juce::String& problem);
} // namespace PlotAxes
