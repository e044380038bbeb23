#pragma once

#include <juce_core/juce_core.h>

/** A half-open range [start, end) of parameter indexes.
    Ranges describe preset slots, host exposure and listener registration. */
struct IndexRange
{
    int start = 0;
    int end = 0;

    /** True when start <= index < end. */
    bool contains (int index) const noexcept { return index >= start && index < end; }

    /** True when the range holds no index. */
    bool isEmpty() const noexcept { return end <= start; }

    bool operator== (const IndexRange& other) const noexcept { return start == other.start && end == other.end; }
    bool operator!= (const IndexRange& other) const noexcept { return ! operator== (other); }
};

/** A list of index ranges kept sorted by start; every user relies on that order. */
using IndexRanges = juce::Array<IndexRange>;

/** True when one of the ranges holds the index; the walk stops at the first
    range that starts above it, so the ranges must be sorted by start. */
inline bool indexRangesContain (const IndexRanges& ranges, int index) noexcept
{
    for (const auto& range : ranges)
    {
        if (index < range.start)
            return false;
        if (index < range.end)
            return true;
    }
    return false;
}
