#include "dsp/SampleRateContext.h"

#include <cmath>

SampleRateContext::SampleRateContext()
{
    initialise (referenceRate);
}

bool SampleRateContext::setSampleRate (double fs)
{
    if (fs == sampleRate)
        return false;

    compute (fs);
    return true;
}

void SampleRateContext::initialise (double fs)
{
    // The sentinel makes setSampleRate-style comparisons fail, so the values
    // are always computed, even for the rate already stored.
    sampleRate = -1.0;
    compute (fs);
}

void SampleRateContext::compute (double fs)
{
    jassert (fs > 0.0);

    const double b = 2.0 * (1.0 - std::pow (2.0, -referenceRate / fs));

    sampleRate = fs;
    samplePeriod = 1.0 / fs;
    halfSamplePeriod = 1.0 / (2.0 * fs);
    rateRatio = fs / referenceRate;
    rateFactor = b;
    inverseRateRatio = referenceRate / fs;
    rateExponent = std::pow (2.0, referenceRate / fs) - 1.0;
    rateFactorCubed = b * b * b;
    nyquist = 0.5 * fs;
    slowSmoothing = 0.002 * b;
    fastSmoothing = (float) (0.005 * b);
    decaySlow = 1.0 - 0.0001 * b;
    decayVerySlow = 1.0 - 0.00003 * b;
    smallStep = (float) (0.0005 * b);
    samplesPerMillisecond = 0.001 * fs;

    // A one-pole whose time constant is 9748.38 samples at 44100 Hz, normalised
    // so that its weight is 1 at the reference rate.
    lfoSmoothing = (1.0 - std::exp (-1.0 / (9748.380445950273 * fs / referenceRate))) / 0.00010257588085804681;
    lfoSmoothingReciprocal = 1.0 / lfoSmoothing;

    sampleRateF = (float) sampleRate;
    samplePeriodF = (float) samplePeriod;
    rateRatioF = (float) rateRatio;
    rateFactorF = (float) rateFactor;
    rateExponentF = (float) rateExponent;
    rateFactorCubedF = (float) rateFactorCubed;
    nyquistF = (float) nyquist;
    slowSmoothingF = (float) slowSmoothing;
    decaySlowF = (float) decaySlow;
    decayVerySlowF = (float) decayVerySlow;
    samplesPerMillisecondF = (float) samplesPerMillisecond;
    lfoSmoothingF = (float) lfoSmoothing;
    lfoSmoothingReciprocalF = (float) lfoSmoothingReciprocal;
}
