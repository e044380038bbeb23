#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <vector>

/** Item names in the order lists and settings files show them: natural
    order ignoring case, then exact order between names differing only in
    case, so that one set always writes the same file.

    Kept sorted through single inserts and removals (a binary search each),
    so marking one more favourite in a set of a hundred thousand costs no
    sort. Names comparing naturally is costly, so assign sorts only names not
    already in order: files are written in order, and reading one back costs
    a single pass. */
class NaturalNameOrder
{
  public:
    /** The order's comparison. */
    static bool less(const juce::String& a, const juce::String& b);

    /** Replaces the names (no repeats) with these, in any order. */
    void assign(std::vector<juce::String> names);
    /** Adds a name not held yet at its place. */
    void insert(const juce::String& name);
    /** Removes the name when held. */
    void erase(const juce::String& name);
    /** Removes every name the predicate picks, keeping the order. */
    template <typename Predicate>
    void eraseIf(Predicate&& shouldErase)
    {
        names.erase(std::remove_if(names.begin(), names.end(), shouldErase), names.end());
    }
    void clear() { names.clear(); }

    const std::vector<juce::String>& get() const noexcept { return names; }
    size_t size() const noexcept { return names.size(); }

  private:
    std::vector<juce::String> names;
};
