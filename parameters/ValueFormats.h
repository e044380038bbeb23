#pragma once

#include <juce_core/juce_core.h>

class Parameter;

/** The value-text format codes a parameter can carry, and their rendering.

    The codes are stored in the parameter (Parameter::getFormat) and come from
    the definition's format keywords. The texts are what hosts and users see,
    so every rule here is fixed to the character. */
struct ValueFormats
{
    enum Code : int
    {
        none = 0,
        integer = 1,
        decimalNoSign1 = 2,
        decimalNoSign2 = 3,
        decimal = 4,
        decimal1 = 5,
        decimal2 = 6,
        decimal3 = 7,
        decimal1Inf = 8,
        decimalKilo1 = 9,
        decimalKilo2 = 10,
        decimalOrKilo = 11,
        decimalOrKilo1 = 12,
        decimalOrKilo2 = 13,
        significantPlaces2 = 14,
        significantPlaces3 = 15,
        significantPlaces4 = 16,
        crossfade = 17,
        nanosMillis = 18,
        nanosMillisShort = 19
    };

    /** The code of a definition keyword (matched case-sensitively); 0 when unknown. */
    static int codeForKeyword (const juce::String& keyword);

    /** Decimals a numeric display shows for a code: 1, 2, 0, 1, 2, 3 for codes 2..7, else 0. */
    static int decimalPlacesFor (int code) noexcept;

    /** The display text of a parameter by its format code, formatter or plain text + unit. */
    static juce::String formatText (const Parameter& parameter);

    /** Number renderings shared with product formatters. */
    /** Fixed N decimals (N 1..4), "-" before negatives. */
    static juce::String fixed (double value, int decimals);
    /** General notation, at most six significant digits, no trailing zeros. */
    static juce::String plain (double value);
};
