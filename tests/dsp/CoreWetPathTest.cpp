#include "CoreTestRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace mirelund::test;
constexpr double voltageBase = 0.6610000133514404;

struct ImpulseResponse
{
    double centroid = 0.0; // samples after the impulse, weighted by the response
    double sum = 0.0;
    double strayPeak = 0.0; // largest output further than 40 samples from the centroid
};

// A smooth pulse (a 48-sample Hann window, centred on sample 24) rather
// than a single-sample impulse, so that even a line ticking only every few
// samples samples it densely enough for its centroid to be exact.
constexpr int pulseLength = 48;
constexpr double pulseCentre = 24.0;

ImpulseResponse measurePulse (CoreRig& rig, size_t length)
{
    std::vector<float> left (length, 0.0f), right (length, 0.0f);
    double inputSum = 0.0;
    for (int i = 0; i <= pulseLength; ++i)
    {
        left[(size_t) i] = right[(size_t) i] = 0.02f * (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / pulseLength));
        inputSum += left[(size_t) i];
    }
    rig.processStereo (left, right, 64);

    ImpulseResponse response;
    double weighted = 0.0;
    for (size_t i = 0; i < length; ++i)
    {
        weighted += (double) i * left[i];
        response.sum += left[i];
    }
    const double centre = weighted / response.sum;
    for (size_t i = 0; i < length; ++i)
        if (std::abs ((double) i - centre) > pulseLength / 2 + 40)
            response.strayPeak = std::max (response.strayPeak, (double) std::abs (left[i]));
    response.centroid = centre - pulseCentre;
    response.sum /= inputSum;
    return response;
}

/** The wet path's latency beyond the bucket delay: the input is read
    14·fs/44100 − 4 samples behind the newest sample (further for windows
    that would reach past it), a band-limited step is centred 3 samples after
    its tick and the wet output runs 2 samples behind the feedback. A value
    reaches the output stages − 1 ticks after it was sampled (the read follows
    the write in the same tick) and is then held for one tick: −Δ/2 in all. */
double fixedLatency (const CoreRig& rig, int quality, double tickPeriod)
{
    const int taps = 4 << quality;
    const int causalShift = std::max (0, taps / 2 - 9 - rig.core->getBbdLine (0).getTickBase());
    const double readLag = 14.0 * rig.context.rateRatio - 4.0 + causalShift;
    return readLag + 3.0 + 2.0 - tickPeriod / 2.0;
}

struct DelayCase
{
    float offset, range;
    int quality, lengthItem;
    double rate;
};

class WetPathDelay : public ::testing::TestWithParam<DelayCase> {};

// An impulse arrives 512 / (clock · range) seconds plus the fixed latency
// later, whatever "BBD Length" is.
TEST_P (WetPathDelay, ImpulseArrivesAfterTheBucketDelay)
{
    const auto c = GetParam();
    CoreRig rig (c.rate);
    rig.set (P::processingQuality, (float) c.quality);
    rig.set (P::bbdLength, (float) c.lengthItem);
    rig.setPlainWet (c.offset, c.range);

    const double clock = MirelundCore::voltageToClock (1, c.offset * 16.0 + voltageBase);
    const double range = c.range * 5.0 + 1.0;
    const double delaySamples = 512.0 / (clock * range) * c.rate;
    const double tickPeriod = delaySamples / (16 << c.lengthItem);

    const auto response = measurePulse (rig, (size_t) (delaySamples + 400));
    // Nothing arrives anywhere else (e.g. an echo of stale history samples).
    EXPECT_LT (response.strayPeak, 1.0e-6);
    // "Draft" loses up to 12 % between input samples; the others pass the pulse whole.
    EXPECT_NEAR (response.sum, 1.0, c.quality == 0 ? 0.1 : 0.01);
    EXPECT_NEAR (response.centroid, delaySamples + fixedLatency (rig, c.quality, tickPeriod), 0.1)
        << "delay " << delaySamples << " tick period " << tickPeriod;
}

INSTANTIATE_TEST_SUITE_P (VoltagesRangesLengths, WetPathDelay,
                          ::testing::Values (DelayCase { 0.0f, 0.0f, 1, 5, 44100.0 },    // 33 samples
                                             DelayCase { 0.0f, 1.0f, 2, 5, 44100.0 },    // 5.6 samples
                                             DelayCase { 0.3f, 0.2f, 0, 5, 44100.0 },
                                             DelayCase { 0.7f, 0.6f, 3, 5, 44100.0 },
                                             DelayCase { 1.0f, 0.0f, 1, 5, 44100.0 },    // the longest delay, 30 ms
                                             DelayCase { 0.0f, 0.0f, 1, 0, 44100.0 },    // 16 buckets: same delay
                                             DelayCase { 0.3f, 0.2f, 3, 2, 44100.0 },
                                             DelayCase { 0.5f, 0.5f, 1, 5, 96000.0 },
                                             DelayCase { 0.5f, 0.5f, 2, 3, 48000.0 }));

