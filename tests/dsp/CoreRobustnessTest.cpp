#include "CoreTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace
{
using namespace mirelund::test;

std::vector<float> testSignal (size_t count, double rate, float amplitude, unsigned seed)
{
    // A swept sine plus noise: energy everywhere the line can alias.
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> noise (-0.3f, 0.3f);
    std::vector<float> samples (count);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const double f = 50.0 + (rate * 0.45 - 50.0) * (double) i / (double) count;
        phase += juce::MathConstants<double>::twoPi * f / rate;
        samples[i] = amplitude * ((float) std::sin (phase) + noise (random));
    }
    return samples;
}

struct Extremes
{
    bool finite = true;
    float peak = 0.0f;
};

Extremes scan (const std::vector<float>& samples)
{
    Extremes e;
    for (float s : samples)
    {
        e.finite = e.finite && std::isfinite (s);
        e.peak = std::max (e.peak, std::abs (s));
    }
    return e;
}

// Full feedback, full preamp and a hot input in every mode: the output
// stays finite and bounded (the clipper limits what circulates).
TEST (MirelundCoreRobustness, ExtremeSettingsStayFiniteAndBounded)
{
    for (int curve = 0; curve < 3; ++curve)
        for (const float feedback : { 0.0f, 1.0f })
            for (const float autoMix : { 0.0f, 1.0f })
            {
                CoreRig rig (48000.0);
                rig.set (P::lfoVoltageCurve, (float) curve);
                rig.set (P::feedbackLM, feedback);
                rig.set (P::preamp, 1.0f);
                rig.set (P::outputVolume, 1.0f);
                rig.set (P::mistressAutoMixMode, autoMix);
                rig.set (P::lowCut, 2.0f);
                rig.set (P::lfoRateLM, 1.0f);
                rig.set (P::lfoDepthLM, 1.0f);
                rig.set (P::bbdFrequencyRange, 1.0f);
                rig.set (P::msMode, 1.0f);
                rig.set (P::channelsCrossfade, 0.5f);
                rig.set (P::fxAmount, 1.0f);

                auto left = testSignal (24000, 48000.0, 8.0f, 1);
                auto right = testSignal (24000, 48000.0, -6.0f, 2);
                rig.processStereo (left, right, 500);

                const auto l = scan (left), r = scan (right);
                ASSERT_TRUE (l.finite && r.finite) << "curve " << curve << " feedback " << feedback << " auto " << autoMix;
                // Wet path ≤ about 2 (clipped) × gains ≤ 4; dry ≤ 10.4 × 4 (output gain) plus the bass lift.
                EXPECT_LT (std::max (l.peak, r.peak), 200.0f);
            }
}

TEST (MirelundCoreRobustness, SilenceAndDenormalSizedInputGiveNoNaN)
{
    CoreRig rig;
    rig.set (P::feedbackLM, 1.0f);
    std::vector<float> left (30000, 1.0e-38f), right (30000, -1.0e-38f);
    left[0] = 1.0f;
    rig.processStereo (left, right);
    EXPECT_TRUE (scan (left).finite && scan (right).finite);
}

// One bad sample from the host must not poison the filter, feedback and
// bucket states: the output is finite again right after it.
TEST (MirelundCoreRobustness, NonFiniteInputSamplesDoNotLockUpTheOutput)
{
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        CoreRig rig;
        rig.set (P::mistressAutoMixMode, 1.0f);
        rig.set (P::feedbackLM, 0.9f);
        auto left = testSignal (20000, 44100.0, 0.5f, 6), right = left;
        left[1000] = right[1001] = bad;
        rig.processStereo (left, right);
        EXPECT_TRUE (scan (left).finite && scan (right).finite);

        std::vector<float> mono = testSignal (5000, 44100.0, 0.5f, 7);
        mono[100] = bad;
        rig.core->processMono (mono.data(), (int) mono.size(), false);
        EXPECT_TRUE (scan (mono).finite);
    }
}

struct RateBlockCase
{
    double rate;
    int blockSize;
};

class EveryRateAndQuality : public ::testing::TestWithParam<RateBlockCase> {};

