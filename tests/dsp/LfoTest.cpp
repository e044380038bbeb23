/*
 * Checks the LFO in two ways: through the core rig, where parameters, tempo and host position set
 * rate and phase, and directly on an Lfo built on a SampleRateContext, covering shape values,
 * random and step shapes, block rendering, motion copying and the in-step check. In the rig,
 * parameters are set first and the tempo or position is reported after; a bare Lfo is given rate
 * and shape, then reset, before it ticks. Expected rates come from beats per second: at 120 BPM
 * two beats pass each second, so a cycle per beat is 2 Hz.
 */
#include "CoreTestRig.h"
#include "dsp/Lfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

namespace
{
using namespace mirelund::test;
constexpr double pi = juce::MathConstants<double>::pi;

struct SyncCase
{
    int noteItem;  // "LFO Note Rate" item, 7 is "1/4"
    int syncItem;  // 1 "Triplet", 2 "Dotted", 3 "Full"
    double tempo;
    double expectedHz;
};

class SyncedRates : public ::testing::TestWithParam<SyncCase> {};

TEST_P (SyncedRates, FollowNoteSyncKindAndTempo)
{
    const auto c = GetParam();
    CoreRig rig;
    rig.set (P::lfoNoteRateLM, (float) c.noteItem);
    rig.set (P::lfoSync, (float) c.syncItem);
    rig.core->setTempo (c.tempo);

    for (int channel = 0; channel < 2; ++channel)
    {
        EXPECT_NEAR (rig.core->getLfo (channel).getFrequency(), c.expectedHz, 1.0e-12);
        // The increment is radians per sample at the rig's 44100 Hz, so 2 Hz gives 2·2π/44100.
        EXPECT_NEAR (rig.core->getLfo (channel).getPhaseIncrement(), c.expectedHz * 2.0 * pi / 44100.0, 1.0e-15);
    }
}

INSTANTIATE_TEST_SUITE_P (NoteAndKind, SyncedRates,
                          ::testing::Values (SyncCase { 7, 3, 120.0, 2.0 },            // 1/4 full
                                             SyncCase { 7, 2, 120.0, 4.0 / 3.0 },      // 1/4 dotted
                                             SyncCase { 7, 1, 120.0, 3.0 },            // 1/4 triplet
                                             SyncCase { 5, 3, 120.0, 0.5 },            // "1": one cycle per 4 beats
                                             SyncCase { 0, 3, 120.0, 2.0 / 128.0 },    // "32": one cycle per 128 beats
                                             SyncCase { 10, 3, 90.0, 8.0 * 1.5 }));    // 1/32 at 90 BPM

TEST (Lfo, SyncedPhaseFollowsHostPosition)
{
    CoreRig rig;
    rig.set (P::lfoNoteRateLM, 7.0f); // 1/4
    rig.set (P::lfoSync, 3.0f);
    // With one cycle per beat, 10.25 beats leaves a quarter cycle, so phase π/2, where the
    // triangle crosses zero.
    rig.core->syncToPosition (10.25);

    EXPECT_NEAR (rig.core->getLfo (0).getPhase(), pi / 2.0, 1.0e-12);
    EXPECT_NEAR (Lfo::shapeValue (Lfo::triangle, rig.core->getLfo (0).getPhase()), 0.0, 1.0e-12);

    // Free-running LFOs ignore the host position.
    rig.set (P::lfoSync, 0.0f);
    // Followed, 10.6 beats would give 0.6·2π; the phase staying at π/2 shows the position is
    // ignored.
    rig.core->syncToPosition (10.6);
    EXPECT_NEAR (rig.core->getLfo (0).getPhase(), pi / 2.0, 1.0e-12);
}

TEST (Lfo, FreeRateFromParameter)
{
    CoreRig rig;
    // The free rate is exponential in the value, 0.025037454·exp(7.3762617·v): 0 gives 0.025 Hz, 1
    // gives 40 Hz, 0.216 gives about 0.1232 Hz; tolerance is 0.1 % of each rate.
    const std::pair<float, double> cases[] = { { 0.0f, 0.025037454 }, { 1.0f, 40.0 }, { 0.216f, 0.1232 } };
    for (const auto& [value, hz] : cases)
    {
        rig.set (P::lfoRateLM, value);
        EXPECT_NEAR (rig.core->getLfo (0).getFrequency(), hz, hz * 1.0e-3) << value;
    }
}

TEST (Lfo, RateLinkFollowsLeftAndUnlinkAppliesOwnRateAtOnce)
{
    CoreRig rig;
    rig.set (P::lfoRateLM, 0.5f);
    rig.set (P::lfoRateRS, 0.9f);
    // Linked, the right LFO reports the left rate although its own rate parameter was set
    // differently.
    EXPECT_EQ (rig.core->getLfo (1).getFrequency(), rig.core->getLfo (0).getFrequency());

    rig.set (P::lfoRateLink, 0.0f);
    // Unlinking alone applies the right value 0.9, about 19.1 Hz, with no further change to its
    // rate parameter.
    EXPECT_NEAR (rig.core->getLfo (1).getFrequency(), std::exp (0.9 * 7.3762617) * 0.025037454, 1.0e-4);

    rig.set (P::lfoNoteRateRS, 9.0f); // 1/16
    rig.set (P::lfoSync, 3.0f);
    rig.core->setTempo (120.0);
    EXPECT_NEAR (rig.core->getLfo (1).getFrequency(), 8.0, 1.0e-12);
    // Right: 1/16 at 2 beats per second is four cycles per beat, 8 Hz; left keeps note item 0, one
    // cycle per 128 beats.
    EXPECT_NEAR (rig.core->getLfo (0).getFrequency(), 2.0 / 128.0, 1.0e-12); // "32" from Cords
}

TEST (Lfo, EqualTempoCausesNoRecomputation)
{
    CoreRig rig;
    rig.set (P::lfoSync, 3.0f);
    rig.core->setTempo (100.0);
    const double increment = rig.core->getLfo (0).getPhaseIncrement();

    // Sneak a different tempo into the clock; an equal report must not re-derive the rate.
    const_cast<Lfo&> (rig.core->getLfo (0)).getClock().setTempo (50.0);
    rig.core->setTempo (100.0);
    EXPECT_EQ (rig.core->getLfo (0).getPhaseIncrement(), increment);

    // The increment scales linearly with tempo, so doubling to 200 BPM doubles it.
    rig.core->setTempo (200.0);
    EXPECT_NEAR (rig.core->getLfo (0).getPhaseIncrement(), 2.0 * increment, 1.0e-15);
}

TEST (Lfo, ShapeTable)
{
    struct Case
    {
        int shape;
        double phase, value;
    };
    // Phases run over 0 to 2π; triangle and saws are linear (rising saw: -1 at 0, 0.5 at 1.5π),
    // sine is zero at π/4 and peaks at 3π/4, and the curved triangle reaches 0.5 at π/2 where the
    // plain one is 0.
    const Case cases[] = {
        { Lfo::triangle, 0.0, -1.0 },        { Lfo::triangle, pi, 1.0 },           { Lfo::triangle, pi / 2, 0.0 },
        { Lfo::triangle, 1.5 * pi, 0.0 },    { Lfo::sine, pi / 4, 0.0 },           { Lfo::sine, 0.75 * pi, 1.0 },
        { Lfo::square, 0.1, 1.0 },           { Lfo::square, pi + 0.1, -1.0 },      { Lfo::fallingSaw, 0.0, 1.0 },
        { Lfo::fallingSaw, pi, 0.0 },        { Lfo::risingSaw, 0.0, -1.0 },        { Lfo::risingSaw, 1.5 * pi, 0.5 },
        { Lfo::curvedTriangle, pi, 1.0 },    { Lfo::curvedTriangle, 0.0, -1.0 },   { Lfo::curvedTriangle, pi / 2, 0.5 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (Lfo::shapeValue (c.shape, c.phase), c.value, 1.0e-12) << "shape " << c.shape << " phase " << c.phase;
}

TEST (Lfo, RandomAndStepShapesChangeOncePerCycle)
{
    SampleRateContext context;
    Lfo lfo (context);
    // At the default 44100 Hz, 441 Hz is 100 samples per cycle, so 1000 ticks span ten cycles;
    // nine or ten changes allows for where the first boundary falls.
    lfo.setFreeRate (441.0); // 100 samples per cycle
    lfo.setShape (Lfo::random);
    lfo.reset();

    int changes = 0;
    float previous = lfo.tick();
    for (int i = 1; i < 1000; ++i)
    {
        const float value = lfo.tick();
        EXPECT_GE (value, -1.0f);
        EXPECT_LE (value, 1.0f);
        changes += value != previous ? 1 : 0;
        previous = value;
    }
    EXPECT_GE (changes, 9);
    EXPECT_LE (changes, 10);

    const float steps[] = { 0.25f, -0.5f, 1.0f };
    // 400 ticks at 100 samples per cycle cover four cycles, so at least four distinct runs of
    // values.
    lfo.setSteps (steps, 3);
    lfo.setShape (Lfo::steps);
    std::vector<float> seen;
    for (int i = 0; i < 400; ++i)
    {
        const float value = lfo.tick();
        if (seen.empty() || seen.back() != value)
            seen.push_back (value);
    }
    // Four cycles: each change moves to the next step, wrapping around.
    ASSERT_GE (seen.size(), 4u);
    for (size_t i = 1; i < seen.size(); ++i)
    {
        // Index of the previous value in the step list; the next run must be the following entry,
        // wrapping from the third back to the first.
        const auto previousStep = std::find (std::begin (steps), std::end (steps), seen[i - 1]) - std::begin (steps);
        EXPECT_EQ (seen[i], steps[(previousStep + 1) % 3]) << i;
    }
}

// A block rendered at once gives the values of tick by tick, for every shape;
// an LFO that is in step with another and takes over its motion after the
// other renders goes on exactly as if it had rendered itself.
TEST (Lfo, BlockRenderAndFollowingMatchTickByTick)
{
    SampleRateContext context;
    const float steps[] = { 0.25f, -0.5f, 1.0f };
    // Walks every shape from triangle through steps, relying on those shape values being
    // consecutive.
    for (int shape = Lfo::triangle; shape <= Lfo::steps; ++shape)
    {
        Lfo ticked (context), rendered (context), follower (context);
        for (auto* lfo : { &ticked, &rendered, &follower })
        {
            lfo->setFreeRate (97.0);
            lfo->setShape (shape);
            lfo->setSteps (steps, 3);
            lfo->setPhaseOffsetTarget (0.4);
            lfo->reset();
            // Resetting at 0.4 and then moving the target leaves the phase offset mid-glide, so
            // rendering is compared while the offset still moves.
            lfo->setPhaseOffsetTarget (1.3); // mid-glide
        }
        ASSERT_TRUE (follower.isInStepWith (rendered)) << shape;

        float block[300];
        for (int start = 0; start < 900; start += 300)
        {
            rendered.render (block, 300);
            // The follower never renders; it only copies motion after each block, yet its next
            // tick must match the ticked LFO.
            follower.copyMotionFrom (rendered);
            for (int i = 0; i < 300; ++i)
                ASSERT_EQ (block[i], ticked.tick()) << "shape " << shape << " sample " << start + i;
        }
        EXPECT_TRUE (follower.isInStepWith (rendered));
        EXPECT_EQ (follower.tick(), ticked.tick());
    }
}

// Anything that makes two LFOs part ways is seen.
TEST (Lfo, InStepNeedsEqualSettingsAndState)
{
    SampleRateContext context;
    // Each entry changes one setting or one piece of state on the second LFO; every one must break
    // the in-step match.
    const std::function<void (Lfo&)> differences[] = {
        [] (Lfo& lfo) { lfo.setPhaseOffsetTarget (0.5); },
        [] (Lfo& lfo) { lfo.setInverted (true); },
        [] (Lfo& lfo) { lfo.setFreeRate (2.0); },
        [] (Lfo& lfo) { lfo.setPhase (0.1); },
        [] (Lfo& lfo) { lfo.tick(); },
        [] (Lfo& lfo) { lfo.setShape (Lfo::sine); },
    };
    for (size_t d = 0; d < std::size (differences); ++d)
    {
        Lfo first (context), second (context);
        first.reset();
        second.reset();
        ASSERT_TRUE (first.isInStepWith (second));
        differences[d] (second);
        EXPECT_FALSE (first.isInStepWith (second)) << d;
    }

    // Random shapes: the same settings but a different draw history.
    Lfo first (context), second (context);
    for (auto* lfo : { &first, &second })
    {
        lfo->setShape (Lfo::random);
        lfo->reset();
    }
    ASSERT_TRUE (first.isInStepWith (second));
    // A reset draws a new random value, so equal settings no longer mean equal state.
    second.reset(); // draws again
    EXPECT_FALSE (first.isInStepWith (second));
}

TEST (Lfo, PhaseShiftGlidesWithA500SampleTimeConstant)
{
    CoreRig rig;
    // Full phase shift sets the right offset target to π; the left offset stays at 0.
    rig.set (P::lfoPhaseShift, 1.0f);
    std::vector<float> left (500, 0.1f), right (500, 0.1f);
    rig.processStereo (left, right);

    // After one time constant the offset has covered 1 - 1/e of the way to π.
    EXPECT_NEAR (rig.core->getLfo (1).getPhaseOffset(), pi * (1.0 - std::exp (-1.0)), 0.01);
    EXPECT_EQ (rig.core->getLfo (0).getPhaseOffset(), 0.0);

    std::vector<float> more (20000, 0.1f), moreRight (20000, 0.1f);
    // 20000 samples are 40 time constants, leaving e^-40 of the gap, well inside 1e-6.
    rig.processStereo (more, moreRight);
    EXPECT_NEAR (rig.core->getLfo (1).getPhaseOffset(), pi, 1.0e-6);

    // Half a cycle apart: the right triangle is the left one negated.
    auto& leftLfo = const_cast<Lfo&> (rig.core->getLfo (0));
    auto& rightLfo = const_cast<Lfo&> (rig.core->getLfo (1));
    for (int i = 0; i < 100; ++i)
        EXPECT_NEAR (leftLfo.tick(), -rightLfo.tick(), 1.0e-5);
}

// Below 44100 Hz the output smoother must still settle instead of ringing.
TEST (Lfo, StaysWithinRangeAtLowSampleRates)
{
    SampleRateContext context;
    context.setSampleRate (22050.0);
    Lfo lfo (context);
    lfo.setFreeRate (5.0);
    lfo.reset();
    // Five seconds at 22050 Hz; every tick must stay within ±1 plus a float margin.
    for (int i = 0; i < 22050 * 5; ++i)
    {
        const float value = lfo.tick();
        ASSERT_LE (std::abs (value), 1.0f + 1.0e-6f) << i;
    }
}
} // namespace
