#pragma once

#include <juce_core/juce_core.h>

class Parameter;

/** Produces the display text of a parameter that has no format code.

    Formatters are not owned by the parameters that point to them; the
    product's parameter manager is the usual formatter and outlives them. */
class ParameterFormatter
{
public:
    virtual ~ParameterFormatter() = default;

    /** The display text for the parameter's current value. Called from any
        thread that needs a text (host text queries run on host threads). */
    virtual juce::String formatValue (const Parameter& parameter) const = 0;

    /** The normalised value for a text typed in the display's form (number
        with or without its unit); false when the text means nothing here.
        Must not change the parameter. */
    virtual bool parseText (const Parameter& parameter, const juce::String& text, float& normalised) const
    {
        juce::ignoreUnused (parameter, text, normalised);
        return false;
    }
};
