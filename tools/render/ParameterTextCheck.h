#pragma once

#include "parameters/Parameter.h"

/** The command line's stricter reading of a plain value text.

    Parameter::setValueFromText accepts anything (an unknown text reads as the
    number 0), which is right for tolerant preset loading but turns a typo on
    the command line into a silently different render. This check accepts
    exactly what the parameter's kind can represent and explains the rest. */
struct ParameterTextCheck
{
    juce::String canonicalText; // the text to hand to setValueFromText
    juce::String error;         // empty when accepted

    /** Checks `text` for `parameter` by its kind: an enumeration item (letter
        case ignored), a switch word, a whole number or a number within the
        parameter's range, a note name; text parameters take anything. */
    static ParameterTextCheck check(const Parameter& parameter, const juce::String& text);

    /** What the parameter accepts, for --list-params and error messages,
        e.g. "0 to 1", "Off|Triplet|Dotted|Full", "On|Off". */
    static juce::String describeAccepted(const Parameter& parameter);
};
