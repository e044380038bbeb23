/*
 * Drives the whole MirelundCore through CoreRig on the default preset and checks behaviour that
 * follows exactly from the settings. It covers bypass delay, dry gain, stereo linking, realigning
 * the right LFO, the silence gate, the reported BBD clock, the voltage curves, the auto-mix branch
 * seam and freedom from heap allocation. Inputs come from noise(), so each seed gives the same
 * samples on every run. Most checks compare output sample i with input sample i − 1, because the
 * core returns its input one sample late.
 */
#include "AllocationGuard.h"
#include "CoreTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
using namespace mirelund::test;

// Uniform noise in ±amplitude from a fixed seed. Equal seeds give equal vectors, which is what
// lets a copy serve as the expected input.
std::vector<float> noise (size_t count, float amplitude, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> distribution (-amplitude, amplitude);
    std::vector<float> samples (count);
    for (auto& s : samples)
        s = distribution (random);
    return samples;
}

TEST (MirelundCore, BypassIsAOneSampleDelayWhateverTheSettings)
{
    CoreRig rig;
    rig.set (P::preamp, 1.0f);
    rig.set (P::outputVolume, 1.0f);
    rig.set (P::msMode, 1.0f);
    rig.set (P::mistressAutoMixMode, 1.0f);

    // The different seeds give the two channels unrelated signals, so any swap or mix between them
    // would show.
    const auto inLeft = noise (5000, 0.8f, 1), inRight = noise (5000, 0.8f, 2);
    auto left = inLeft, right = inRight;
    rig.processStereo (left, right, 333, true);

    // The delay starts empty, so the first output is exactly zero.
    EXPECT_EQ (left[0], 0.0f);
    for (size_t i = 1; i < left.size(); ++i)
    {
        ASSERT_EQ (left[i], inLeft[i - 1]) << i;
        ASSERT_EQ (right[i], inRight[i - 1]) << i;
    }
    // While bypassed the core reports a BBD frequency of zero.
    EXPECT_EQ (rig.core->getCurrentBbdFrequency(), 0.0f);

    std::vector<float> mono (inLeft);
    rig.core->processMono (mono.data(), (int) mono.size(), true);
    // Starts at 1, so mono[0] is not checked.
    for (size_t i = 1; i < mono.size(); ++i)
        ASSERT_EQ (mono[i], inLeft[i - 1]) << i;
}

// With "FX Amount" 0 and manual mix the output is the dry input one sample
// late, scaled by the output gain 4·v².
TEST (MirelundCore, FxAmountZeroPassesTheDryInputTimesOutputGain)
{
    // Each pair is a volume and its expected gain 4·v²: 0.5 → 1.0, 1.0 → 4.0, 0.25 → 0.25 and 0 →
    // 0, which mutes the output.
    const std::pair<float, float> volumes[] = { { 0.5f, 1.0f }, { 1.0f, 4.0f }, { 0.25f, 0.25f }, { 0.0f, 0.0f } };

    for (const auto& [volume, gain] : volumes)
    {
        CoreRig rig;
        rig.set (P::mistressAutoMixMode, 0.0f);
        rig.set (P::fxAmount, 0.0f);
        rig.set (P::outputVolume, volume);
        rig.core->prepare (false); // snap the smoothers to the new targets

        const auto inLeft = noise (3000, 0.5f, 3), inRight = noise (3000, 0.5f, 4);
        auto left = inLeft, right = inRight;
        rig.processStereo (left, right, 256);

        for (size_t i = 1; i < left.size(); ++i)
        {
            // ASSERT_FLOAT_EQ allows a few units in the last place, because the gain multiply can
            // round differently.
            ASSERT_FLOAT_EQ (left[i], inLeft[i - 1] * gain) << "volume " << volume << " sample " << i;
            ASSERT_FLOAT_EQ (right[i], inRight[i - 1] * gain) << "volume " << volume << " sample " << i;
        }
    }
}

