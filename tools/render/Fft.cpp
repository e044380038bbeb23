/*
 * Builds a bit-reversal table and twiddle factors once, then each transform permutes the data and
 * runs in-place radix-2 butterflies. powerSpectrum copies real samples into a complex buffer,
 * transforms it and returns the squared magnitudes of the lower half of the spectrum.
 */
#include "tools/render/Fft.h"

#include <cassert>
#include <cmath>

Fft::Fft(int order) : size(1 << order)
{
    assert(order >= 1 && order <= 20);
    bitReversed.resize((size_t) size);
    for (int i = 0; i < size; ++i)
    {
        int r = 0;
        for (int b = 0; b < order; ++b)
            r |= ((i >> b) & 1) << (order - 1 - b);
        bitReversed[(size_t) i] = r;
    }
    twiddles.resize((size_t) size / 2);
    const auto pi = std::acos(-1.0);
    for (int k = 0; k < size / 2; ++k)
        twiddles[(size_t) k] = std::polar(1.0, -2.0 * pi * k / size);
}

void Fft::perform(std::vector<std::complex<double>>& data) const
{
    assert((int) data.size() == size);
    // Swapping only when i is below its partner exchanges each pair once; a second swap would undo
    // the first.
    for (int i = 0; i < size; ++i)
        if (i < bitReversed[(size_t) i])
            std::swap(data[(size_t) i], data[(size_t) bitReversed[(size_t) i]]);

    // Butterflies of growing span; twiddle stride halves as the span doubles.
    for (int span = 2; span <= size; span *= 2)
    {
        const auto half = span / 2;
        const auto stride = size / span;
        for (int start = 0; start < size; start += span)
            for (int k = 0; k < half; ++k)
            {
                auto& a = data[(size_t) (start + k)];
                auto& b = data[(size_t) (start + k + half)];
                // With size 8 and span 4 the stride is 2, so k = 0 and 1 use twiddles 0 and 2, the
                // span-4 roots of unity.
                const auto t = twiddles[(size_t) (k * stride)] * b;
                b = a - t;
                a += t;
            }
    }
}

std::vector<double> Fft::powerSpectrum(const float* samples, int numSamples) const
{
    std::vector<std::complex<double>> data((size_t) size);
    // Samples beyond `size` are ignored; missing ones stay zero.
    for (int i = 0; i < size && i < numSamples; ++i)
        data[(size_t) i] = samples[i];
    perform(data);
    // A real signal's upper bins mirror the lower ones, so bins 0 to size/2 hold all the
    // information.
    std::vector<double> power((size_t) size / 2 + 1);
    for (size_t k = 0; k < power.size(); ++k)
        power[k] = std::norm(data[k]);
    return power;
}
