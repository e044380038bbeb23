#pragma once

#include "parameters/IntParameter.h"

/** An index into a list of item texts; the value text is the item. */
class EnumParameter : public IntParameter
{
public:
    /** itemList separates items with ";". The default text is an item or a normalised number. */
    EnumParameter (int index, const juce::String& name, const juce::String& itemList, const juce::String& defaultText);

    std::unique_ptr<Parameter> clone (int newIndex, const juce::String& newName) const override;

    /** The item at the current index; empty when the index is outside the list. */
    juce::String getValueText() const override;
    /** Selects the first item equal to the text (case-sensitive); otherwise the
        text is read as a normalised number. */
    void setValueFromText (const juce::String& text, bool notify) override;

    /** Replaces the items from a ";"-separated list (no quoting, empty pieces
        stay) and sets the range to 0..count-1. Message thread, before the
        parameter is shared: the item list itself is not guarded. */
    void setItems (const juce::String& itemList);
    const juce::StringArray& getItems() const noexcept { return items; }
    /** The list text the items were made from. */
    const juce::String& getItemsSource() const noexcept { return itemsSource; }

private:
    juce::StringArray items;
    juce::String itemsSource;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnumParameter)
};
