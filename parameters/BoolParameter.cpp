/*
 * Stores a switch as an atomic int that holds only 0 or 1, and every setter ends in exchangeValue,
 * which notifies only on a real change. The Logic, State and Answer subclasses change the words
 * getValueText writes and the keywords checked before the base text rule. Their constructors pass
 * NoDefaultText and then call their own setValueFromText, because the base constructor would parse
 * the default with the base rules. Each clone is built with an empty default, then
 * copyAttributesTo and copyValueTo overwrite it.
 */
#include "parameters/BoolParameter.h"

#include <cmath>

BoolParameter::BoolParameter (int parameterIndex, const juce::String& parameterName, const juce::String& defaultText)
    : Parameter (parameterIndex, parameterName)
{
    // The value starts at 0, so a default that reads as off changes nothing and sends no
    // notification even though notify is true.
    BoolParameter::setValueFromText (defaultText, true);
}

BoolParameter::BoolParameter (int parameterIndex, const juce::String& parameterName, NoDefaultText)
    : Parameter (parameterIndex, parameterName)
{
}

std::unique_ptr<Parameter> BoolParameter::clone (int newIndex, const juce::String& newName) const
{
    // The protected constructor keeps the copy from re-reading a default text.
    std::unique_ptr<BoolParameter> copy (new BoolParameter (newIndex, newName, NoDefaultText {}));
    copyAttributesTo (*copy);
    copyValueTo (*copy);
    return copy;
}

void BoolParameter::copyValueTo (BoolParameter& target) const
{
    // A plain atomic store with no notification, so a clone takes the value silently.
    target.value.store (value.load());
}

void BoolParameter::exchangeValue (bool newValue, bool notify)
{
    const int stored = newValue ? 1 : 0;
    // exchange returns the previous state; setting on when already 1 returns here without
    // notifying.
    if (value.exchange (stored) == stored)
        return;
    if (notify)
        notifyValueChanged();
}

float BoolParameter::getValue() const
{
    // The getters compare with 1, which is safe because exchangeValue stores only 0 or 1.
    return value.load() == 1 ? 1.0f : 0.0f;
}

float BoolParameter::getNormalisedValue() const
{
    return value.load() == 1 ? 1.0f : 0.0f;
}

int BoolParameter::getIntValue() const
{
    return value.load() == 1 ? 1 : 0;
}

bool BoolParameter::getBoolValue() const
{
    return value.load() == 1;
}

juce::String BoolParameter::getValueText() const
{
    return getBoolValue() ? "true" : "false";
}

juce::var BoolParameter::getValueAsVar() const
{
    return juce::var (getBoolValue());
}

void BoolParameter::setValue (float newValue, bool notify)
{
    if (std::isnan (newValue))
        return;
    // Any non-zero real value turns the switch on, including negative numbers and infinities.
    exchangeValue (newValue != 0.0f, notify);
}

void BoolParameter::setNormalisedValue (float newNormalisedValue, bool notify)
{
    if (std::isnan (newNormalisedValue))
        return;
    // Clamped and then split at 0.5: 0.49 is off, 0.5 is on, 2.0 is on and -1.0 is off.
    exchangeValue (juce::jlimit (0.0f, 1.0f, newNormalisedValue) >= 0.5f, notify);
}

void BoolParameter::setIntValue (int newValue, bool notify)
{
    exchangeValue (newValue != 0, notify);
}

void BoolParameter::setBoolValue (bool newValue, bool notify)
{
    exchangeValue (newValue, notify);
}

void BoolParameter::setValueFromText (const juce::String& text, bool notify)
{
    // Keywords are matched exactly; anything else is a normalised number, so
    // "0.7" switches on and an unknown word (parsing as 0) switches off.
    if (text == "true" || text == "1" || text == "on" || text == "yes")
        exchangeValue (true, notify);
    else if (text == "false" || text == "0" || text == "off" || text == "no")
        exchangeValue (false, notify);
    else
        setNormalisedValue (text.getFloatValue(), notify);
}

