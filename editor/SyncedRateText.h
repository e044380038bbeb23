#pragma once

#include <juce_core/juce_core.h>

/** How the editor writes a tempo-synchronised LFO rate. The parameter's own
    items ("32" ... "1", "1/2" ... "1/32") stay what hosts show; in the editor
    every item reads as a note value, so "32" is "32/1" (32 whole notes per
    cycle) and "1" is "1/1", and the sync kind is added as in a sequencer's
    grid: "T" for triplets, "D" for dotted notes ("1/4T", "1/8D"). */
namespace SyncedRateText
{
/** LFO Sync items: "Off", "Triplet", "Dotted", "Full". */
enum SyncKind
{
    off = 0,
    triplet = 1,
    dotted = 2,
    full = 3
};

/** The note value of an item under a sync kind; any text that is not an
    item (such as "Inactive") comes back unchanged. */
juce::String format (const juce::String& item, int syncKind);
} // namespace SyncedRateText
