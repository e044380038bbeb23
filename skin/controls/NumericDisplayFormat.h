#pragma once

#include <juce_core/juce_core.h>

/** The digit layout of a numeric display: how many integer digits and
    decimals it shows, the digit mask drawn behind the value (the unlit
    segments) and the value text with blanked leading zeros. */
class NumericDisplayFormat
{
  public:
    /** Range [min(a, b), max(a, b)] with a number of decimals (negative reads as 0). */
    NumericDisplayFormat(int decimals, double a, double b);
    NumericDisplayFormat() : NumericDisplayFormat(0, 0.0, 0.0) {}

    double getMinimum() const noexcept { return minimum; }
    double getMaximum() const noexcept { return maximum; }
    int getDecimals() const noexcept { return decimals; }
    int getIntegerDigits() const noexcept { return integerDigits; }
    /** True when the range reaches below zero: the text then carries a sign column. */
    bool hasSign() const noexcept { return minimum < 0.0; }

    /** "8" per digit (plus one for the sign), "." and the decimals. */
    juce::String getDigitMask() const;
    /** The value, clamped and rounded to the decimals, as shown: sign column,
        integer digits with leading zeros blanked (the last one always shown),
        point and decimals. */
    juce::String formatValue(double value) const;
    /** Clamps into the range. */
    double clamp(double value) const noexcept;

    /** The place value (10^k) of a digit column: column 0 is the first integer
        digit; columns at or beyond the integer digits are decimals. */
    double stepOfColumn(int column) const;

    /** The decimals a "min"/"max" attribute pair implies: the larger count of
        digits after the point. */
    static int decimalsOfTexts(const juce::String& a, const juce::String& b);

  private:
    double minimum = 0.0, maximum = 0.0;
    int decimals = 0;
    int integerDigits = 1;
};
