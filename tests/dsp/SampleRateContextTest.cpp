/*
 * Checks SampleRateContext at the 44.1 kHz reference rate, after setSampleRate at other rates, and
 * when its derived fields are recomputed. A default context sits at 44100 Hz with a rate factor of
 * 1. The parameterised suite compares rateFactor, and the fields scaled by it, against closed
 * forms. The last test shows that setSampleRate with an unchanged rate leaves derived fields
 * alone, while initialise rebuilds them.
 */
#include "dsp/SampleRateContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST (SampleRateContext, ReferenceRateConstants)
{
    SampleRateContext context;

    EXPECT_EQ (context.sampleRate, 44100.0);
    EXPECT_EQ (context.rateFactor, 1.0);
    EXPECT_EQ (context.rateFactorF, 1.0f);
    EXPECT_DOUBLE_EQ (context.slowSmoothing, 0.002);
    EXPECT_DOUBLE_EQ (context.decaySlow, 0.9999);
    EXPECT_DOUBLE_EQ (context.rateExponent, 1.0);
    EXPECT_DOUBLE_EQ (context.samplesPerMillisecond, 44.1);
    EXPECT_NEAR (context.lfoSmoothing, 1.0, 1.0e-4);
    EXPECT_NEAR (context.lfoSmoothingReciprocal, 1.0, 1.0e-4);
    EXPECT_DOUBLE_EQ (context.halfSamplePeriod, 0.5 / 44100.0);
}

struct RateCase
{
    double rate;
    double expectedRateFactor;
};

class SampleRateContextRates : public ::testing::TestWithParam<RateCase> {};

TEST_P (SampleRateContextRates, RateFactorAndDerivedFields)
{
    // Each case's expected factor equals 2·(1 − 2^(−44100/rate)): at 22050 Hz that is 2·(1 − 0.25)
    // = 1.5, and at 44100 Hz it gives the default factor of 1.
    const auto [rate, expectedFactor] = GetParam();
    SampleRateContext context;
    ASSERT_TRUE (context.setSampleRate (rate));

    EXPECT_NEAR (context.rateFactor, expectedFactor, 1.0e-12);
    EXPECT_NEAR (context.rateFactorCubed, std::pow (expectedFactor, 3.0), 1.0e-12);
    EXPECT_DOUBLE_EQ (context.rateRatio, rate / 44100.0);
    EXPECT_DOUBLE_EQ (context.inverseRateRatio, 44100.0 / rate);
    EXPECT_DOUBLE_EQ (context.nyquist, rate / 2.0);
    EXPECT_NEAR (context.fastSmoothing, 0.005 * expectedFactor, 1.0e-8);
    EXPECT_NEAR (context.decayVerySlow, 1.0 - 0.00003 * expectedFactor, 1.0e-15);
    // The LFO smoother weight is close to 44100/fs at every rate.
    EXPECT_NEAR (context.lfoSmoothing, 44100.0 / rate, 1.0e-3 * 44100.0 / rate);
}

INSTANTIATE_TEST_SUITE_P (Rates, SampleRateContextRates,
                          ::testing::Values (RateCase { 22050.0, 1.5 },
                                             RateCase { 48000.0, 2.0 * (1.0 - std::pow (2.0, -44100.0 / 48000.0)) },
                                             RateCase { 88200.0, 2.0 - std::sqrt (2.0) },
                                             RateCase { 352800.0, 2.0 * (1.0 - std::pow (2.0, -0.125)) }));

TEST (SampleRateContext, SetSameRateChangesNothingButInitialiseRecomputes)
{
    SampleRateContext context;
    ASSERT_TRUE (context.setSampleRate (96000.0));

    // Tamper with a derived field: only a recomputation can restore it.
    context.slowSmoothing = 123.0;
    // setSampleRate returns false for the rate already set and skips recomputation, so the
    // tampered value survives until initialise forces a rebuild.
    EXPECT_FALSE (context.setSampleRate (96000.0));
    EXPECT_EQ (context.slowSmoothing, 123.0);

    context.initialise (96000.0);
    EXPECT_DOUBLE_EQ (context.slowSmoothing, 0.002 * context.rateFactor);
    EXPECT_EQ (context.sampleRate, 96000.0);
}
} // namespace
