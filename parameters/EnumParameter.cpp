/*
 * An IntParameter that indexes a list split from ";"-separated text. The constructor starts with a
 * 0..1 range, setItems replaces it with 0..count−1, and then the default is read with this class's
 * own rule. clone rebuilds the list from itemsSource rather than copying items.
 */
#include "parameters/EnumParameter.h"

EnumParameter::EnumParameter (int parameterIndex, const juce::String& parameterName, const juce::String& itemList,
                              const juce::String& defaultText)
    : IntParameter (parameterIndex, parameterName, 0, 1, 0)
{
    setItems (itemList);
    EnumParameter::setValueFromText (defaultText, true);
}

std::unique_ptr<Parameter> EnumParameter::clone (int newIndex, const juce::String& newName) const
{
    auto copy = std::make_unique<EnumParameter> (newIndex, newName, itemsSource, juce::String());
    copyAttributesTo (*copy);
    copyValueTo (*copy);
    return copy;
}

juce::String EnumParameter::getValueText() const
{
    // StringArray's operator[] gives the empty text outside the list.
    return items[getIntValue()];
}

void EnumParameter::setValueFromText (const juce::String& text, bool notify)
{
    // Case-sensitive lookup: with "Off;On", "On" selects 1, while "on" is not found and is read as
    // the number 0.
    const auto itemIndex = items.indexOf (text, false);
    if (itemIndex >= 0)
        setIntValue (itemIndex, notify);
    else
        setNormalisedValue (text.getFloatValue(), notify);
}

void EnumParameter::setItems (const juce::String& itemList)
{
    // Unchanged text keeps the current range; an empty list in the constructor also returns here,
    // because itemsSource starts empty, which leaves the range 0..1.
    if (itemList == itemsSource)
        return;

    itemsSource = itemList;
    // No quoting; an empty piece between two separators is an empty item.
    items = juce::StringArray::fromTokens (itemList, ";", "");
    setMinimum (0);
    // "A;B;C" gives a maximum of 2, and "A;;B" keeps its empty middle item, which also gives 2.
    setMaximum (items.size() - 1);
}
