#include "CoreTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

// The feedback loop at its ends (±0.95) with the BBD ticking slower than
// about twice the host rate, where the held output's images fall inside the
// host band: the loop must not ring on its own, and what circulates must die
// away.

namespace
{
using namespace mirelund::test;

double rms (const std::vector<float>& signal, size_t start, size_t length)
{
    double sum = 0.0;
    for (size_t i = start; i < start + length; ++i)
        sum += (double) signal[i] * signal[i];
    return std::sqrt (sum / (double) length);
}

double toDb (double ratio) { return 20.0 * std::log10 (ratio + 1.0e-30); }

/** A plain wet setting whose tick rate is `ratio` times the host rate: the
    longest offset of the "Linear" curve, the bucket count that reaches the
    ratio, the range for the rest. Returns the tick rate in Hz. */
double setTickRatio (CoreRig& rig, double ratio)
{
    const double clock = MirelundCore::voltageToClock (1, 16.0 + 0.6610000133514404);
    const double tickRate = ratio * rig.context.sampleRate;
    int lengthItem = 5;
    while (lengthItem > 0 && clock * (16 << lengthItem) / 512.0 > tickRate)
        --lengthItem;
    const double lowest = clock * (16 << lengthItem) / 512.0;
    const float range = (float) juce::jlimit (0.0, 1.0, (tickRate / lowest - 1.0) / 5.0);
    rig.set (P::bbdLength, (float) lengthItem);
    rig.setPlainWet (1.0f, range);
    return lowest * (range * 5.0 + 1.0);
}

/** Tick rates from 0.15 to about 1.1 times the host rate, 5 % apart: fine
    enough that some fall where the loop's fixed latency is an odd number of
    half ticks, the worst case. */
std::vector<double> tickRatios()
{
    std::vector<double> ratios;
    for (double ratio = 0.15; ratio < 1.1; ratio *= 1.05)
        ratios.push_back (ratio);
    return ratios;
}

struct LoopCase
{
    int quality;
    double rate;
};

class FeedbackLoop : public ::testing::TestWithParam<LoopCase> {};

// -80 dBFS noise keeps the gate open throughout, after a 50 ms burst of
// -20 dBFS noise. With feedback at 0.95 the comb's own tail may last seconds,
// but it decays; a loop that rings holds its level near full scale. So at the
// end (0.7 to 0.8 s) the output is either back within 20 dB of the noise's
// level, or at least 3 dB below where it was 0.4 s earlier.
TEST_P (FeedbackLoop, NeitherRingsNorHoldsATailAtEitherEnd)
{
    const auto c = GetParam();
    const size_t burst = (size_t) (0.05 * c.rate), length = (size_t) (0.8 * c.rate), window = (size_t) (0.1 * c.rate);

    double worstDb = -200.0, worstRatio = 0.0;
    for (const float feedback : { 0.0f, 1.0f })
        for (const double ratio : tickRatios())
        {
            CoreRig rig (c.rate);
            rig.set (P::processingQuality, (float) c.quality);
            setTickRatio (rig, ratio);
            rig.set (P::feedbackLM, feedback);
            rig.core->prepare (false);

            std::vector<float> left (length), right (length);
            std::minstd_rand generator (7);
            std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
            for (size_t i = 0; i < length; ++i)
                left[i] = right[i] = noise (generator) * (i < burst ? 0.17f : 1.7e-4f); // -20 / -80 dBFS RMS
            const double floorLevel = rms (left, burst, length - burst);
            rig.processStereo (left, right);

            const double earlier = rms (left, length - 5 * window, window), last = rms (left, length - window, window);
            // The excess that counts: above the noise, and not decaying.
            const double excessDb = std::min (toDb (last / floorLevel) - 20.0, toDb (last / earlier) + 3.0);
            if (excessDb > worstDb)
            {
                worstDb = excessDb;
                worstRatio = ratio * (feedback > 0.5f ? 1.0 : -1.0);
            }
        }

    // Signed: negative ratios are the -0.95 end.
    std::cout << "quality " << c.quality << " at " << c.rate << " Hz: worst case " << worstDb
              << " dB (above 0 fails) at tick rate / host rate " << worstRatio << "\n";
    EXPECT_LT (worstDb, 0.0) << "tick rate / host rate " << worstRatio;
}

INSTANTIATE_TEST_SUITE_P (QualitiesAndRates, FeedbackLoop,
                          ::testing::Values (LoopCase { 0, 44100.0 }, LoopCase { 1, 22050.0 }, LoopCase { 1, 44100.0 },
                                             LoopCase { 1, 96000.0 }, LoopCase { 2, 44100.0 }, LoopCase { 2, 96000.0 },
                                             LoopCase { 2, 352800.0 }, LoopCase { 3, 48000.0 }, LoopCase { 3, 88200.0 },
                                             LoopCase { 3, 192000.0 }));

/** The loop's gain per round trip near half the tick rate: a tone burst just
    below half the tick rate, then silence; the decay of what circulates
    between two windows, scaled to one trip around the loop. */
double loopGainNearHalfTickRate (int quality, double ratio, bool filtered)
{
    const double rate = 48000.0;
    CoreRig rig (rate);
    rig.set (P::processingQuality, (float) quality);
    const double tickRate = setTickRatio (rig, ratio);
    rig.set (P::feedbackLM, 1.0f);
    rig.core->setFeedbackTapFiltered (filtered);
    rig.core->prepare (false);

    const double tone = 0.49 * tickRate;
    const size_t burst = (size_t) (0.03 * rate), length = burst + (size_t) (0.12 * rate), window = (size_t) (0.01 * rate);
    std::vector<float> left (length, 0.0f), right (length, 0.0f);
    for (size_t i = 0; i < burst; ++i)
        left[i] = right[i] = 0.1f * (float) std::sin (juce::MathConstants<double>::twoPi * tone * (double) i / rate);
    rig.processStereo (left, right);

    const size_t first = burst + (size_t) (0.01 * rate), second = burst + (size_t) (0.1 * rate);
    const double early = rms (left, first, window), late = rms (left, second, window);
    EXPECT_GT (early, 1.0e-4) << "the burst must reach the loop";
    // One trip: the buckets plus the line's fixed latency (about 15 samples).
    const double tripSeconds = rig.core->getBbdLine (0).getStages() / tickRate + 15.0 / rate;
    const double tripsBetween = (double) (second - first) / rate / tripSeconds;
    return std::pow (std::max (late, 1.0e-12) / early, 1.0 / tripsBetween);
}

class LoopGain : public ::testing::TestWithParam<int> {};

// Per quality, the largest round-trip gain over tick rates between 0.3 and
// 0.6 of the host rate (where half the tick rate lies well inside the band).
TEST_P (LoopGain, StaysBelowOneNearHalfTheTickRate)
{
    const int quality = GetParam();
    double worst = 0.0, worstUnfiltered = 0.0;
    for (double ratio = 0.3; ratio < 0.6; ratio *= 1.03)
    {
        worst = std::max (worst, loopGainNearHalfTickRate (quality, ratio, true));
        worstUnfiltered = std::max (worstUnfiltered, loopGainNearHalfTickRate (quality, ratio, false));
    }
    std::cout << "quality " << quality << ": largest loop gain near half the tick rate " << worst
              << " (without the feedback tap filter " << worstUnfiltered << ")\n";
    EXPECT_LT (worst, 0.97);
}

INSTANTIATE_TEST_SUITE_P (Qualities, LoopGain, ::testing::Values (0, 1, 2, 3));
} // namespace
