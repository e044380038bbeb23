#pragma once

#include <juce_core/juce_core.h>

/** The time constants the audio code derives from one sample rate.

    Every smoothing, decay and rate-scaled constant of the engine is tuned at
    44100 Hz; `rateFactor` and the fields built from it rescale them so the
    audible time constants stay the same at every rate. Fields come as double
    and, where the per-sample code runs in single precision, as a float copy
    with the suffix F.
*/
class SampleRateContext
{
public:
    /** Starts at the reference rate of 44100 Hz. */
    SampleRateContext();

    /** Recomputes every field when fs differs from the stored rate.
        Returns true when it did (the caller then resets rate-dependent state). */
    bool setSampleRate (double fs);

    /** Recomputes every field unconditionally for fs. */
    void initialise (double fs);

    static constexpr double referenceRate = 44100.0;

    double sampleRate = 0.0;
    float sampleRateF = 0.0f;
    double samplePeriod = 0.0;
    float samplePeriodF = 0.0f;
    double halfSamplePeriod = 0.0;
    double rateRatio = 0.0;
    float rateRatioF = 0.0f;
    /** 2·(1 − 2^(−44100/fs)): exactly 1 at 44100 Hz, smaller at higher rates. */
    double rateFactor = 0.0;
    float rateFactorF = 0.0f;
    double inverseRateRatio = 0.0;
    double rateExponent = 0.0;
    float rateExponentF = 0.0f;
    double rateFactorCubed = 0.0;
    float rateFactorCubedF = 0.0f;
    double nyquist = 0.0;
    float nyquistF = 0.0f;
    double slowSmoothing = 0.0;
    float slowSmoothingF = 0.0f;
    float fastSmoothing = 0.0f;
    double decaySlow = 0.0;
    float decaySlowF = 0.0f;
    double decayVerySlow = 0.0;
    float decayVerySlowF = 0.0f;
    float smallStep = 0.0f;
    double samplesPerMillisecond = 0.0;
    float samplesPerMillisecondF = 0.0f;
    /** Per-sample weight of the LFO's output smoother (≈ 44100/fs). */
    double lfoSmoothing = 0.0;
    float lfoSmoothingF = 0.0f;
    double lfoSmoothingReciprocal = 0.0;
    float lfoSmoothingReciprocalF = 0.0f;

private:
    void compute (double fs);

    JUCE_LEAK_DETECTOR (SampleRateContext)
};
