#pragma once

#include "parameters/IndexRange.h"

#include <juce_core/juce_core.h>

/** One preset slot of the plug-in: which parameters a preset of this slot
    carries and which parameter holds its name. Slot 0 is the normal preset
    slot; the state keeps a second one for values that presets do not carry. */
struct PresetSlot
{
    /** Index of the parameter that shows the slot's preset name, -1 for none. */
    int nameParameterIndex = -1;
    /** The parameter indexes a preset of this slot stores, sorted by start. */
    IndexRanges ranges;
    /** The slot's name, for menus and files. */
    juce::String name;
};
