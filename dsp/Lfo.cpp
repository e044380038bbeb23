/*
 * Runs the LFO. recompute turns sync state, tempo and free rate into a frequency, a phase step and
 * a smoothing factor. advance evaluates the shape at phase plus offset and smooths the result.
 * tick and render copy the moving state into a Motion, advance it and write it back. isInStepWith
 * and copyMotionFrom let one of two identical LFOs be computed and its state copied to the other.
 */
#include "dsp/Lfo.h"

#include <cmath>

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;
constexpr double twoPi = juce::MathConstants<double>::twoPi;

double triangleValue (double p) noexcept
{
    // -1 at p = 0, +1 at p = π.
    return p < pi ? (p - pi / 2.0) * 2.0 / pi : (3.0 * pi / 2.0 - p) * 2.0 / pi;
}
} // namespace

Lfo::Lfo (const SampleRateContext& sampleRateContext)
    : context (sampleRateContext)
{
    recompute();
}

double Lfo::shapeValue (int shapeIndex, double p, float curveExponent) noexcept
{
    switch (shapeIndex)
    {
        case triangle: return triangleValue (p);
        case sine: return std::sin (p - pi / 4.0);
        case square: return p < pi ? 1.0 : -1.0;
        case fallingSaw: return (twoPi - p) / pi - 1.0;
        case risingSaw: return p / pi - 1.0;
        // Maps the triangle onto 0 … 1, raises it to the exponent and maps it back. With exponent
        // 2, a triangle value of 0 gives 1 - 2·0.25 = 0.5, so values bend towards +1.
        case curvedTriangle: return 1.0 - 2.0 * std::pow ((1.0 - triangleValue (p)) / 2.0, (double) curveExponent);
        default: return 0.0;
    }
}

void Lfo::recompute() noexcept
{
    // Synced at 4 cycles per beat and 120 BPM, this gives 4 × 120 / 60 = 8 Hz.
    frequency = synced ? clock.getCyclesPerBeat() * clock.getTempo() / 60.0 : freeRate;
    phaseIncrement = frequency * context.samplePeriod * twoPi;
    // Below 44100 Hz the rate compensation would exceed 1 and turn the
    // smoother into an oscillator that grows at the Nyquist frequency; at
    // those rates it passes the value through, as it does at 44100 Hz.
    outputSmoothing = juce::jmin (1.0, outputSmoothingBase * context.lfoSmoothing);
}

void Lfo::reset() noexcept
{
    recompute();
    phase = 0.0;
    // The seeds are not reset, so each reset starts from the generator's next draw.
    drawRandomValue();
    phaseOffset = phaseOffsetTarget;
    // Until the first reset, offsetSmoothing is 1, so the offset reaches its target in a single
    // tick.
    offsetSmoothing = context.slowSmoothing;
}

void Lfo::render (float* values, int count) noexcept
{
    Motion motion { phase, phaseOffset, output };
    for (int i = 0; i < count; ++i)
        values[i] = advance (motion);
    phase = motion.phase;
    phaseOffset = motion.phaseOffset;
    output = motion.output;
}

bool Lfo::isInStepWith (const Lfo& other) const noexcept
{
    // Uses exact equality on every field that advance reads or changes, so even the smallest drift
    // counts as out of step.
    const bool sameSettings = shape == other.shape && inverted == other.inverted && exponent == other.exponent
                           && phaseIncrement == other.phaseIncrement && outputSmoothing == other.outputSmoothing
                           && offsetSmoothing == other.offsetSmoothing && phaseOffsetTarget == other.phaseOffsetTarget
                           && stepCount == other.stepCount && stepValues == other.stepValues;
    const bool sameMotion = phase == other.phase && phaseOffset == other.phaseOffset && output == other.output && seedA == other.seedA
                         && seedB == other.seedB && randomValue == other.randomValue && randomInSecondHalf == other.randomInSecondHalf
                         && stepsInSecondHalf == other.stepsInSecondHalf && stepIndex == other.stepIndex;
    return sameSettings && sameMotion;
}

void Lfo::copyMotionFrom (const Lfo& other) noexcept
{
    phase = other.phase;
    phaseOffset = other.phaseOffset;
    output = other.output;
    seedA = other.seedA;
    seedB = other.seedB;
    randomValue = other.randomValue;
    randomInSecondHalf = other.randomInSecondHalf;
    stepsInSecondHalf = other.stepsInSecondHalf;
    stepIndex = other.stepIndex;
}

void Lfo::drawRandomValue() noexcept
{
    // Two-word xor/add generator; seedB read as a signed 32-bit number gives [-1, 1).
    seedA ^= seedB;
    // A seedB of 0x80000000 gives -1, and 0x7FFFFFFF gives just under 1.
    randomValue = (double) (int32_t) seedB * (1.0 / 2147483648.0);
    seedB += seedA;
}

void Lfo::setSteps (const float* values, int count) noexcept
{
    // A negative count keeps no steps, and a count above maxSteps keeps only the first 32 values.
    stepCount = juce::jlimit (0, maxSteps, count);
    for (int i = 0; i < stepCount; ++i)
        stepValues[(size_t) i] = values[i];
    stepIndex = 0;
}

void Lfo::setSynced (bool shouldBeSynced) noexcept
{
    if (synced != shouldBeSynced)
    {
        synced = shouldBeSynced;
        recompute();
    }
}

void Lfo::setFreeRate (double hz) noexcept
{
    if (freeRate != hz)
    {
        freeRate = hz;
        recompute();
    }
}

void Lfo::alignTo (const Lfo& other) noexcept
{
    phase = other.phase;
    output = other.output;
    // Random and step state are left as they were.
    phaseOffset = phaseOffsetTarget;
}