void BoolParameter::setValueFrom (const Parameter& other, bool notify)
{
    // Follows the source's own getBoolValue, so a FloatParameter source is on when its normalised
    // value is at least 0.5.
    exchangeValue (other.getBoolValue(), notify);
}

//==============================================================================
LogicParameter::LogicParameter (int parameterIndex, const juce::String& parameterName, const juce::String& defaultText)
    : BoolParameter (parameterIndex, parameterName, NoDefaultText {})
{
    // The base constructor was given NoDefaultText, so the default is read only once, here, with
    // the "1"/"0" rule.
    LogicParameter::setValueFromText (defaultText, true);
}

std::unique_ptr<Parameter> LogicParameter::clone (int newIndex, const juce::String& newName) const
{
    // The empty default falls through to the base rule and reads as 0, so the copy starts off
    // until copyValueTo sets the real value.
    auto copy = std::make_unique<LogicParameter> (newIndex, newName, juce::String());
    copyAttributesTo (*copy);
    copyValueTo (*copy);
    return copy;
}

juce::String LogicParameter::getValueText() const
{
    return getBoolValue() ? "1" : "0";
}

void LogicParameter::setValueFromText (const juce::String& text, bool notify)
{
    if (text == "1")
        exchangeValue (true, notify);
    else if (text == "0")
        exchangeValue (false, notify);
    else
        BoolParameter::setValueFromText (text, notify);
}

//==============================================================================
StateParameter::StateParameter (int parameterIndex, const juce::String& parameterName, const juce::String& defaultText)
    : BoolParameter (parameterIndex, parameterName, NoDefaultText {})
{
    // The default is read with the "On"/"Off" rule, after a base constructor that read nothing.
    StateParameter::setValueFromText (defaultText, true);
}

std::unique_ptr<Parameter> StateParameter::clone (int newIndex, const juce::String& newName) const
{
    auto copy = std::make_unique<StateParameter> (newIndex, newName, juce::String());
    copyAttributesTo (*copy);
    copyValueTo (*copy);
    return copy;
}

juce::String StateParameter::getValueText() const
{
    return getBoolValue() ? "On" : "Off";
}

void StateParameter::setValueFromText (const juce::String& text, bool notify)
{
    // Any letter case matches here, so "ON" turns the switch on; "TRUE" misses both lists, reads
    // as the number 0 and turns it off.
    if (text.equalsIgnoreCase ("on"))
        exchangeValue (true, notify);
    else if (text.equalsIgnoreCase ("off"))
        exchangeValue (false, notify);
    else
        BoolParameter::setValueFromText (text, notify);
}

//==============================================================================
AnswerParameter::AnswerParameter (int parameterIndex, const juce::String& parameterName,
                                  const juce::String& defaultText)
    : BoolParameter (parameterIndex, parameterName, NoDefaultText {})
{
    // The default is read with the "yes"/"no" rule, after a base constructor that read nothing.
    AnswerParameter::setValueFromText (defaultText, true);
}

std::unique_ptr<Parameter> AnswerParameter::clone (int newIndex, const juce::String& newName) const
{
    auto copy = std::make_unique<AnswerParameter> (newIndex, newName, juce::String());
    copyAttributesTo (*copy);
    copyValueTo (*copy);
    return copy;
}

juce::String AnswerParameter::getValueText() const
{
    return getBoolValue() ? "yes" : "no";
}

void AnswerParameter::setValueFromText (const juce::String& text, bool notify)
{
    // Case-sensitive: "Yes" is neither here nor a base keyword, so it parses as 0 and switches
    // off.
    if (text == "yes")
        exchangeValue (true, notify);
    else if (text == "no")
        exchangeValue (false, notify);
    else
        BoolParameter::setValueFromText (text, notify);
}
