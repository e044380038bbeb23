#include "dsp/LumenrailEffectCore.h"
#include "parameters/MirelundParameterManager.h"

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
    core.setMeterLevels (1.5, -0.5);
    EXPECT_EQ (core.getLeftLevel(), 1.0f);
    EXPECT_EQ (core.getRightLevel(), 0.0f);

    core.setMeterLevels (0.25, 0.75);
    EXPECT_EQ (core.leftLevel.load(), 0.25f);
    EXPECT_EQ (core.rightLevel.load(), 0.75f);
}
} // namespace