// Every supported rate, every quality, with the worst-case clock: finite,
// bounded output, and the wet signal is really there.
TEST_P (EveryRateAndQuality, ProducesFiniteFlangedOutput)
{
    const auto [rate, blockSize] = GetParam();

    for (int quality = 0; quality < 4; ++quality)
    {
        CoreRig rig (rate);
        rig.set (P::processingQuality, (float) quality);
        rig.set (P::bbdFrequencyRange, 1.0f);
        rig.set (P::feedbackLM, 0.9f);
        rig.set (P::lfoRateLM, 0.8f);

        auto left = testSignal ((size_t) (rate * 0.1), rate, 0.5f, 3);
        auto right = left;
        const auto input = left;
        rig.processStereo (left, right, blockSize);

        const auto l = scan (left);
        ASSERT_TRUE (l.finite) << "rate " << rate << " quality " << quality;
        EXPECT_LT (l.peak, 10.0f);

        double difference = 0.0;
        for (size_t i = 1; i < left.size(); ++i)
            difference += std::abs (left[i] - input[i - 1] * 0.576f);
        EXPECT_GT (difference / (double) left.size(), 1.0e-3) << "no wet signal at rate " << rate << " quality " << quality;
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, EveryRateAndQuality,
                          ::testing::Values (RateBlockCase { 22050.0, 1 }, RateBlockCase { 44100.0, 8192 }, RateBlockCase { 48000.0, 480 },
                                             RateBlockCase { 88200.0, 17 }, RateBlockCase { 96000.0, 1024 }, RateBlockCase { 176400.0, 4096 },
                                             RateBlockCase { 192000.0, 3 }, RateBlockCase { 352800.0, 8192 }));

// Processing is sample by sample: how the host cuts the blocks changes nothing.
TEST (MirelundCoreRobustness, BlockSizeDoesNotChangeTheOutput)
{
    const auto input = testSignal (20000, 44100.0, 0.5f, 4);
    std::vector<float> reference;

    for (const int blockSize : { 8192, 1, 7, 64, 1000 })
    {
        CoreRig rig;
        rig.set (P::processingQuality, 2.0f);
        auto left = input, right = input;
        rig.processStereo (left, right, blockSize);
        if (reference.empty())
            reference = left;
        else
            for (size_t i = 0; i < left.size(); ++i)
                ASSERT_EQ (left[i], reference[i]) << "block size " << blockSize << " sample " << i;
    }
}

// Blocks whose smoothing has settled take shortcuts (no smoothing steps, the
// auto-mix dry gain worked out once): settings that move halfway through,
// in stereo and mono, give the same output however the blocks are cut.
TEST (MirelundCoreRobustness, BlockSizeDoesNotChangeTheOutputWhileSettingsGlide)
{
    const auto input = testSignal (24000, 44100.0, 0.5f, 4);

    for (const bool stereo : { true, false })
    {
        std::vector<float> reference;
        // The settings move at sample 8960, a multiple of every block size.
        for (const int blockSize : { 1, 448, 7, 64 })
        {
            CoreRig rig;
            rig.set (P::mistressAutoMixMode, 1.0f);
            rig.set (P::feedbackLM, 0.2f); // negative feedback: the dry gain is (1 + feedback)^4
            rig.core->prepare (false);

            auto left = input, right = input;
            for (size_t start = 0; start < left.size(); start += (size_t) blockSize)
            {
                if (start == 8960)
                {
                    rig.set (P::feedbackLM, 0.35f);
                    rig.set (P::fxAmount, 0.9f);
                    rig.set (P::lfoDepthLM, 0.2f);
                }
                const int count = (int) std::min ((size_t) blockSize, left.size() - start);
                if (stereo)
                    rig.core->processStereo (left.data() + start, right.data() + start, left.data() + start, right.data() + start, count, false);
                else
                    rig.core->processMono (left.data() + start, count, false);
            }

            if (reference.empty())
                reference = left;
            else
                for (size_t i = 0; i < left.size(); ++i)
                    ASSERT_EQ (left[i], reference[i]) << (stereo ? "stereo" : "mono") << " block size " << blockSize << " sample " << i;
        }
    }
}

// Mono runs the left channel's chain: with links on and identical stereo
// input the result is the same signal.
TEST (MirelundCoreRobustness, MonoMatchesLinkedStereoWithoutCrossfade)
{
    const auto input = testSignal (10000, 44100.0, 0.4f, 5);

    CoreRig stereo, mono;
    for (auto* rig : { &stereo, &mono })
    {
        rig->set (P::mistressAutoMixMode, 1.0f);
        rig->set (P::gainLM, 0.7f);
    }
    auto left = input, right = input;
    stereo.processStereo (left, right, 256);

    auto monoBuffer = input;
    for (size_t start = 0; start < monoBuffer.size(); start += 256)
        mono.core->processMono (monoBuffer.data() + start, (int) std::min<size_t> (256, monoBuffer.size() - start), false);

    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR (monoBuffer[i], left[i], 1.0e-6f) << i;
    EXPECT_EQ (mono.core->getLeftLevel(), mono.core->getRightLevel());
    EXPECT_FLOAT_EQ (mono.core->getLeftLevel(), stereo.core->getLeftLevel());
    EXPECT_GT (mono.core->getLeftLevel(), 0.0f);
}
} // namespace
