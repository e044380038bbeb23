/*
 * Checks the display text a FloatParameter produces for each format code combined with a unit,
 * plus three special behaviours: the crossfade and -inf formats, and the order of precedence among
 * a format code, a custom formatter and plain text with a unit. Each FormatCase builds a fresh
 * parameter, sets its unit and format, then its value, and compares getText. The last two tests
 * call the ValueFormats helpers directly: decimal places per code, fixed rounding and plain
 * rendering.
 */
#include "ParameterTestSupport.h"

#include "parameters/EnumParameter.h"
#include "parameters/FloatParameter.h"
#include "parameters/ParameterFormatter.h"
#include "parameters/ValueFormats.h"

#include <gtest/gtest.h>

namespace
{
// The micro sign, built from its code point, so the expected short-prefix text does not depend on
// the source file's encoding.
const juce::String micro = juce::String::charToString ((juce::juce_wchar) 0xb5);

// The default range of ±1e6 keeps every listed value inside the range, so no case is clamped. Only
// code 8 sets a narrow range, because its bottom value shows as -inf.
struct FormatCase
{
    int code;
    float value;
    const char* unit;
    juce::String expected;
    float minimum = -1.0e6f;
    float maximum = 1.0e6f;
};

// Lets gtest print a failing case as its code, value and expected text rather than as raw bytes.
std::ostream& operator<< (std::ostream& out, const FormatCase& c)
{
    return out << "code " << c.code << " value " << c.value << " -> \"" << c.expected.toStdString() << "\"";
}

class FormatTexts : public ::testing::TestWithParam<FormatCase>
{
};
} // namespace

TEST_P (FormatTexts, MatchTheCharacter)
{
    const auto& c = GetParam();
    FloatParameter p (1, "p", c.minimum, c.maximum, 0.0f);
    p.setUnit (c.unit);
    // The format is set after the unit and before the value. Neither setter in this test depends
    // on the other's order.
    p.setFormat (c.code);
    p.setValue (c.value, false);
    EXPECT_EQ (p.getText(), c.expected);
}

// The cases fix the character of each code. Codes 0–7 give a plain or fixed number of decimals,
// some with a sign on positive values and none on zero. Code 8 cuts to one decimal (2.99 gives
// 2.9) and shows -inf at the range bottom. Codes 9 and 10 divide by 1000 without a suffix. Codes
// 11–16 add "k" from 1000 on, each with its own precision; 16 cuts rather than rounds. Codes 18
// and 19 pick an SI prefix written as a word or a symbol. Unknown code 42 gives an empty text.
INSTANTIATE_TEST_SUITE_P (
    ParameterFormatTexts, FormatTexts,
    ::testing::Values (
        FormatCase { 0, 0.5f, "%", "0.5%" },
        FormatCase { 1, -7.9f, " st", "-7 st" },
        FormatCase { 2, 3.04f, "", "3.0" },
        FormatCase { 2, 0.25f, "", "0.3" }, // a tie rounds half up
        FormatCase { 3, -2.004f, "dB", "-2.00dB" },
        FormatCase { 3, 0.125f, "", "0.13" },
        FormatCase { 4, 0.4f, "dB", "+0dB" },
        FormatCase { 4, -2.5f, "dB", "-2dB" },
        FormatCase { 4, 0.0f, "dB", "0dB" },
        FormatCase { 5, 3.04f, "", "+3.0" },
        FormatCase { 5, -3.06f, "", "-3.1" },
        FormatCase { 5, 0.0f, " dB", "0 dB" },
        FormatCase { 6, 1.005f, "", "+1.00" },
        FormatCase { 7, -0.1234f, "s", "-0.123s" },
        FormatCase { 8, 2.99f, "dB", "+2.9dB", -10.0f, 10.0f },
        FormatCase { 8, -2.99f, "dB", "-2.9dB", -10.0f, 10.0f },
        FormatCase { 8, 0.05f, "dB", "0dB", -10.0f, 10.0f },
        FormatCase { 8, -10.0f, "dB", "-inf.", -10.0f, 10.0f },
        FormatCase { 9, 12345.0f, "Hz", "12.3Hz" },
        FormatCase { 9, 12000.0f, "Hz", "12Hz" },
        FormatCase { 10, 12345.0f, "", "12.34" },
        FormatCase { 10, 12349.0f, "", "12.34" },
        FormatCase { 11, 999.9f, "Hz", "999Hz" },
        FormatCase { 11, 1500.0f, "Hz", "1.5kHz" },
        FormatCase { 11, 1234.5f, "", "1.2345k" },
        FormatCase { 12, 999.0f, "", "999" },
        FormatCase { 12, 1500.0f, "Hz", "1.5kHz" },
        FormatCase { 12, 2000.0f, "", "2k" },
        FormatCase { 12, 12345.0f, "", "12.3k" },
        FormatCase { 13, 12345.0f, "", "12.34k" },
        FormatCase { 14, 3.14159f, "", "3.1" },
        FormatCase { 14, 12.345f, "", "12" },
        FormatCase { 14, 999.99f, "", "999" },
        FormatCase { 14, 1234.56f, "", "1.2k" },
        FormatCase { 14, 12345.0f, "Hz", "12.3kHz" },
        FormatCase { 14, 123456.0f, "", "123k" },
        FormatCase { 14, -3.14159f, "", "-3.1" },
        FormatCase { 15, 1.23456f, "", "1.23" },
        FormatCase { 15, 12.3456f, "", "12.3" },
        FormatCase { 15, 123.456f, "", "123" },
        FormatCase { 15, 1234.5f, "", "1.23k" },
        FormatCase { 15, 12345.6f, "", "12.3k" },
        FormatCase { 16, 1.23456f, "", "1.234" }, // cut, not rounded
        FormatCase { 16, 12.3456f, "", "12.34" },
        FormatCase { 16, 123.456f, "", "123.4" },
        FormatCase { 16, 1234.5f, "", "1234" },
        FormatCase { 16, 12345.6f, "", "12.34k" },
        FormatCase { 18, 0.0025f, "s", "2.50 milli s" },
        FormatCase { 19, 0.0025f, "s", "2.50 ms" },
        FormatCase { 18, 5.0e-9f, "s", "5.00 nano s" },
        FormatCase { 19, 5.0e-9f, "s", "5.00 ns" },
        FormatCase { 18, 0.000015f, "s", "15.0 micro s" },
        FormatCase { 19, 0.000005f, "s", "5.00 " + micro + "s" },
        FormatCase { 19, 0.5f, "s", "500 ms" },
        FormatCase { 18, 2.5f, "s", "2.50 s" },
        FormatCase { 18, 5000.0f, "s", "5000 s" },
        FormatCase { 42, 1.0f, "s", "" }));

