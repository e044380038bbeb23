/*
 * Derives a numeric display's digit layout from a range and a decimal count, then renders both the
 * unlit "8" mask and the lit value text from that layout. The constructor orders and sanitises the
 * range and counts the integer digits of the larger magnitude. getDigitMask and formatValue each
 * add a leading sign column whenever the minimum is below zero.
 */
#include "skin/controls/NumericDisplayFormat.h"

#include <algorithm>
#include <cmath>

namespace
{
// Ranges come from layouts and parameter definitions; a display never needs
// more columns than this, and the cap keeps a hostile "min"/"max" from
// producing an absurdly wide component.
constexpr int maxColumns = 16;
} // namespace

NumericDisplayFormat::NumericDisplayFormat(int decimalsToShow, double a, double b)
    : minimum(std::min(a, b)), maximum(std::max(a, b)), decimals(std::clamp(decimalsToShow, 0, maxColumns))
{
    // Infinite or NaN bounds collapse the range to 0..0, so clamping and the digit count below
    // stay defined.
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
        minimum = maximum = 0.0;

    // Width comes from the larger magnitude: for -120..45.5 the text of 120 has three characters
    // before any point, so integerDigits is 3; a 0..0 range still gets one column.
    const double largest = std::max(std::abs(minimum), std::abs(maximum));
    const juce::String text(largest);
    const int point = text.indexOfChar('.');
    integerDigits = std::clamp(point >= 0 ? point : text.length(), 1, maxColumns);
}

juce::String NumericDisplayFormat::getDigitMask() const
{
    // For -120..45.5 with 1 decimal the mask is "8888.8": three digits plus the sign column.
    juce::String mask = juce::String::repeatedString("8", integerDigits + (hasSign() ? 1 : 0));
    if (decimals > 0)
        mask << "." << juce::String::repeatedString("8", decimals);
    return mask;
}

double NumericDisplayFormat::clamp(double value) const noexcept
{
    // Non-finite input shows as the minimum rather than reaching std::clamp.
    if (!std::isfinite(value))
        return minimum;
    return std::clamp(value, minimum, maximum);
}

juce::String NumericDisplayFormat::formatValue(double value) const
{
    const double clamped = clamp(value);
    const double scale = std::pow(10.0, decimals);
    // The magnitude is rounded in units of the last decimal, e.g. -3.14159 with 2 decimals gives
    // 314.
    const double rounded = std::round(std::abs(clamped) * scale);
    // A value that rounds to zero, such as -0.001 with 2 decimals, shows no minus sign.
    const bool negative = clamped < 0.0 && rounded > 0.0;

    // Digits of the rounded magnitude, integer part then decimals.
    juce::String digits = juce::String((juce::int64) rounded);
    // Left-padded to integerDigits + decimals so the split below works: 314 with 3 integer digits
    // becomes "00314", giving "003" and "14".
    digits = juce::String::repeatedString("0", std::max(0, integerDigits + decimals - digits.length())) + digits;
    const juce::String integerPart = digits.dropLastCharacters(decimals);
    const juce::String decimalPart = digits.getLastCharacters(decimals);

    juce::String text;
    // The sign column is a space for non-negative values, so the text keeps the mask's width.
    if (hasSign())
        text << (negative ? "-" : " ");

    bool leading = true;
    for (int i = 0; i < integerPart.length(); ++i)
    {
        const auto c = integerPart[i];
        const bool isLast = i == integerPart.length() - 1;
        // Leading zeros become spaces but the last integer digit stays: "003" shows as "  3", so
        // -3.14 reads "-  3.14".
        if (leading && c == '0' && !isLast)
        {
            text << " ";
            continue;
        }
        leading = false;
        text << juce::String::charToString(c);
    }

    if (decimals > 0)
        text << "." << decimalPart;
    return text;
}

double NumericDisplayFormat::stepOfColumn(int column) const
{
    // Columns count digits only, without the sign or point: with 3 integer digits column 0 is 100,
    // column 2 is 1 and column 3 is 0.1.
    return std::pow(10.0, double(integerDigits - 1 - column));
}

int NumericDisplayFormat::decimalsOfTexts(const juce::String& a, const juce::String& b)
{
    auto decimalsOf = [](const juce::String& text)
    {
        const int point = text.indexOfChar('.');
        // "0.250" gives 3 and "12" gives 0; the texts are trimmed first so surrounding spaces are
        // not counted.
        return point < 0 ? 0 : text.length() - point - 1;
    };
    return std::max(decimalsOf(a.trim()), decimalsOf(b.trim()));
}
