#pragma once

#include <cmath>

/** The flanger's value curves, each written once: the engine, the display
    texts and the text parser all map a parameter's normalised value n
    through these. The templates run in the precision their caller chose
    (the engine in float, the texts in double), so each keeps the exact
    arithmetic it has always had. */
namespace MirelundCurves
{
/** y = scale * e^(rate * n), and back. */
struct ExponentialCurve
{
    double scale;
    double rate;

    double operator() (double n) const noexcept { return scale * std::exp (rate * n); }
    double inverse (double y) const noexcept { return std::log (y / scale) / rate; }
};

/** The LFO's free rate in Hz: 0.025 Hz at 0 to 40 Hz at 1. The engine's
    constants are the ones every stored render was made with; the display
    keeps the finer ones its texts have always come from. They part in the
    eighth digit, enough to change some three-decimal texts (about 5000 of
    the floats in [0, 1]) or, the other way round, the audio of every
    render: so the curve is one, with two sets of constants. */
inline constexpr ExponentialCurve lfoRateEngine { 0.025037454, 7.3762617 };
inline constexpr ExponentialCurve lfoRateDisplay { 0.025037454253099462, 7.37626162510092 };

/** Input gain in dB: 0 to +24 dB. */
template <typename T>
constexpr T preampDecibels (T n) noexcept
{
    return n * T (24);
}

/** Feedback amount: -0.95 to +0.95 around the middle. */
template <typename T>
constexpr T feedbackAmount (T n) noexcept
{
    return n * T (1.9) - T (0.95);
}

/** The feedback amount as a percentage of its full scale (1 / 0.95 = 1.0526316),
    in single precision as the texts always were. */
inline float feedbackPercent (float n) noexcept
{
    return feedbackAmount (n) * 1.0526316f * 100.0f;
}

/** n from a feedback percentage. */
inline double feedbackFromPercent (double percent) noexcept
{
    return (percent / 100.0 * 0.95 + 0.95) / 1.9;
}

/** The BBD clock range factor: x 1 to x 6. */
template <typename T>
constexpr T clockRangeFactor (T n) noexcept
{
    return n * T (5) + T (1);
}

/** Output gain (linear): 4 n^2, so 0.5 is unity and 1 is +12 dB. */
template <typename T>
constexpr T outputGain (T n) noexcept
{
    return T (4) * n * n;
}

/** n from an output level in dB. */
inline double outputFromDecibels (double decibels) noexcept
{
    return std::sqrt (std::pow (10.0, decibels / 20.0) / 4.0);
}

/** LFO phase shift in degrees: 0 to 180. */
template <typename T>
constexpr T phaseDegrees (T n) noexcept
{
    return n * T (180);
}
} // namespace MirelundCurves
