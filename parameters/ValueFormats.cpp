/*
 * Turns a parameter's value into display text by the format code it carries; codeForKeyword maps
 * definition keywords to those codes. formatText switches on the code, reads the value as a float,
 * an integer or a normalised value as that form needs, and appends the unit. Most decimal forms go
 * through fixed, which rounds half up on the magnitude. Helpers build the signed, thousands,
 * significant-digit and time-prefix forms, and an unknown code yields empty text.
 */
#include "parameters/ValueFormats.h"

#include "parameters/Parameter.h"
#include "parameters/ParameterFormatter.h"

#include <cmath>
#include <cstdio>

namespace
{
// The decimal text of a number truncated toward zero; beyond 64-bit integers
// (absurd ranges) it falls back to general notation instead of overflowing.
juce::String truncatedText (double v)
{
    const auto t = std::trunc (v);
    // The bound stays below the largest 64-bit integer, so the cast cannot overflow; 123.9 gives
    // "123" and -5.7 gives "-5".
    if (std::fabs (t) < 9.0e18)
        return juce::String ((juce::int64) t);
    return juce::String (t);
}

juce::String signedWithDecimals (double v, int decimals)
{
    // Zero gets neither a sign nor decimals: "0", not "+0.00".
    if (v == 0.0)
        return "0";
    const auto number = ValueFormats::fixed (v, decimals);
    // Only positive values get an explicit plus; negatives already carry a minus from fixed, so
    // 1.25 to one decimal gives "+1.3".
    return v > 0.0 ? "+" + number : number;
}

// K = (I / 10, integer division) x 0.01: the value in thousands, cut to
// hundredths; written with decimals only when it has a fractional part.
juce::String thousandsOf (int intValue, int decimals)
{
    // With I = 12345 the division gives 1234, so K is 12.34, and one decimal shows "12.3"; a whole
    // K such as 1 is written by plain.
    const auto k = (double) (intValue / 10) * 0.01;
    if (k != std::floor (k))
        return ValueFormats::fixed (k, decimals);
    return ValueFormats::plain (k);
}

juce::String significantPlaces (double v, int code)
{
    // Infinity and NaN have no digits to cut, so they go straight to juce::String.
    if (! std::isfinite (v))
        return juce::String (v);
    // Negative values: the positive rule behind a minus sign.
    if (v < 0.0)
        return "-" + significantPlaces (-v, code);

    const auto decimals = code == ValueFormats::significantPlaces2 ? 2 : (code == ValueFormats::significantPlaces3 ? 3 : 4);
    const auto s = ValueFormats::fixed (v, decimals);
    // d is the number of digits before the point, and it picks the case below.
    const auto d = s.indexOfChar ('.');

    // 100000 and above: whole thousands, cut like the other digits.
    if (d >= 6)
        return truncatedText (v / 1000.0) + "k";

    switch (code)
    {
        case ValueFormats::significantPlaces2:
            // Two figures are cut from the rounded text: 3.14159 shows "3.1", 42.5 shows "42",
            // 1234.5 shows "1.2k" and 12345 shows "12.3k". Rounding can add a digit first: 9.996
            // becomes "10.00", so d is 2 and it shows "10".
            switch (d)
            {
                case 1: return s.substring (0, 3);
                case 2: return s.substring (0, 2);
                case 3: return s.substring (0, 3);
                case 4: return s.substring (0, 1) + "." + s.substring (1, 2) + "k";
                case 5: return s.substring (0, 2) + "." + s.substring (2, 3) + "k";
                default: break;
            }
            break;
        case ValueFormats::significantPlaces3:
            // Three figures: 3.14159 becomes "3.142" and then "3.14"; 42.123 shows "42.1", 1234.5
            // shows "1.23k" and 12345.6 shows "12.3k".
            switch (d)
            {
                case 1:
                case 2: return s.substring (0, 4);
                case 3: return s.substring (0, 3);
                case 4: return s.substring (0, 1) + "." + s.substring (1, 3) + "k";
                case 5: return s.substring (0, 2) + "." + s.substring (2, 3) + "k";
                default: break;
            }
            break;
        default:
            // Four figures from four decimals: 3.14159 becomes "3.1416" and then "3.141"; 123.4567
            // shows "123.4", 1234.5 shows "1234" and 12345.6 shows "12.34k".
            switch (d)
            {
                case 1:
                case 2:
                case 3: return s.substring (0, 5);
                case 4: return s.substring (0, 4);
                case 5: return s.substring (0, 2) + "." + s.substring (2, 4) + "k";
                default: break;
            }
            break;
    }
    return s;
}

juce::String engineeringTime (double seconds, bool shortPrefixes)
{
    // t counts tenths of a nanosecond, so each branch boundary is a power of ten. For example
    // 0.0025 s gives t = 2.5e7, which lands in the milli branch with x = 2.5.
    const auto t = seconds * 1.0e10;
    double x = 0.0;
    juce::String prefix;

    if (t < 1.0e4)
    {
        // 5e-7 s gives t = 5000 and x = 500, shown as "500 n" in the short form.
        x = t * 0.1;
        prefix = shortPrefixes ? " n" : " nano ";
    }
    else if (t < 1.0e7)
    {
        x = t * 1.0e-4;
        prefix = shortPrefixes ? juce::String (" ") + juce::String::charToString ((juce::juce_wchar) 0xb5) : " micro ";
    }
    else if (t < 1.0e10)
    {
        x = t * 1.0e-7;
        prefix = shortPrefixes ? " m" : " milli ";
    }
    else
    {
        // 1000 seconds and more stay in seconds.
        x = t * 1.0e-10;
        prefix = " ";
    }

    juce::String number;
    // Fewer decimals as the number grows: 2.5 shows "2.50", 25 shows "25.0" and 250 shows "250".
    if (x > 100.0)
        number = truncatedText (x);
    else if (x > 10.0)
        number = ValueFormats::fixed (x, 1);
    else
        number = ValueFormats::fixed (x, 2);
    return number + prefix;
}
} // namespace

