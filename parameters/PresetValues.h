#pragma once

#include <juce_core/juce_core.h>

/** The (index, value text) entries of a preset, as the parameter manager sees them.

    The preset record implements this so that the parameter library needs no
    content code: loading walks the entries in their stored order, filling
    clears them, adds one entry per parameter and sorts them by index. */
class PresetValues
{
public:
    virtual ~PresetValues() = default;

    /** Number of stored (index, text) entries. */
    virtual int getNumValues() const = 0;
    /** Parameter index of entry i (0 <= i < getNumValues()). */
    virtual int getValueIndex (int i) const = 0;
    /** Plain value text of entry i, as written by Parameter::getValueText. */
    virtual juce::String getValueText (int i) const = 0;

    /** Removes every entry. */
    virtual void clearValues() = 0;
    /** Appends an entry; duplicates are the caller's concern. */
    virtual void addValue (int index, const juce::String& text) = 0;
    /** Sorts the entries by ascending index (stable). */
    virtual void sortValuesByIndex() = 0;
};
