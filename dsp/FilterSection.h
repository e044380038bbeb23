#pragma once

#include "dsp/SampleRateContext.h"

#include <array>

/** A stereo RBJ-cookbook biquad whose frequency and Q are positions within
    a range, designed at twice the host rate (the circuit models run their
    input filter twice per host sample).

    The design frequency is quantised to 0.5 Hz steps and clamped to
    0.5 Hz below the top of the range, as a sine/cosine table of that
    resolution would do. */
class FilterSection
{
public:
    enum Type
    {
        passThrough = 0,
        lowpass = 1,
        bandpassConstantSkirt = 2,
        bandpassConstantPeak = 3,
        highpass = 4
    };

    FilterSection (Type type, double lowFrequency, double highFrequency, double lowQ, double highQ);

    /** The rate the coefficients are designed for (twice the host rate). */
    void setDesignRate (const SampleRateContext& oversampledContext) noexcept;

    /** Places frequency and Q inside their ranges (0 … 1); recomputes only on change. */
    void setPosition (double frequencyPosition, double qPosition) noexcept;

    /** Clears the state of both channels. */
    void reset() noexcept;

    /** One direct-form-I step of one channel. */
    float process (int channel, float input) noexcept
    {
        auto& s = state[(size_t) channel];
        const float y = b0 * input + b1 * s.x1 + b2 * s.x2 - a1 * s.y1 - a2 * s.y2;
        s.x2 = s.x1;
        s.x1 = input;
        s.y2 = s.y1;
        s.y1 = y;
        return y;
    }

    /** The input stage's double evaluation per host sample: the filter runs
        twice, the first result standing in for the intermediate sample. */
    float processTwice (int channel, float input) noexcept
    {
        auto& s = state[(size_t) channel];
        const float out1 = b0 * input + b1 * s.x1 + b2 * s.x2 - a1 * s.y1 - a2 * s.y2;
        const float out2 = b0 * out1 + b1 * input + b2 * s.x1 - a1 * out1 - a2 * s.y1;
        s.x2 = input;
        s.x1 = out1;
        s.y2 = out1;
        s.y1 = out2;
        return out2;
    }

    /** The quantised design frequency in Hz at the current position. */
    double getDesignFrequency() const noexcept { return designFrequency; }

    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;

private:
    void updateCoefficients() noexcept;

    struct State
    {
        float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    };

    Type type;
    double lowFrequency, highFrequency, lowQ, highQ;
    double designRate = 88200.0;
    double frequencyPosition = -1.0, qPosition = -1.0;
    double designFrequency = 0.0;
    std::array<State, 2> state;
};
