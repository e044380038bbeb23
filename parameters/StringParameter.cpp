/*
 * Keeps the value as text under a read/write lock. Every setter turns its input into text and
 * passes it to exchangeText, which writes only when the text differs and then notifies. Numeric
 * getters parse a fresh copy of the text on each call, so a text that does not start with a number
 * reads as 0.
 */
#include "parameters/StringParameter.h"

StringParameter::StringParameter (int parameterIndex, const juce::String& parameterName,
                                  const juce::String& defaultText)
    : Parameter (parameterIndex, parameterName), text (defaultText)
{
}

std::unique_ptr<Parameter> StringParameter::clone (int newIndex, const juce::String& newName) const
{
    // The copy starts from the current text, not from the text this object was built with.
    auto copy = std::make_unique<StringParameter> (newIndex, newName, getValueText());
    copyAttributesTo (*copy);
    return copy;
}

void StringParameter::exchangeText (const juce::String& newText, bool notify)
{
    {
        const juce::ScopedWriteLock writeLock (textLock);
        // An equal text returns before any notification, so setting the same value again never
        // reaches listeners.
        if (text == newText)
            return;
        text = newText;
    }
    // Listeners run outside the lock so that they may read the text back.
    if (notify)
        notifyValueChanged();
}

float StringParameter::getValue() const
{
    return getValueText().getFloatValue();
}

float StringParameter::getNormalisedValue() const
{
    // The stored number is clamped rather than mapped: "2.5" reads as 1 and "-3" as 0.
    return juce::jlimit (0.0f, 1.0f, getValue());
}

int StringParameter::getIntValue() const
{
    return getValueText().getIntValue();
}

bool StringParameter::getBoolValue() const
{
    const auto current = getValueText().trim();
    if (current.equalsIgnoreCase ("true") || current.equalsIgnoreCase ("on") || current.equalsIgnoreCase ("yes"))
        return true;
    // Any other word parses as 0 and reads false; numbers split at one half, so "0.5" is true and
    // "0.4" is false.
    return current.getFloatValue() >= 0.5f;
}

juce::String StringParameter::getValueText() const
{
    const juce::ScopedReadLock readLock (textLock);
    return text;
}

juce::var StringParameter::getValueAsVar() const
{
    return juce::var (getValueText());
}

void StringParameter::setValue (float newValue, bool notify)
{
    exchangeText (juce::String (newValue), notify);
}

void StringParameter::setNormalisedValue (float newNormalisedValue, bool notify)
{
    // The normalised value is stored as it is, so getValue and getNormalisedValue read back the
    // same number, for example 0.3 for both.
    exchangeText (juce::String (newNormalisedValue), notify);
}

void StringParameter::setIntValue (int newValue, bool notify)
{
    exchangeText (juce::String (newValue), notify);
}

void StringParameter::setBoolValue (bool newValue, bool notify)
{
    // getBoolValue reads "true" back as true; "false" is not among its words and parses as 0, so
    // it reads false.
    exchangeText (newValue ? "true" : "false", notify);
}

void StringParameter::setValueFromText (const juce::String& newText, bool notify)
{
    exchangeText (newText, notify);
}

void StringParameter::setValueFrom (const Parameter& other, bool notify)
{
    exchangeText (other.getValueText(), notify);
}
