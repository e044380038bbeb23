#pragma once

#include <complex>
#include <vector>

/** A radix-2 decimation-in-time FFT (Cooley-Tukey, iterative, bit-reversed
    input order) of a fixed power-of-two size, for drawing spectrograms. The
    twiddle factors and the bit-reversal table are computed once. */
class Fft
{
  public:
    /** `order` is log2 of the size; sizes 2 to 2^20. */
    explicit Fft(int order);

    int getSize() const noexcept { return size; }

    /** In-place forward transform (e^-i sign convention, no scaling). */
    void perform(std::vector<std::complex<double>>& data) const;

    /** Squared magnitudes of bins 0 .. size/2 of a real signal of `size`
        samples (zero-padded when shorter). */
    std::vector<double> powerSpectrum(const float* samples, int numSamples) const;

  private:
    int size;
    std::vector<int> bitReversed;
    std::vector<std::complex<double>> twiddles;
};