int ValueFormats::codeForKeyword (const juce::String& keyword)
{
    struct Entry
    {
        const char* keyword;
        int code;
    };
    // Tested in this order; matching is exact and case-sensitive.
    static constexpr Entry table[] = {
        { "integer", integer },
        { "crossfade", crossfade },
        { "decimal_nosign.1", decimalNoSign1 },
        { "decimal_nosign.2", decimalNoSign2 },
        { "decimal", decimal },
        { "decimal.1", decimal1 },
        { "decimal.2", decimal2 },
        { "decimal.3", decimal3 },
        { "decimal.1-inf", decimal1Inf },
        { "decimalKilo.1", decimalKilo1 },
        { "decimalKilo.2", decimalKilo2 },
        { "decimalOrKilo", decimalOrKilo },
        { "decimalOrKilo.1", decimalOrKilo1 },
        { "decimalOrKilo.2", decimalOrKilo2 },
        { "significantPlaces.2", significantPlaces2 },
        { "significantPlaces.3", significantPlaces3 },
        { "significantPlaces.4", significantPlaces4 },
        { "nanosMillis", nanosMillis },
        { "nanosMillisShort", nanosMillisShort },
    };
    // Unknown or differently cased keywords fall through to none.
    for (const auto& entry : table)
        if (keyword == entry.keyword)
            return entry.code;
    return none;
}

int ValueFormats::decimalPlacesFor (int code) noexcept
{
    switch (code)
    {
        case decimalNoSign1: return 1;
        case decimalNoSign2: return 2;
        case decimal: return 0;
        case decimal1: return 1;
        case decimal2: return 2;
        case decimal3: return 3;
        // Every other code, the significant-place forms included, reports no decimals.
        default: return 0;
    }
}

