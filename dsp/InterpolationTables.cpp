/*
 * Builds two shared, read-only tables on the first getInstance call: windowed-sinc polyphase rows
 * for each quality, and a band-limited step. Both start from a windowed sinc. The interpolation
 * table splits it into phase rows; the step table first integrates it, then splits it into 512
 * phase rows of 8 taps.
 */
#include "dsp/InterpolationTables.h"

#include <cmath>
#include <cstdint>

namespace
{
// A sinc with its cut-off at the host Nyquist frequency, sampled 1024 times
// per host sample, under a four-term Blackman-Harris window.
std::vector<float> buildInterpolationTable (int taps)
{
    const int phases = InterpolationTables::numPhases;
    const int length = phases * taps;
    // For 4 taps the length is 4096 and the centre is 2047. Indexes 0 … 4094 are symmetric about
    // the centre, and the last entry is set to zero.
    const double centre = (length - 2) / 2.0;

    std::vector<float> prototype ((size_t) length);
    for (int i = 0; i < length - 1; ++i)
    {
        // Zeros fall every `phases` entries, which is one host sample apart.
        const double x = juce::MathConstants<double>::pi * (i - centre) / phases;
        prototype[(size_t) i] = (float) (x == 0.0 ? 1.0 : std::sin (x) / x);
    }
    prototype[(size_t) length - 1] = 0.0f;

    for (int i = 0; i < length; ++i)
    {
        const double a = 2.0 * juce::MathConstants<double>::pi * i / (length - 1);
        const float window = (float) (0.35875 - 0.48829 * std::cos (a) + 0.14128 * std::cos (2.0 * a) - 0.01168 * std::cos (3.0 * a));
        prototype[(size_t) i] *= window;
    }

    // Polyphase order, reversed within a row so that tap t multiplies the
    // t-th oldest-to-newest sample of the read window.
    std::vector<float> table ((size_t) length);
    for (int row = 0; row < phases; ++row)
        for (int j = 0; j < taps; ++j)
            table[(size_t) (row * taps + taps - 1 - j)] = prototype[(size_t) (row + phases * j)];

    return table;
}
} // namespace

InterpolationTables::InterpolationTables()
{
    for (int quality = 0; quality < numQualities; ++quality)
        tables[(size_t) quality] = buildInterpolationTable (getNumTaps (quality));
}

const InterpolationTables& InterpolationTables::getInstance()
{
    static const InterpolationTables instance;
    return instance;
}

StepTable::StepTable()
{
    constexpr int length = 4096;
    std::vector<double> q ((size_t) length);

    for (int k = 0; k < length; ++k)
    {
        const int i = k - 2047;
        const double x = juce::MathConstants<double>::pi * i / 512.0;
        const double sinc = i == 0 ? 1.0 : std::sin (x) / x;
        const double a = 2.0 * juce::MathConstants<double>::pi * k / 4095.0;
        const double nuttall = 0.355768 - 0.487396 * std::cos (a) + 0.144232 * std::cos (2.0 * a) - 0.012604 * std::cos (3.0 * a);
        q[(size_t) k] = sinc * nuttall;
    }

    // Integrate: a band-limited step from -1 to (about) 0.
    double sum = 0.0;
    for (int k = 0; k < length; ++k)
    {
        sum += q[(size_t) k];
        // The windowed sinc is zero every 512 entries and sums to about 512. Dividing by 512 makes
        // the running sum climb from -1 towards 0.
        q[(size_t) k] = sum / 512.0 - 1.0;
    }

    constexpr size_t alignment = 32;
    storage.resize ((size_t) (numPhases * numTaps) + alignment / sizeof (float));
    const auto address = reinterpret_cast<uintptr_t> (storage.data());
    // Skips 0 to 7 floats to reach a 32-byte boundary. The 8 spare floats keep the shifted rows
    // inside storage.
    rows = storage.data() + ((alignment - address % alignment) % alignment) / sizeof (float);

    for (int r = 0; r < numPhases; ++r)
        for (int j = 0; j < numTaps; ++j)
            rows[(size_t) (r * numTaps + j)] = (float) -q[(size_t) (3584 + r - 512 * j)];
}

const StepTable& StepTable::getInstance()
{
    static const StepTable instance;
    return instance;
}
