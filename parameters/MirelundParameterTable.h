#pragma once

#include <array>
#include <cstddef>

/** How a product parameter's value turns into its display text and back. */
enum class MirelundTextKind
{
    plain,         // the kind's own value text (items, On/Off): no formatter
    decibels,      // preamp, "+12.0dB"
    crossfade,     // "100/0%"
    percent,       // "33%"
    lfoRate,       // "0.123Hz"
    feedback,      // "-100%" .. "+100%"
    phase,         // "90 deg"
    rangeFactor,   // "x 4"
    dryWet,        // "50/50% (Dry/Wet)"
    outputLevel,   // "+12.0dB", "-Inf."
    clockFrequency // "  440", "35.0k", " 150k", "1.23M"
};

/** One product parameter as everything above the definition document sees
    it: its text form, the switch that makes it inactive, and the widest
    texts a display of it must fit. */
struct MirelundParameterInfo
{
    int index;
    const char* name;
    MirelundTextKind text;
    /** When the parameter with this index is on, the text is "Inactive"; -1 for none. */
    int linkIndex;
    /** The widest texts a value display of it must show whole; unused entries are null. */
    std::array<const char*, 4> longestTexts;

    /** Whether the manager formats its text (a product form, or "Inactive" behind a link). */
    bool hasFormatter() const noexcept { return text != MirelundTextKind::plain || linkIndex >= 0; }
};

/** The flanger's parameters in index order (0 to 29), the one table the
    formatter, the parser and the skin builder read. The definition document
    holds the same names, types, ranges and defaults for the host-facing set;
    a test keeps the two in step. */
namespace MirelundParameterTable
{
/** Every product parameter, in index order. */
const std::array<MirelundParameterInfo, 30>& all() noexcept;
/** The entry of an index, or null for an index that is not a product parameter. */
const MirelundParameterInfo* find (int index) noexcept;
/** The entry of an index that must exist (the named Index values). */
const MirelundParameterInfo& get (int index) noexcept;
} // namespace MirelundParameterTable