TEST (WetPath, ChangingBbdLengthEmptiesTheLine)
{
    CoreRig rig;
    rig.setPlainWet (0.5f, 0.0f);
    const double delaySamples = 512.0 / MirelundCore::voltageToClock (1, 0.5 * 16.0 + voltageBase) * 44100.0;

    std::vector<float> left (4000, 0.3f), right (4000, 0.3f);
    rig.processStereo (left, right);
    ASSERT_NEAR (left.back(), 0.3f, 1.0e-3f);

    rig.set (P::bbdLength, 3.0f);
    EXPECT_EQ (rig.core->getBbdLine (0).getTickPhase(), 0.0);
    EXPECT_EQ (rig.core->getBbdLine (1).getTickPhase(), 0.0);
    EXPECT_EQ (rig.core->getBbdLine (0).getStages(), 128);
    std::vector<float> after (4000, 0.3f), afterRight (4000, 0.3f);
    rig.processStereo (after, afterRight);

    // Silence until the new line has filled (one delay time, plus the fixed latency) ...
    for (size_t i = 12; i < (size_t) delaySamples; ++i)
        ASSERT_NEAR (after[i], 0.0f, 1.0e-3f) << i;
    // ... then the input again.
    EXPECT_NEAR (after[(size_t) delaySamples + 40], 0.3f, 1.0e-3f);
}

/** Amplitude of frequency f in a Hann-windowed block (Goertzel, normalised to a sine's peak). */
double amplitudeAt (const std::vector<float>& signal, size_t start, size_t length, double f, double rate)
{
    const double w = juce::MathConstants<double>::twoPi * f / rate;
    double re = 0.0, im = 0.0, windowSum = 0.0;
    for (size_t i = 0; i < length; ++i)
    {
        const double window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * (double) i / (double) length);
        const double value = signal[start + i] * window;
        re += value * std::cos (w * (double) i);
        im -= value * std::sin (w * (double) i);
        windowSum += window;
    }
    return 2.0 * std::sqrt (re * re + im * im) / windowSum;
}

double toDb (double ratio) { return 20.0 * std::log10 (ratio); }

double fold (double f, double rate)
{
    f = std::fmod (f, rate);
    return f > rate / 2.0 ? rate - f : f;
}

// A 5 kHz sine through 16 buckets clocked at about 30 kHz: every image of
// the line's own sampling lies above the host Nyquist frequency. Held steps
// that were not band-limited would fold the first images back to 19.1 kHz
// and 9.1 kHz at about -14 dB; the step table suppresses them.
TEST (WetPath, SamplingImagesStayBandLimited)
{
    const double rate = 44100.0;
    CoreRig rig (rate);
    rig.set (P::processingQuality, 3.0f);
    rig.set (P::bbdLength, 0.0f);
    const float rangeValue = (float) ((30000.0 * 32.0 / MirelundCore::voltageToClock (1, voltageBase) - 1.0) / 5.0);
    rig.setPlainWet (0.0f, rangeValue);
    const double tickRate = MirelundCore::voltageToClock (1, voltageBase) * (rangeValue * 5.0 + 1.0) / 32.0;
    ASSERT_NEAR (tickRate, 30000.0, 5.0);

    const double f0 = 5000.0;
    const size_t length = 32768;
    std::vector<float> left (length), right (length);
    for (size_t i = 0; i < length; ++i)
        left[i] = right[i] = 0.25f * (float) std::sin (juce::MathConstants<double>::twoPi * f0 * (double) i / rate);
    rig.processStereo (left, right);

    const size_t start = 8192, window = 16384;
    const double fundamental = amplitudeAt (left, start, window, f0, rate);
    ASSERT_NEAR (fundamental, 0.25, 0.05);

    struct Image
    {
        double frequency;
        double limitDb;
    };
    // Measured here: the image at 25 kHz, in the step's transition band,
    // folds back at -24.0 dB (10 dB below unfiltered held steps); the one at
    // 35 kHz at -54.3 dB; the second pair (55, 65 kHz) below -125 dB.
    const Image images[] = { { tickRate - f0, -22.0 }, { tickRate + f0, -51.0 },
                             { 2.0 * tickRate - f0, -110.0 }, { 2.0 * tickRate + f0, -110.0 } };
    for (const auto& image : images)
    {
        const double alias = fold (image.frequency, rate);
        const double level = toDb (amplitudeAt (left, start, window, alias, rate) / fundamental);
        std::cout << "image " << image.frequency << " Hz folds to " << alias << " Hz at " << level << " dB\n";
        EXPECT_LT (level, image.limitDb) << image.frequency;
    }
}
} // namespace
