#pragma once

#include "dsp/BbdLine.h"

#include <cmath>
#include <limits>

/** Constants and per-sample guards shared by the flanger core's stereo and
    mono processing files. Internal to the core. */
namespace MirelundCoreConstants
{
constexpr int historyMask = BbdLine::historySize - 1;
constexpr int outputMask = BbdLine::outputRingSize - 1;
constexpr double voltageBase = 0.6610000133514404; // the float 0.661, widened
constexpr float bias = 0.15f;                      // makes the clipping asymmetric
constexpr float autoMixLevel = 0.36367f;
constexpr float negativeFeedbackWetGain = 1.3748739f;

/** A non-finite input sample is taken as silence so it cannot stay in the
    filter, feedback and bucket states. */
inline float finiteOrZero (float sample) noexcept
{
    return std::isfinite (sample) ? sample : 0.0f;
}

/** At most one tick per 1/1000 host sample: guards the tick loop against a
    degenerate clock (it cannot occur with valid parameters). */
inline double safeTickIncrement (double increment) noexcept
{
    return increment >= 1.0e-3 ? increment : 1.0e-3;
}

/** The auto-mix dry gain under negative feedback, (1 + feedback)^4. The
    feedback is settled in most blocks, so the power is worked out again only
    when it has moved. */
struct NegativeFeedbackDryGain
{
    float feedback = std::numeric_limits<float>::quiet_NaN();
    float gain = 0.0f;

    float operator() (float newFeedback) noexcept
    {
        if (newFeedback != feedback)
        {
            feedback = newFeedback;
            gain = std::pow (1.0f + newFeedback, 4.0f);
        }
        return gain;
    }
};
} // namespace MirelundCoreConstants
