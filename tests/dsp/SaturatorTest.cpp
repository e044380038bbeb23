/*
 * Tests two odd saturating functions. preciseTanh is compared against a long double tanh
 * reference, and MirelundCore::saturate's knee at ±0.8 is checked both by listed values and by a
 * sweep.
 */
#include "dsp/MirelundCore.h"
#include "dsp/PreciseTanh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
// Within half an ulp of the exact value everywhere (the library tanhf is
// allowed about 2 ulp), and exactly odd.
TEST (PreciseTanh, IsCorrectlyRoundedOverTheWholeRange)
{
    std::mt19937 random (3);
    // Drawing the logarithm of |x| spreads inputs evenly over orders of magnitude, from 1e-30,
    // where tanh x ≈ x, up to 40, where the float result is 1.
    std::uniform_real_distribution<double> logMagnitude (std::log (1.0e-30), std::log (40.0));

    for (int i = 0; i < 200000; ++i)
    {
        const auto x = (float) std::exp (logMagnitude (random));
        const long double exact = std::tanh ((long double) x);
        const float rounded = (float) exact;
        const double ulp = (double) std::nextafter (rounded, 2.0f) - (double) rounded;
        const float y = preciseTanh (x);

        ASSERT_LE (std::abs ((double) ((long double) y - exact)), 0.5 * ulp + 1.0e-300) << x;
        ASSERT_EQ (preciseTanh (-x), -y) << x;
    }

    EXPECT_EQ (preciseTanh (0.0f), 0.0f);
    EXPECT_TRUE (std::signbit (preciseTanh (-0.0f)));
    EXPECT_EQ (preciseTanh (1.0e6f), 1.0f);
    EXPECT_TRUE (std::isnan (preciseTanh (std::nanf (""))));
}

// Linear within ±0.8, a tanh knee beyond that approaches ±1.
TEST (MirelundCore, SoftClipperIsLinearUpTo08ThenBendsTowards1)
{
    struct Case
    {
        float in, expected;
    };
    // Past 0.8 the expected values follow 0.8 + tanh(5·(x − 0.8))/5; at 0.9 the argument is 5·0.1
    // = 0.5. That curve has slope 1 at the knee, matching the linear part.
    const Case cases[] = {
        { 0.0f, 0.0f },
        { 0.5f, 0.5f },
        { -0.8f, -0.8f },
        { 0.8f, 0.8f },
        { 0.9f, 0.8f + (float) std::tanh (0.5) / 5.0f },
        { -1.0f, -0.8f - (float) std::tanh (1.0) / 5.0f },
        { 3.0f, 1.0f },
        { -100.0f, -1.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (MirelundCore::saturate (c.in), c.expected, 2.0e-7f) << c.in;

    // Monotonic and continuous through the knee.
    float previous = MirelundCore::saturate (0.7f);
    for (float x = 0.7f; x < 1.2f; x += 1.0e-4f)
    {
        const float y = MirelundCore::saturate (x);
        ASSERT_GE (y, previous) << x;
        // Each 1e-4 step must rise by less than 2e-4, so the curve has no jump anywhere in the
        // sweep.
        ASSERT_LT (y - previous, 2.0e-4f) << x;
        previous = y;
    }
}
} // namespace
