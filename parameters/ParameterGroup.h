#pragma once

#include <juce_core/juce_core.h>

/** A named half-open range [start, end) of parameter indexes; the host-facing
    processor puts each exposed parameter in the group whose range holds it. */
struct ParameterGroup
{
    juce::String name;
    int start = 0;
    int end = 0;

    /** True when start <= index < end. */
    bool contains (int index) const noexcept { return index >= start && index < end; }
};
