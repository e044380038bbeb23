/*
 * Turns a rate item into note text: whole-note counts gain "/1", fractions stay as they are, then
 * triplet or dotted appends a letter; "4" with triplet gives "4/1T", with off or full "4/1".
 */
#include "editor/SyncedRateText.h"

namespace SyncedRateText
{
juce::String format (const juce::String& item, int syncKind)
{
    static const juce::StringArray wholeNotes { "32", "16", "8", "4", "2", "1" };
    static const juce::StringArray fractions { "1/2", "1/4", "1/8", "1/16", "1/32" };

    juce::String note;
    if (wholeNotes.contains (item))
        note = item + "/1";
    else if (fractions.contains (item))
        note = item;
    else
        return item;

    if (syncKind == triplet)
        return note + "T";
    if (syncKind == dotted)
        return note + "D";
    return note;
}
} // namespace SyncedRateText
