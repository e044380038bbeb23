/*
 * Checks how the effect core maps a level to a meter position, how it clamps stored meter levels,
 * and how BasePluginCore::updateAllParameters walks parameters. The position rule shown by the
 * table is 20·log10(|a|)/30 + 0.8: 0 dB sits at 0.8, 30 dB spans the whole scale, and the result
 * is held to 0..1. A recording core logs the begin, each changed index and the end in call order.
 */
#include "dsp/LumenrailEffectCore.h"
#include "parameters/MirelundParameterManager.h"
#include "parameters/Parameter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct MeterFixture : ::testing::Test
{
    MirelundParameterManager manager;
    SampleRateContext context;
    LumenrailEffectCore core { manager, context, nullptr };
};

struct MeterCase
{
    double amplitude;
    double expectedPosition;
};

TEST_F (MeterFixture, MeterPositionTable)
{
    // Examples: -6 dB gives 0.8 − 6.02/30 ≈ 0.599; about -24 dB lands at 0; +6 dB gives 6/30 + 0.8
    // = 1.0.
    const MeterCase cases[] = {
        { 0.0, 0.0 },
        { 1.0, 0.8 },
        { -1.0, 0.8 },
        { 0.063, 0.0 },                                         // about -24 dB: bottom of the scale
        { 0.5, 20.0 * std::log10 (0.5) / 30.0 + 0.8 },          // -6 dB
        { 2.0, 20.0 * std::log10 (1.99) / 30.0 + 0.8 },         // clamps to the last entry
        { 100.0, 20.0 * std::log10 (1.99) / 30.0 + 0.8 },
        { -100.0, 1.0 },                                        // first entry: |-2| is +6 dB
    };

    for (const auto& c : cases)
        EXPECT_NEAR (core.meterPosition (c.amplitude), c.expectedPosition, 1.0e-12) << "amplitude " << c.amplitude;

    // 20·log10(1.99) ≈ 5.98 dB, so 5.98/30 + 0.8 ≈ 0.9992, just under the top.
    EXPECT_NEAR (core.meterPosition (2.0), 0.9992, 1.0e-4);
}

TEST_F (MeterFixture, MeterPositionIsMonotonicInMagnitude)
{
    double previous = -1.0;
    for (double amplitude = 0.0; amplitude < 2.0; amplitude += 0.01)
    {
        const double position = core.meterPosition (amplitude);
        EXPECT_GE (position, previous);
        EXPECT_GE (position, 0.0);
        EXPECT_LE (position, 1.0);
        previous = position;
    }
}

TEST_F (MeterFixture, SetMeterLevelsClampsIntoUnitRange)
{
    // Values outside 0..1 are clamped: 1.5 becomes 1 and -0.5 becomes 0.
    core.setMeterLevels (1.5, -0.5);
    EXPECT_EQ (core.getLeftLevel(), 1.0f);
    EXPECT_EQ (core.getRightLevel(), 0.0f);

    core.setMeterLevels (0.25, 0.75);
    EXPECT_EQ (core.leftLevel.load(), 0.25f);
    EXPECT_EQ (core.rightLevel.load(), 0.75f);
}
// Records -1 for begin, -2 for end and each changed parameter's index, and returns whatever ranges
// the test stores.
struct RecordingCore : BasePluginCore
{
    using BasePluginCore::BasePluginCore;

    void beginParameterUpdate (double) override { calls.add (-1); }
    void endParameterUpdate() override { calls.add (-2); }
    void parameterChanged (Parameter& parameter) override { calls.add (parameter.getIndex()); }
    IndexRanges getParameterRanges() override { return ranges; }

    IndexRanges ranges;
    juce::Array<int> calls;
};

TEST (BasePluginCore, UpdateAllParametersVisitsRangesOrEveryParameter)
{
    MirelundParameterManager manager;
    manager.loadDefinition();

    RecordingCore everything (manager);
    everything.updateAllParameters (0.0);
    // With no ranges every parameter is visited in manager order, between the begin and end
    // markers.
    ASSERT_EQ (everything.calls.size(), manager.getNumParameters() + 2);
    EXPECT_EQ (everything.calls.getFirst(), -1);
    EXPECT_EQ (everything.calls.getLast(), -2);
    for (int position = 0; position < manager.getNumParameters(); ++position)
        EXPECT_EQ (everything.calls[position + 1], manager.getParameterAt (position)->getIndex());

    // Ranges in order; indexes without a parameter are skipped.
    RecordingCore some (manager);
    // Ranges read as half-open: {3, 5} gives 3 and 4, {27, 31} gives 27 to 29, 30 having no
    // parameter.
    some.ranges.add ({ 3, 5 });
    some.ranges.add ({ 27, 31 });
    some.updateAllParameters (0.0);
    EXPECT_EQ (some.calls, juce::Array<int> ({ -1, 3, 4, 27, 28, 29, -2 }));
}
} // namespace