juce::String ValueFormats::fixed (double value, int decimals)
{
    // snprintf's digit path is not used for infinity or NaN.
    if (! std::isfinite (value))
        return juce::String (value, decimals);

    // The exact decimal expansion of the binary value, then rounded half up on
    // the magnitude: a tie such as 0.25 to one decimal gives 0.3 on every
    // platform, whatever the C library's own tie rule.
    char buffer[400];
    const auto magnitude = std::fabs (value);
    // Thirty extra digits make the digit after the cut come from the exact expansion rather than
    // from the C library's own rounding. The sign is put back at the end.
    const auto length = std::snprintf (buffer, sizeof (buffer), "%.*f", decimals + 30, magnitude);
    // An error, or output too long for the buffer, falls back to juce::String's own rounding.
    if (length <= 0 || length >= (int) sizeof (buffer))
        return juce::String (value, decimals);

    std::string digits (buffer, (size_t) length);
    const auto point = digits.find ('.');
    const auto cut = point + 1 + (size_t) decimals;
    // Only the first dropped digit decides, on the magnitude, so -0.25 to one decimal gives
    // "-0.3".
    const bool roundUp = digits[cut] >= '5';
    digits.resize (cut);

    if (roundUp)
    {
        // The carry moves leftward past the point: 9.96 to one decimal is cut to "9.9" and carried
        // to "10.0".
        auto i = (int) digits.size() - 1;
        for (; i >= 0; --i)
        {
            if (digits[(size_t) i] == '.')
                continue;
            if (digits[(size_t) i] == '9')
            {
                digits[(size_t) i] = '0';
                continue;
            }
            ++digits[(size_t) i];
            break;
        }
        // Every digit was a 9: 99.96 is cut to "99.9", carries to "00.0" and becomes "100.0".
        if (i < 0)
            digits.insert (digits.begin(), '1');
    }

    return (value < 0.0 ? "-" : "") + juce::String (digits);
}

juce::String ValueFormats::plain (double value)
{
    return juce::String (value);
}

juce::String ValueFormats::formatText (const Parameter& parameter)
{
    const auto code = parameter.getFormat();
    const auto& unit = parameter.getUnit();

    switch (code)
    {
        case none:
            // A formatter's text is used as it is; no unit is appended.
            if (auto* formatter = parameter.getFormatter())
                return formatter->formatValue (parameter);
            return parameter.getValueText() + unit;

        case integer:
            return juce::String (parameter.getIntValue()) + unit;

        case decimalNoSign1:
            return fixed (parameter.getValue(), 1) + unit;

        case decimalNoSign2:
            return fixed (parameter.getValue(), 2) + unit;

        case decimal:
        {
            const auto v = parameter.getValue();
            const auto i = juce::String (parameter.getIntValue());
            // The sign comes from the float, but the digits come from the integer reading.
            return (v == 0.0f ? juce::String ("0") : (v > 0.0f ? "+" + i : i)) + unit;
        }

        case decimal1:
        case decimal2:
        case decimal3:
            // The number of decimals is the code's offset from decimal.
            return signedWithDecimals (parameter.getValue(), code - decimal) + unit;

        case decimal1Inf:
        {
            // Values at the very bottom of the normalised range show "-inf." with no unit.
            if (parameter.getNormalisedValue() < 1.0e-8f)
                return "-inf.";
            // Cut (not rounded) to tenths: 2.99 shows +2.9.
            const auto w = std::trunc ((double) parameter.getValue() * 10.0) * 0.1;
            return signedWithDecimals (w, 1) + unit;
        }

        case decimalKilo1:
        case decimalKilo2:
            // Unlike the decimalOrKilo forms, no "k" is appended here.
            return thousandsOf (parameter.getIntValue(), code == decimalKilo1 ? 1 : 2) + unit;

        case decimalOrKilo:
        {
            const auto v = (double) parameter.getValue();
            // 2500 shows "2.5k", while 999.9 is cut to "999".
            if (v >= 1000.0)
                return plain (v * 0.001) + "k" + unit;
            return truncatedText (v) + unit;
        }

        case decimalOrKilo1:
        case decimalOrKilo2:
        {
            const auto i = parameter.getIntValue();
            // 1500 gives K = 1.5, shown as "1.5k"; 2000 shows "2k".
            if (i < 1000)
                return juce::String (i) + unit;
            return thousandsOf (i, code == decimalOrKilo1 ? 1 : 2) + "k" + unit;
        }

        case significantPlaces2:
        case significantPlaces3:
        case significantPlaces4:
            return significantPlaces (parameter.getValue(), code) + unit;

        case crossfade:
        {
            // Cut to a whole percent: 0.257 gives p = 25 and shows "75/25".
            const auto p = (int) (parameter.getNormalisedValue() * 100.0f);
            return juce::String (100 - p) + "/" + juce::String (p) + unit;
        }

        case nanosMillis:
            return engineeringTime (parameter.getValue(), false) + unit;

        case nanosMillisShort:
            return engineeringTime (parameter.getValue(), true) + unit;

        default:
            return {};
    }
}