TEST (MirelundCore, LinkedChannelsWithIdenticalInputGiveIdenticalOutput)
{
    for (const double rate : { 44100.0, 48000.0 })
    {
        CoreRig rig (rate);
        rig.set (P::feedbackLM, 0.9f);
        rig.set (P::mistressAutoMixMode, 1.0f);

        auto left = noise (20000, 0.7f, 7);
        auto right = left;
        rig.processStereo (left, right, 100);
        for (size_t i = 0; i < left.size(); ++i)
            ASSERT_EQ (left[i], right[i]) << "rate " << rate << " sample " << i;

        // A phase shift separates them.
        rig.set (P::lfoPhaseShift, 0.5f);
        auto shiftedLeft = noise (20000, 0.7f, 8);
        auto shiftedRight = shiftedLeft;
        rig.processStereo (shiftedLeft, shiftedRight, 100);
        double difference = 0.0;
        for (size_t i = 0; i < shiftedLeft.size(); ++i)
            difference += std::abs (shiftedLeft[i] - shiftedRight[i]);
        // The mean absolute difference per sample must exceed 1e-3.
        EXPECT_GT (difference / (double) shiftedLeft.size(), 1.0e-3);

        // So does unlinking the depth with a different right depth, in phase.
        rig.set (P::lfoPhaseShift, 0.0f);
        rig.set (P::lfoDepthLink, 0.0f);
        rig.set (P::lfoDepthRS, 0.2f);
        auto unlinkedLeft = noise (20000, 0.7f, 9);
        auto unlinkedRight = unlinkedLeft;
        rig.processStereo (unlinkedLeft, unlinkedRight, 100);
        difference = 0.0;
        // Only the last 10000 samples are measured and averaged.
        for (size_t i = 10000; i < unlinkedLeft.size(); ++i)
            difference += std::abs (unlinkedLeft[i] - unlinkedRight[i]);
        EXPECT_GT (difference / 10000.0, 1.0e-3);
    }
}

TEST (MirelundCore, PhaseShiftZeroRealignsTheRightLfoAtOnce)
{
    CoreRig rig;
    rig.set (P::lfoPhaseShift, 1.0f);
    std::vector<float> left = noise (3000, 0.3f, 9), right = noise (3000, 0.3f, 10);
    rig.processStereo (left, right);
    // Phase shift 1.0 has to leave a right-LFO offset above 1.0, so the reset checked below is a
    // real change.
    ASSERT_GT (rig.core->getLfo (1).getPhaseOffset(), 1.0);

    rig.set (P::lfoPhaseShift, 0.0f);
    // These checks come straight after the parameter change, with no processing in between, so the
    // realignment happens inside parameterChanged. Both BBD tick phases are also reset to zero.
    EXPECT_EQ (rig.core->getLfo (1).getPhase(), rig.core->getLfo (0).getPhase());
    EXPECT_EQ (rig.core->getLfo (1).getPhaseOffset(), 0.0);
    EXPECT_EQ (rig.core->getLfo (1).getOutput(), rig.core->getLfo (0).getOutput());
    EXPECT_EQ (rig.core->getBbdLine (0).getTickPhase(), 0.0);
    EXPECT_EQ (rig.core->getBbdLine (1).getTickPhase(), 0.0);
}

// After about 0.63 s below -96 dBFS the output fades out over 100 ms and
// stays exactly zero; the next loud sample restarts at full gain.
TEST (MirelundCore, ActivityGateTiming)
{
    CoreRig rig;
    rig.set (P::fxAmount, 0.0f);
    rig.core->prepare (false);

    const size_t loud = 1000, quiet = 44100;
    std::vector<float> left (loud + quiet, 1.0e-5f), right (loud + quiet, 1.0e-5f);
    for (size_t i = 0; i < loud; ++i)
        left[i] = right[i] = 0.5f;
    rig.processStereo (left, right, 64);

    // Smallest n with (1 − 0.0004)^n ≤ 1.52587e-5, the decay time of a one-pole follower with
    // coefficient 0.0004. Counting starts at the last loud sample, index 999.
    const size_t silentFor = (size_t) std::ceil (std::log (1.52587e-5) / std::log (1.0 - 0.0004)); // 27725 samples
    const size_t fadeStart = loud - 1 + silentFor;
    EXPECT_NEAR (left[fadeStart - 10], 1.0e-5f, 1.0e-9f);
    // 100 ms at 44100 Hz is 4410 samples, so sample 2205 is the middle of the fade, where the 1e-5
    // input is halved.
    EXPECT_NEAR (left[fadeStart + 2205], 0.5e-5f, 0.02e-5f); // halfway through the half-cosine
    EXPECT_GT (left[fadeStart + 4300], 0.0f);
    for (size_t i = fadeStart + 4411; i < left.size(); ++i)
        ASSERT_EQ (left[i], 0.0f) << i;

    std::vector<float> wake (10, 0.5f), wakeRight (10, 0.5f);
    rig.processStereo (wake, wakeRight);
    // wake[0] still holds the previous block's last input through the one-sample delay, so the
    // first loud sample appears at wake[1] at full level.
    EXPECT_EQ (wake[1], 0.5f);
    EXPECT_EQ (wake[9], 0.5f);
}

