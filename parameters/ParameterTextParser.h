#pragma once

#include <juce_core/juce_core.h>

class Parameter;

/** Reads a value a user typed into a host's parameter field: the forms the
    parameter's display text takes (its number with or without the unit, an
    item name, "On"/"Off"), case-insensitive and with any spacing.

    Hosts on Linux ask for this whenever a value is typed; a text that means
    nothing for the parameter must leave it where it is. */
namespace ParameterTextParser
{
/** The first number in a text (sign, digits, one decimal point), if any. */
bool readNumber (const juce::String& text, double& number);

/** The normalised value a typed text stands for; false when the text means
    nothing for this parameter. Never changes the parameter. */
bool normalisedValueForText (const Parameter& parameter, const juce::String& text, float& normalised);
} // namespace ParameterTextParser
