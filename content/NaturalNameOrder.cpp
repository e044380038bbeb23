/*
 * Holds names sorted by less; insert and erase find their place by binary search with that same
 * comparison, so both rely on the vector staying sorted between calls.
 */
#include "content/NaturalNameOrder.h"

#include <algorithm>

bool NaturalNameOrder::less(const juce::String& a, const juce::String& b)
{
    const auto natural = a.compareNatural(b);
    // Names that compareNatural ranks equal fall back to exact comparison, so no two different
    // names tie.
    return natural != 0 ? natural < 0 : a.compare(b) < 0;
}

void NaturalNameOrder::assign(std::vector<juce::String> newNames)
{
    names = std::move(newNames);
    if (!std::is_sorted(names.begin(), names.end(), less))
        std::sort(names.begin(), names.end(), less);
}

void NaturalNameOrder::insert(const juce::String& name)
{
    names.insert(std::lower_bound(names.begin(), names.end(), name, less), name);
}

void NaturalNameOrder::erase(const juce::String& name)
{
    const auto found = std::lower_bound(names.begin(), names.end(), name, less);
    if (found != names.end() && *found == name)
        names.erase(found);
}
