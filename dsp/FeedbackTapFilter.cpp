#include "dsp/FeedbackTapFilter.h"

#include <cmath>

namespace
{
FeedbackTapFilter::Coefficients designRow (int row)
{
    // Bilinear-transform Butterworth (k = √2) with g = tan(π·fc/fs), in the
    // trapezoidal state-variable form (Zavalishin, "The Art of VA Filter Design", 3.10).
    const double cutoff = (double) row / (2.0 * FeedbackTapFilter::numRows);
    const double g = std::tan (juce::MathConstants<double>::pi * cutoff);
    const double k = juce::MathConstants<double>::sqrt2;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    return { (float) a1, (float) a2, (float) (g * a2) };
}
} // namespace

const FeedbackTapFilter::Table& FeedbackTapFilter::getTable() noexcept
{
    static const Table table = []
    {
        Table rows {};
        for (int row = 0; row < numRows; ++row)
            rows[(size_t) row] = designRow (row);
        return rows;
    }();
    return table;
}