TEST (ValueFormats, CrossfadeUsesTheNormalisedValue)
{
    // With range 0 to 1 the value and its normalised value coincide. 0.257 shows as 75/25, so the
    // second figure is 25 and the first is 100 minus it; 1.0 shows as 0/100.
    FloatParameter p (1, "p", 0.0f, 1.0f, 0.257f);
    p.setFormat (ValueFormats::crossfade);
    p.setUnit ("%");
    EXPECT_EQ (p.getText(), "75/25%");
    p.setValue (1.0f, false);
    EXPECT_EQ (p.getText(), "0/100%");
}

TEST (ValueFormats, DecimalInfinityIgnoresTheUnitAtTheBottom)
{
    // At the range bottom only "-inf." is shown, without the " dB" unit. A value just above the
    // bottom shows a number with the unit again.
    FloatParameter p (1, "p", -60.0f, 0.0f, -60.0f);
    p.setFormat (ValueFormats::decimal1Inf);
    p.setUnit (" dB");
    EXPECT_EQ (p.getText(), "-inf.");
    p.setValue (-59.95f, false);
    EXPECT_EQ (p.getText(), "-59.9 dB");
}

TEST (ValueFormats, FormatterOrPlainTextWithoutCode)
{
    struct Fixed : ParameterFormatter
    {
        // Wraps the value text in angle brackets so its output can be told apart from the default
        // text.
        juce::String formatValue (const Parameter& p) const override { return "<" + p.getValueText() + ">"; }
    } formatter;

    // "Low" is item 1 of "Off;Low;High", which is why the integer format later shows 1.
    EnumParameter e (1, "e", "Off;Low;High", "Low");
    e.setUnit (" mode");
    EXPECT_EQ (e.getText(), "Low mode");
    e.setFormatter (&formatter);
    EXPECT_EQ (e.getText(), "<Low>"); // no unit added to a formatter's text
    // The precedence is: a format code first, then the formatter, then the plain value text with
    // the unit appended.
    e.setFormat (ValueFormats::integer);
    EXPECT_EQ (e.getText(), "1 mode"); // a format code wins over the formatter
}

TEST (ValueFormats, DecimalPlacesForDisplays)
{
    // Codes 2 and 5 give one decimal, 3 and 6 give two, 7 gives three, and every other code up to
    // 19 gives none.
    const int expected[] = { 0, 0, 1, 2, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    for (int code = 0; code < (int) std::size (expected); ++code)
        EXPECT_EQ (ValueFormats::decimalPlacesFor (code), expected[code]) << code;
}

TEST (ValueFormats, NumberRenderings)
{
    // fixed rounds the stored double half away from zero: 0.125 is exact in binary, so ±0.125 go
    // to ±0.13. A carry can add a digit, as 9.99 becomes 10.0. A small negative value keeps its
    // sign: -0.04 becomes -0.0.
    const std::tuple<double, int, const char*> fixedCases[] = {
        { 0.05, 1, "0.1" },   { 2.675, 2, "2.67" }, // 2.675 is stored below the tie
        { 0.125, 2, "0.13" }, { -0.125, 2, "-0.13" }, { 9.99, 1, "10.0" }, { 999.9999, 3, "1000.000" },
        { -0.04, 1, "-0.0" }, { 1234.5, 4, "1234.5000" },
    };
    for (const auto& [v, decimals, text] : fixedCases)
        EXPECT_EQ (ValueFormats::fixed (v, decimals), text) << v;

    // plain drops trailing zeros and switches to exponent form beyond six significant digits, as
    // 1234567 shows.
    const std::pair<double, const char*> plainCases[] = { { 1000.0, "1000" }, { 0.5, "0.5" }, { 1234567.0, "1.23457e+06" },
                                                          { 0.123, "0.123" }, { 40.0, "40" } };
    for (const auto& [v, text] : plainCases)
        EXPECT_EQ (ValueFormats::plain (v), text) << v;
}