TEST (MirelundCore, CurrentBbdFrequencyIsTheTickRate)
{
    CoreRig rig;
    rig.setPlainWet (0.25f, 0.4f);
    std::vector<float> left (512, 0.1f), right (512, 0.1f);
    rig.processStereo (left, right);

    // The voltage is offset · 16 plus the base. The factor 3.0 is range 0.4 mapped as 0.4 · 5 + 1.
    const double clock = MirelundCore::voltageToClock (1, 0.25 * 16.0 + 0.6610000133514404);
    EXPECT_NEAR (rig.core->getCurrentBbdFrequency(), clock * 3.0 * 1.0, clock * 3.0 * 1.0e-5);

    std::vector<float> silence (512, 0.0f), silenceRight (512, 0.0f);
    rig.set (P::bbdLength, 0.0f); // 16 buckets: a 32nd of the tick rate
    rig.processStereo (silence, silenceRight);
    EXPECT_NEAR (rig.core->getCurrentBbdFrequency(), clock * 3.0 / 32.0, clock * 1.0e-5);
}

TEST (MirelundCore, VoltageCurvesMeetAtTheEndsOfTheRange)
{
    for (int curve = 0; curve < 3; ++curve)
    {
        // All three curves must meet near 675700 at 0.661 and near 17160 at 32.661.
        EXPECT_NEAR (MirelundCore::voltageToClock (curve, 0.661), 675700.0, 100.0) << curve;
        EXPECT_NEAR (MirelundCore::voltageToClock (curve, 32.661), 17160.0, 10.0) << curve;
    }
    // Mid-range: "Concave" sweeps fastest at the bottom, "Mistress" spends most voltage at high clocks.
    EXPECT_LT (MirelundCore::voltageToClock (0, 16.0), MirelundCore::voltageToClock (1, 16.0));
    EXPECT_LT (MirelundCore::voltageToClock (1, 16.0), MirelundCore::voltageToClock (2, 16.0));
}

TEST (MirelundCore, AutoMixWeightsMeetAtZeroFeedback)
{
    EXPECT_FLOAT_EQ ((float) MirelundCore::feedbackCompensation (0.0), 1.3748739f);

    // Feedback value 0.5 is x = 0 (positive branch); just below it the
    // negative branch takes over. The outputs differ only in proportion to |x|.
    std::vector<float> outputs[2];
    double x[2] = {};
    const float feedbackValues[] = { 0.5f, 0.4999f };
    for (int branch = 0; branch < 2; ++branch)
    {
        CoreRig rig;
        rig.set (P::mistressAutoMixMode, 1.0f);
        rig.set (P::feedbackLM, feedbackValues[branch]);
        rig.core->prepare (false);
        // Maps the stored value to x: 0.5 · 1.9 − 0.95 = 0 exactly, while 0.4999 gives about
        // −0.00019, on the negative branch.
        x[branch] = rig.manager.getParameter (P::feedbackLM)->getValue() * 1.9 - 0.95;
        std::vector<float> left = noise (4000, 0.5f, 11), right = left;
        rig.processStereo (left, right);
        outputs[branch] = left;
    }
    ASSERT_EQ (x[0], 0.0);
    ASSERT_LT (x[1], 0.0);
    ASSERT_GT (x[1], -1.0e-3);
    for (size_t i = 0; i < outputs[0].size(); ++i)
        ASSERT_NEAR (outputs[0][i], outputs[1][i], 4.0 * std::abs (x[1])) << i;
}

TEST (MirelundCore, ProcessingAndParameterChangesDoNotAllocate)
{
    CoreRig rig (48000.0);
    std::vector<float> left = noise (4096, 0.5f, 12), right = noise (4096, 0.5f, 13);
    float mono[64] = {};

    {
        // Everything inside this scope runs while the guard counts. It includes block processing,
        // changes to the first 30 parameters, tempo and position sync, and a bypassed stereo call,
        // and none of it may allocate.
        AllocationGuard guard;
        rig.processStereo (left, right, 256);
        rig.core->processMono (mono, 64, false);
        for (int index = 0; index < 30; ++index)
            rig.core->parameterChanged (*rig.manager.getParameter (index));
        rig.core->setTempo (133.0);
        rig.core->syncToPosition (17.5);
        rig.core->processStereo (left.data(), right.data(), left.data(), right.data(), 64, true);
        EXPECT_EQ (guard.getCount(), 0u);
    }

    // The guard does see an allocation made while it is armed.
    AllocationGuard guard;
    // make_unique makes exactly one allocation, which proves the count of zero above is
    // meaningful.
    auto injected = std::make_unique<int> (1);
    EXPECT_EQ (guard.getCount(), 1u);
}
} // namespace
