#include "CoreTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include "dsp/ParameterSmoother.h"

// A value changed while audio runs must end where a render that starts at
// that value is: the smoothing glides there, it does not stop short.

namespace
{
using namespace mirelund::test;

struct GlideCase
{
    int index;
    float from, to;
    /** Largest difference allowed at the end (the signal peaks at 0.3).
        Exact for what acts after the feedback loop. The clock parameters move
        the BBD's tick times for good (the tick phase keeps what the glide
        added up), so the two renders sample at slightly different instants;
        what changes the loop's own signal leaves a trace of about -90 dB in
        the low-cut filter inside the loop (exact with "Low Cut" off). */
    float tolerance;
    /** A link to switch off first (-1: none), so the right/side value counts. */
    int unlink = -1;
};

/** Two tones, the second one only on the left (so the crossfade matters). */
std::vector<float> testSignal (size_t length, double rate, bool left)
{
    std::vector<float> signal (length);
    for (size_t i = 0; i < length; ++i)
    {
        const double t = (double) i / rate;
        signal[i] = (float) (0.2 * std::sin (juce::MathConstants<double>::twoPi * 220.0 * t)
                             + (left ? 0.1 * std::sin (juce::MathConstants<double>::twoPi * 1250.0 * t) : 0.0));
    }
    return signal;
}

class ParameterGlide : public ::testing::TestWithParam<GlideCase> {};

TEST_P (ParameterGlide, EndsWhereARenderStartingThereIs)
{
    const auto c = GetParam();
    const double rate = 44100.0;
    const size_t changeAt = 4410, length = (size_t) (3.0 * rate), tail = 4410;

    // Moved while running: the start value, then the new one from sample 4410 on.
    CoreRig moved (rate);
    if (c.unlink >= 0)
        moved.set (c.unlink, 0.0f);
    moved.set (c.index, c.from);
    moved.core->prepare (false);
    const auto inputLeft = testSignal (length, rate, true), inputRight = testSignal (length, rate, false);
    std::vector<float> headLeft (inputLeft.begin(), inputLeft.begin() + (long) changeAt);
    std::vector<float> headRight (inputRight.begin(), inputRight.begin() + (long) changeAt);
    moved.processStereo (headLeft, headRight);
    moved.set (c.index, c.to);
    std::vector<float> restLeft (inputLeft.begin() + (long) changeAt, inputLeft.end());
    std::vector<float> restRight (inputRight.begin() + (long) changeAt, inputRight.end());
    moved.processStereo (restLeft, restRight);

    // Starting at the new value.
    CoreRig started (rate);
    if (c.unlink >= 0)
        started.set (c.unlink, 0.0f);
    started.set (c.index, c.to);
    started.core->prepare (false);
    auto startedLeft = inputLeft, startedRight = inputRight;
    started.processStereo (startedLeft, startedRight);

    float largest = 0.0f;
    for (size_t i = restLeft.size() - tail; i < restLeft.size(); ++i)
    {
        largest = std::max (largest, std::abs (restLeft[i] - startedLeft[i + changeAt]));
        largest = std::max (largest, std::abs (restRight[i] - startedRight[i + changeAt]));
    }
    std::cout << moved.manager.getNameOf (c.index) << " " << c.from << " -> " << c.to << ": largest difference " << largest << "\n";
    EXPECT_LE (largest, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P (SmoothedParameters, ParameterGlide,
                          ::testing::Values (GlideCase { P::preamp, 0.02f, 0.6f, 1.0e-4f },
                                             GlideCase { P::channelsCrossfade, 0.0f, 0.7f, 1.0e-4f },
                                             GlideCase { P::delayOffsetLM, 0.024f, 0.5f, 1.0e-4f },
                                             GlideCase { P::delayOffsetRS, 0.0f, 0.3f, 1.0e-4f, P::delayOffsetLink },
                                             GlideCase { P::lfoDepthLM, 0.596f, 0.2f, 1.0e-4f },
                                             GlideCase { P::lfoDepthRS, 0.0f, 0.4f, 1.0e-4f, P::lfoDepthLink },
                                             GlideCase { P::feedbackLM, 0.012f, 0.8f, 1.0e-4f },
                                             GlideCase { P::feedbackRS, 0.544f, 0.1f, 1.0e-4f, P::feedbackLink },
                                             GlideCase { P::bbdFrequencyRange, 0.476f, 0.9f, 1.0e-4f },
                                             GlideCase { P::gainLM, 1.0f, 0.35f, 0.0f },
                                             GlideCase { P::gainRS, 0.956f, 0.5f, 0.0f },
                                             GlideCase { P::fxAmount, 0.576f, 0.9f, 0.0f },
                                             GlideCase { P::outputVolume, 0.5f, 0.8f, 0.0f }));
} // namespace

namespace
{
struct SmootherCase
{
    float from, to, coefficient;
};

class SmootherGlide : public ::testing::TestWithParam<SmootherCase> {};

// Single-precision one-poles stall when a step falls under half an ulp; the
// bank must still arrive at the target, exactly, and never pass it.
TEST_P (SmootherGlide, ArrivesExactlyWithoutOvershoot)
{
    const auto c = GetParam();
    ParameterSmoother bank;
    bank.coefficient = c.coefficient;
    bank.current.fill (c.from);
    bank.target.fill (c.to);

    int steps = 0;
    while (bank.current[0] != c.to && steps < 1000000)
    {
        ASSERT_FALSE (bank.isSettled());
        const float before = bank.current[0];
        bank.advance();
        ++steps;
        ASSERT_TRUE (c.to >= c.from ? bank.current[0] >= before && bank.current[0] <= c.to
                                    : bank.current[0] <= before && bank.current[0] >= c.to);
    }
    EXPECT_EQ (bank.current[0], c.to);
    EXPECT_EQ (bank.current[3], c.to);

    // Settled, a step changes nothing: the core skips the steps of such blocks.
    ASSERT_TRUE (bank.isSettled());
    const auto settled = bank.current;
    bank.advance();
    EXPECT_EQ (bank.current, settled);
}

INSTANTIATE_TEST_SUITE_P (FromToCoefficient, SmootherGlide,
                          ::testing::Values (SmootherCase { 0.024f, 0.5f, 0.002f }, SmootherCase { 0.5f, 0.024f, 0.002f },
                                             SmootherCase { 1.0f, 5.248075f, 0.002f }, SmootherCase { -0.927f, 0.57f, 0.00025f },
                                             SmootherCase { 4054500.0f, 1.0f, 0.004f }, SmootherCase { 0.0f, 1.0e-30f, 0.002f }));
} // namespace
