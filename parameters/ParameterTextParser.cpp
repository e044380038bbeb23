#include "parameters/ParameterTextParser.h"

#include "parameters/BoolParameter.h"
#include "parameters/EnumParameter.h"
#include "parameters/FloatParameter.h"
#include "parameters/IntParameter.h"
#include "parameters/Parameter.h"
#include "parameters/ParameterFormatter.h"

namespace
{
// Beyond this many steps an item search is no longer a name lookup.
constexpr int maximumNamedSteps = 1024;

juce::String squeezed (const juce::String& text)
{
    return text.removeCharacters (" \t").toLowerCase();
}

/** A discrete parameter's step whose display or value text is the typed text. */
bool findNamedStep (const Parameter& parameter, const juce::String& typed, float& normalised)
{
    int steps = 0;
    if (dynamic_cast<const BoolParameter*> (&parameter) != nullptr)
        steps = 2;
    else if (auto* integer = dynamic_cast<const IntParameter*> (&parameter))
        steps = integer->getMaximum() - integer->getMinimum() + 1;
    if (steps < 2 || steps > maximumNamedSteps)
        return false;

    auto probe = parameter.clone (parameter.getIndex(), parameter.getName());
    const auto wanted = squeezed (typed);
    for (int step = 0; step < steps; ++step)
    {
        probe->setNormalisedValue ((float) step / (float) (steps - 1), false);
        if (squeezed (probe->getText()) == wanted || squeezed (probe->getValueText()) == wanted)
        {
            normalised = probe->getNormalisedValue();
            return true;
        }
    }
    return false;
}
} // namespace

bool ParameterTextParser::readNumber (const juce::String& text, double& number)
{
    auto p = text.getCharPointer();
    while (! p.isEmpty() && ! (juce::CharacterFunctions::isDigit (*p) || *p == '-' || *p == '+' || *p == '.'))
        ++p;

    juce::String digits;
    if (*p == '-' || *p == '+')
        digits << *p++;
    while (! p.isEmpty() && (*p == ' '))
        ++p;
    bool anyDigit = false, point = false;
    for (; ! p.isEmpty(); ++p)
    {
        if (juce::CharacterFunctions::isDigit (*p))
            anyDigit = true;
        else if (*p == '.' && ! point)
            point = true;
        else
            break;
        digits << *p;
    }
    if (! anyDigit)
        return false;
    number = digits.getDoubleValue();
    return true;
}

bool ParameterTextParser::normalisedValueForText (const Parameter& parameter, const juce::String& text, float& normalised)
{
    const auto typed = text.trim();
    if (typed.isEmpty())
        return false;

    // Item names and switch words first ("Linear", "on"), then the
    // product's own display forms, then a plain number in the parameter's unit.
    if (findNamedStep (parameter, typed, normalised))
        return true;

    if (auto* formatter = parameter.getFormatter())
        if (parameter.getFormat() == 0)
            return formatter->parseText (parameter, typed, normalised);

    if (squeezed (typed).startsWith ("-inf"))
    {
        normalised = 0.0f;
        return true;
    }

    // A number only means something for continuous and counting parameters;
    // an enumeration is chosen by its item names.
    double number = 0.0;
    if (dynamic_cast<const EnumParameter*> (&parameter) != nullptr)
        return false;
    if (dynamic_cast<const FloatParameter*> (&parameter) == nullptr && dynamic_cast<const IntParameter*> (&parameter) == nullptr)
        return false;
    if (! readNumber (typed, number))
        return false;

    auto probe = parameter.clone (parameter.getIndex(), parameter.getName());
    if (auto* integer = dynamic_cast<IntParameter*> (probe.get()))
        integer->setIntValue (juce::jlimit (integer->getMinimum(), integer->getMaximum(), juce::roundToInt (number)), false);
    else
        probe->setValue ((float) number, false);
    normalised = probe->getNormalisedValue();
    return true;
}
