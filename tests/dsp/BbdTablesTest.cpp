/*
 * Checks the shared interpolation and step tables and the BbdLine tick loop against fixed numbers
 * and against each other. rowGain sums one phase row of a quality's interpolation table to get its
 * gain on a constant input. Most tests drive several BbdLine objects with the same seeded noise
 * and a slowly swinging tick increment. They then require exact float equality between the
 * vectorised, paired and scalar paths. Each simulated sample writes the input at x first, then
 * ticks, then reads the output at n, and every line sees that same order.
 */
#include "dsp/BbdLine.h"
#include "dsp/InterpolationTables.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace
{
// The taps are summed with no weighting, which is the row's gain for a constant input: 1.0 means a
// constant passes unchanged at that phase.
double rowGain (int quality, int row)
{
    const float* coefficients = InterpolationTables::getInstance().getRow (quality, row);
    double sum = 0.0;
    for (int t = 0; t < InterpolationTables::getNumTaps (quality); ++t)
        sum += coefficients[t];
    return sum;
}

// Only quality 3 is held to 1e-5 at every row; the lower qualities are checked at rows 0 and 512
// only, in the next test.
TEST (InterpolationTables, UltraPassesConstantsUnchangedAtEveryPhase)
{
    for (int row = 0; row < InterpolationTables::numPhases; ++row)
        ASSERT_NEAR (rowGain (3, row), 1.0, 1.0e-5) << "row " << row;
}

TEST (InterpolationTables, GainPerQualityAndPhase)
{
    struct Case
    {
        int quality, row;
        double gain, tolerance;
    };
    // Each case is quality, row, expected gain and tolerance. Quality 0 at row 512 is expected to
    // lose about 12 % (0.877), while qualities 2 and 3 stay at 1.0 there.
    const Case cases[] = {
        { 0, 0, 1.0, 2.0e-3 },  { 0, 512, 0.877, 1.0e-3 }, { 1, 0, 1.0, 1.0e-3 },
        { 1, 512, 0.99, 0.01 }, { 2, 512, 1.0, 1.0e-3 },   { 3, 512, 1.0, 1.0e-5 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (rowGain (c.quality, c.row), c.gain, c.tolerance) << "quality " << c.quality << " row " << c.row;

    // The short windows lose more at mid-phase than the long ones.
    EXPECT_LT (rowGain (0, 512), rowGain (1, 512));
    EXPECT_LT (rowGain (1, 512), rowGain (2, 512));
}

TEST (InterpolationTables, TablesAreSharedBetweenLines)
{
    // Equal addresses show that one table object serves every caller, and the next line shows its
    // rows are the same memory, not per-call copies.
    EXPECT_EQ (&InterpolationTables::getInstance(), &InterpolationTables::getInstance());
    EXPECT_EQ (InterpolationTables::getInstance().getRow (2, 7), InterpolationTables::getInstance().getRow (2, 7));
}

TEST (StepTable, ValuesAfterATickAtPhaseZero)
{
    // Row 0 rises from 0 through about 0.497 at index 3, overshoots to about 1.055 at index 4 and
    // settles at 1.0 by index 7.
    const float* row = StepTable::getInstance().getRow (0);
    EXPECT_NEAR (row[0], 0.0, 0.01);
    EXPECT_NEAR (row[3], 0.497, 0.002);
    EXPECT_NEAR (row[4], 1.055, 0.002);
    EXPECT_NEAR (row[7], 1.0, 0.005);

    // A later tick has appeared less by the same sample.
    const float* lateRow = StepTable::getInstance().getRow (511);
    EXPECT_LT (lateRow[3], row[3]);
    // The late row's value at index 4 matches the early row's value at index 3, so a later phase
    // shifts the step by about one sample.
    EXPECT_NEAR (lateRow[4], row[3], 0.01);
}

// The read window must stay inside the 384-entry history and must not reach
// past the newest input sample (x + 128), where stale samples from the far
// end of the ring would be read, at every supported rate and quality.
TEST (BbdLine, ReadWindowStaysInsideTheHistoryAndCausal)
{
    // Every rate is checked at all four qualities, because the window start and the tap count both
    // change the reach.
    for (const double rate : { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 352800.0 })
    {
        SampleRateContext context;
        context.setSampleRate (rate);
        BbdLine line;
        line.setSampleRate (context);

        for (int quality = 0; quality < 4; ++quality)
        {
            line.setQuality (quality);
            const int taps = InterpolationTables::getNumTaps (quality);
            // The whole-sample part of a tick position is 0 or 1; x runs over 0 … 127.
            const int firstIndex = line.getWindowStart();
            // The last tap, taken with the whole-sample part at 1, measured against historySize;
            // the check below requires it to be 0 or less.
            const int lastIndexAfterNewest = 1 + line.getWindowStart() + taps - 1 - BbdLine::historySize;
            EXPECT_GE (firstIndex, 0) << rate << " quality " << quality;
            // With x at its largest value, 127, the last index read must still fall inside 3 ·
            // historySize entries.
            EXPECT_LE (127 + 1 + line.getWindowStart() + taps - 1, 3 * BbdLine::historySize - 1) << rate << " quality " << quality;
            EXPECT_LE (lastIndexAfterNewest, 0) << rate << " quality " << quality;
        }
    }

    SampleRateContext reference;
    BbdLine line;
    line.setSampleRate (reference);
    // A default-constructed SampleRateContext must give tick base 1 and tick offset 1.0.
    EXPECT_EQ (line.getTickBase(), 1);
    EXPECT_EQ (line.getTickOffset(), 1.0);
}

// Every instruction set of the tick loop gives bit-identical output to the
// scalar loop, for one line alone and for two lines ticking together, at
// every quality (the accumulator ring wraps every 64 samples).
TEST (BbdLine, EveryInstructionSetMatchesTheScalarLoopExactly)
{
    using Set = BbdTickKernel::InstructionSet;
    std::mt19937 random (7);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);

    for (const Set set : { Set::sse2, Set::avx })
    {
        // This relies on the enumeration being ordered by capability; a set above the best one the
        // CPU supports is skipped and reported, not failed.
        if (set > BbdTickKernel::bestAvailable())
        {
            std::cout << "instruction set " << (int) set << " not on this CPU: not tested\n";
            continue;
        }

        for (int quality = 0; quality < 4; ++quality)
        {
            BbdLine solo, pairedLeft, pairedRight, scalarLeft, scalarRight;
            for (auto* line : { &solo, &pairedLeft, &pairedRight, &scalarLeft, &scalarRight })
            {
                // The two scalarLeft/scalarRight lines are the reference, and the other three run
                // the set under test.
                line->setInstructionSet (line == &scalarLeft || line == &scalarRight ? Set::scalar : set);
                line->setQuality (quality);
                line->setStagesExponent (3);
            }
            // Confirms the requested set was kept rather than replaced, so the comparison really
            // exercises it.
            ASSERT_EQ (solo.getInstructionSet(), set);

            for (int i = 0; i < 4000; ++i)
            {
                const int x = i & 127, n = i & 63;
                const float left = noise (random), right = noise (random);
                // The increment swings slowly between 0.05 and 2.05; at i = 0, sin 0 = 0 gives
                // 0.05 + 2 · 0.5 = 1.05.
                const double increment = 0.05 + 2.0 * (0.5 + 0.5 * std::sin (i * 0.01));
                for (auto* line : { &solo, &pairedLeft, &scalarLeft })
                    line->writeInput (x, left);
                pairedRight.writeInput (x, right);
                scalarRight.writeInput (x, right);

                solo.processTicks (x, n, increment);
                BbdLine::processTicks (pairedLeft, pairedRight, x, n, increment);
                scalarLeft.processTicks (x, n, increment);
                scalarRight.processTicks (x, n, increment);

                const auto where = ::testing::Message() << "set " << (int) set << " quality " << quality << " sample " << i;
                // ASSERT_EQ on floats demands bit-identical results, not closeness.
                ASSERT_EQ (solo.readOutput (n), scalarLeft.readOutput (n)) << where;
                ASSERT_EQ (pairedLeft.readOutput (n), scalarLeft.readOutput (n)) << where;
                ASSERT_EQ (pairedRight.readOutput (n), scalarRight.readOutput (n)) << where;
            }
        }
    }
}

// Two lines ticking together (linked channels) give exactly what they give
// ticking one at a time, also when their tick phases differ.
TEST (BbdLine, PairedTicksMatchSeparateTicksExactly)
{
    std::mt19937 random (11);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);

    for (int quality = 0; quality < 4; ++quality)
        for (const double initialPhase : { 0.0, 0.3 })
        {
            BbdLine pairedLeft, pairedRight, soloLeft, soloRight;
            for (auto* line : { &pairedLeft, &pairedRight, &soloLeft, &soloRight })
            {
                line->setQuality (quality);
                line->setStagesExponent (2);
            }
            // Only the right lines start off-phase, so the pair ticks at different moments within
            // the same call.
            pairedRight.setTickPhase (initialPhase);
            soloRight.setTickPhase (initialPhase);

            for (int i = 0; i < 3000; ++i)
            {
                const int x = i & 127, n = i & 63;
                const float left = noise (random), right = noise (random);
                // This range is 0.03 to 1.53, different from the other test; at i = 0 it is 0.03 +
                // 1.5 · 0.5 = 0.78.
                const double increment = 0.03 + 1.5 * (0.5 + 0.5 * std::sin (i * 0.013));
                pairedLeft.writeInput (x, left);
                soloLeft.writeInput (x, left);
                pairedRight.writeInput (x, right);
                soloRight.writeInput (x, right);

                BbdLine::processTicks (pairedLeft, pairedRight, x, n, increment);
                soloLeft.processTicks (x, n, increment);
                soloRight.processTicks (x, n, increment);

                ASSERT_EQ (pairedLeft.readOutput (n), soloLeft.readOutput (n)) << quality << " " << i;
                ASSERT_EQ (pairedRight.readOutput (n), soloRight.readOutput (n)) << quality << " " << i;
            }
        }
}
} // namespace
