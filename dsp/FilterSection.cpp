/*
 * Designs a stereo biquad from a type plus a frequency range and a Q range, at the rate given by
 * setDesignRate. Positions map linearly into the ranges and the frequency snaps to half hertz. The
 * RBJ terms are then divided by d0, so process and processTwice can take a0 = 1.
 */
#include "dsp/FilterSection.h"

#include <cmath>

FilterSection::FilterSection (Type filterType, double lowHz, double highHz, double lowQuality, double highQuality)
    : type (filterType), lowFrequency (lowHz), highFrequency (highHz), lowQ (lowQuality), highQ (highQuality)
{
}

void FilterSection::setDesignRate (const SampleRateContext& oversampledContext) noexcept
{
    designRate = oversampledContext.sampleRate;
    updateCoefficients();
}

void FilterSection::setPosition (double newFrequencyPosition, double newQPosition) noexcept
{
    // Positions start at -1, so the first call with real positions always designs.
    if (newFrequencyPosition == frequencyPosition && newQPosition == qPosition)
        return;

    frequencyPosition = newFrequencyPosition;
    qPosition = newQPosition;
    updateCoefficients();
}

void FilterSection::reset() noexcept
{
    state.fill (State {});
}

void FilterSection::updateCoefficients() noexcept
{
    // Before the first setPosition, setDesignRate leaves the default pass-through coefficients
    // untouched.
    if (frequencyPosition < 0.0)
        return;

    const double frequency = lowFrequency + frequencyPosition * (highFrequency - lowFrequency);
    const double q = lowQ + qPosition * (highQ - lowQ);

    // Half-hertz resolution, at most 0.5 Hz below the top of the range.
    const int lastIndex = juce::jmax (0, (int) (2.0 * highFrequency) - 1);
    // With a top of 20000 Hz, lastIndex is 39999, so the design frequency is at most 19999.5 Hz. A
    // frequency of 1000.3 Hz gives index 2000, which is 1000 Hz.
    const int index = juce::jlimit (0, lastIndex, (int) (2.0 * frequency));
    designFrequency = index * 0.5;

    // RBJ audio-EQ cookbook (Bristow-Johnson): w = 2π f / fs, alpha = sin w / (2Q).
    const double w = juce::MathConstants<double>::twoPi * designFrequency / designRate;
    const double cosW = std::cos (w), sinW = std::sin (w);
    const double alpha = sinW / (2.0 * q);
    double n0 = 1.0, n1 = 0.0, n2 = 0.0;
    double d0 = 1.0 + alpha, d1 = -2.0 * cosW, d2 = 1.0 - alpha;

    switch (type)
    {
        case lowpass:                n0 = (1.0 - cosW) / 2.0; n1 = 1.0 - cosW;    n2 = n0; break;
        case highpass:               n0 = (1.0 + cosW) / 2.0; n1 = -(1.0 + cosW); n2 = n0; break;
        case bandpassConstantSkirt:  n0 = sinW / 2.0;         n1 = 0.0;           n2 = -n0; break;
        case bandpassConstantPeak:   n0 = alpha;              n1 = 0.0;           n2 = -alpha; break;
        case passThrough:
        // n0 equals d0 and the other terms are zero, so normalising gives b0 = 1 and a unity pass.
        default:                     n0 = d0; n1 = 0.0; n2 = 0.0; d1 = 0.0; d2 = 0.0; break;
    }

    b0 = (float) (n0 / d0);
    b1 = (float) (n1 / d0);
    b2 = (float) (n2 / d0);
    a1 = (float) (d1 / d0);
    a2 = (float) (d2 / d0);
}
