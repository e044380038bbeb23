#pragma once

#include "dsp/Clock.h"
#include "dsp/SampleRateContext.h"

#include <array>
#include <cstdint>

/** A low-frequency oscillator that runs free at a rate in Hz or locked to
    the host tempo through its Clock.

    The phase is kept in double precision (radians); the output passes a
    rate-compensated smoother, and a phase offset glides towards its target
    so that moving "LFO Phase Shift" does not click. */
class Lfo
{
public:
    enum Shape
    {
        triangle = 0,
        sine,
        square,
        fallingSaw,
        risingSaw,
        random,
        curvedTriangle,
        steps
    };

    /** The context is not owned; its rate is read at recompute and reset. */
    explicit Lfo (const SampleRateContext& context);

    /** Re-derives the increment and smoothing from the rate, sync state and tempo. */
    void recompute() noexcept;
    /** Restarts at phase 0 with the phase offset at its target (used after a rate change). */
    void reset() noexcept;
    /** Produces the next output value (in [-1, 1] for every shape) and advances. */
    float tick() noexcept;
    /** The next `count` values, exactly as `count` calls of tick() would give them. */
    void render (float* values, int count) noexcept;

    /** True when this LFO would produce exactly the other's values from now on
        (same settings and the same moving state), as linked LFOs do. */
    bool isInStepWith (const Lfo& other) const noexcept;
    /** Takes over the other's moving state; after rendering one of two LFOs
        that were in step, this advances the other without working it out. */
    void copyMotionFrom (const Lfo& other) noexcept;

    /** Switches between free running and tempo sync; recomputes on change. */
    void setSynced (bool shouldBeSynced) noexcept;
    /** The free-running rate in Hz; recomputes on change. */
    void setFreeRate (double hz) noexcept;

    void setShape (int newShape) noexcept { shape = newShape; }
    void setInverted (bool shouldBeInverted) noexcept { inverted = shouldBeInverted; }
    /** Exponent of the curved triangle (2 by default). */
    void setExponent (float newExponent) noexcept { exponent = newExponent; }
    /** Values of the step shape; at most maxSteps are kept. */
    void setSteps (const float* values, int count) noexcept;

    /** The offset the phase offset glides towards, in radians. */
    void setPhaseOffsetTarget (double radians) noexcept { phaseOffsetTarget = radians; }
    double getPhaseOffsetTarget() const noexcept { return phaseOffsetTarget; }
    double getPhaseOffset() const noexcept { return phaseOffset; }

    void setPhase (double radians) noexcept { phase = radians; }
    /** Takes another LFO's phase and smoothed output and ends the offset glide,
        so both produce the same values from the next tick on (with equal offsets). */
    void alignTo (const Lfo& other) noexcept;
    double getPhase() const noexcept { return phase; }
    double getPhaseIncrement() const noexcept { return phaseIncrement; }

    bool isSynced() const noexcept { return synced; }
    double getFreeRate() const noexcept { return freeRate; }
    /** The rate in use, in Hz. */
    double getFrequency() const noexcept { return frequency; }
    double getOutput() const noexcept { return output; }

    Clock& getClock() noexcept { return clock; }
    const Clock& getClock() const noexcept { return clock; }

    /** The value of a shape at phase p in [0, 2π), without smoothing or random/step state. */
    static double shapeValue (int shape, double p, float exponent = 2.0f) noexcept;

    static constexpr int maxSteps = 32;

private:
    // The state that moves on every tick, kept in locals while a block renders.
    struct Motion
    {
        double phase, phaseOffset, output;
    };
    float advance (Motion& motion) noexcept;
    void drawRandomValue() noexcept;

    const SampleRateContext& context;
    int shape = triangle;
    bool inverted = false;
    double phase = 0.0;
    double phaseIncrement = 0.0;
    double phaseOffsetTarget = 0.0;
    double phaseOffset = 0.0;
    double offsetSmoothing = 1.0;
    double outputSmoothingBase = 1.0;
    double outputSmoothing = 1.0;
    double output = 0.0;
    uint32_t seedA = 0x67452301u;
    uint32_t seedB = 0xEFCDAB89u;
    double randomValue = 0.0;
    bool randomInSecondHalf = false;
    bool stepsInSecondHalf = false;
    float exponent = 2.0f;
    std::array<float, maxSteps> stepValues {};
    int stepCount = 0;
    int stepIndex = 0;
    bool synced = false;
    double freeRate = 1.0;
    double frequency = 1.0;
    Clock clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lfo)
};

// Inline: runs for both channels on every sample.
inline float Lfo::advance (Motion& motion) noexcept
{
    double p = motion.phase + motion.phaseOffset;
    if (p >= juce::MathConstants<double>::twoPi)
        motion.phase -= juce::MathConstants<double>::twoPi;
    while (p >= juce::MathConstants<double>::twoPi)
        p -= juce::MathConstants<double>::twoPi;
    if (p < 0.0)
        p += juce::MathConstants<double>::twoPi;

    double value = 0.0;
    const bool inFirstHalf = p < juce::MathConstants<double>::pi;

    if (shape == random)
    {
        if (inFirstHalf && randomInSecondHalf)
            drawRandomValue();
        randomInSecondHalf = ! inFirstHalf;
        value = randomValue;
    }
    else if (shape == steps)
    {
        if (inFirstHalf && stepsInSecondHalf && stepCount > 0)
            stepIndex = (stepIndex + 1) % stepCount;
        stepsInSecondHalf = ! inFirstHalf;
        value = stepCount > 0 ? (double) stepValues[(size_t) stepIndex] : 0.0;
    }
    else if (shape == triangle)
    {
        // The flanger's shape, kept inline (same formula as shapeValue).
        constexpr double pi = juce::MathConstants<double>::pi;
        value = p < pi ? (p - pi / 2.0) * 2.0 / pi : (3.0 * pi / 2.0 - p) * 2.0 / pi;
    }
    else
    {
        value = shapeValue (shape, p, exponent);
    }

    if (inverted)
        value = -value;

    motion.phase += phaseIncrement;
    motion.output -= (motion.output - value) * outputSmoothing;
    motion.phaseOffset -= (motion.phaseOffset - phaseOffsetTarget) * offsetSmoothing;
    return (float) motion.output;
}

inline float Lfo::tick() noexcept
{
    Motion motion { phase, phaseOffset, output };
    const float value = advance (motion);
    phase = motion.phase;
    phaseOffset = motion.phaseOffset;
    output = motion.output;
    return value;
}
