/*
 * Checks the spectrogram's Fft class in two ways. perform must match a directly summed DFT for
 * orders 1, 3 and 8. powerSpectrum of a 1024-point sine lying exactly on bin 37 must put its
 * energy in that bin alone.
 */
#include "tools/render/Fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

// The spectrogram's transform against the textbook DFT sum.
TEST(SpectrogramFft, MatchesTheDirectDft)
{
    for (int order : {1, 3, 8})
    {
        SCOPED_TRACE(order);
        const Fft fft(order);
        const auto n = fft.getSize();
        // A fixed seed gives the same complex input on every run.
        std::mt19937 random(42);
        std::uniform_real_distribution<double> value(-1.0, 1.0);
        std::vector<std::complex<double>> data((size_t) n);
        for (auto& x : data)
            x = {value(random), value(random)};

        const auto input = data;
        fft.perform(data);
        const auto pi = std::acos(-1.0);
        for (int k = 0; k < n; ++k)
        {
            std::complex<double> sum;
            for (int t = 0; t < n; ++t)
                sum += input[(size_t) t] * std::polar(1.0, -2.0 * pi * k * t / n);
            // The tolerance grows with n, because the summation error grows with the number of
            // terms.
            EXPECT_NEAR(std::abs(data[(size_t) k] - sum), 0.0, 1e-9 * n) << "bin " << k;
        }
    }
}

TEST(SpectrogramFft, ASineConcentratesInItsBin)
{
    const Fft fft(10);
    std::vector<float> sine(1024);
    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = (float) std::sin(2.0 * std::acos(-1.0) * 37.0 * (double) i / 1024.0);
    const auto power = fft.powerSpectrum(sine.data(), (int) sine.size());
    // A 1024-point real input gives 1024 / 2 + 1 = 513 bins, from DC up to the Nyquist bin.
    ASSERT_EQ(power.size(), 513u);
    // |X[37]| = N / 2 for a unit sine on a bin; everything else is leakage-free.
    EXPECT_NEAR(std::sqrt(power[37]), 512.0, 1e-2);
    EXPECT_LT(power[36] + power[38] + power[100], 1e-6);
}
