#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

/** The polyphase windowed-sinc tables the BBD line reads its input with,
    one per processing quality (4, 8, 16 or 32 taps × 1024 phases).

    Read-only and built once per process: every flanger instance shares the
    same tables (about 240 KiB in all). */
class InterpolationTables
{
public:
    static constexpr int numQualities = 4;
    static constexpr int numPhases = 1024;

    /** The process-wide tables, built on first use (thread-safe). */
    static const InterpolationTables& getInstance();

    /** Tap count S of a quality: 4, 8, 16, 32 for qualities 0 … 3. */
    static constexpr int getNumTaps (int quality) noexcept { return 4 << quality; }

    /** The S coefficients of one phase row; tap t weights input sample first + t. */
    const float* getRow (int quality, int row) const noexcept
    {
        return tables[(size_t) quality].data() + (size_t) row * (size_t) getNumTaps (quality);
    }

private:
    InterpolationTables();

    std::array<std::vector<float>, numQualities> tables;

    JUCE_DECLARE_NON_COPYABLE (InterpolationTables)
};

/** A band-limited step (an integrated Nuttall-windowed sinc) in 512
    sub-sample phases × 8 host samples: entry [r][j] is the fraction of a unit
    step that has appeared j samples after a tick at phase r/512. Shared and
    read-only like the interpolation tables. */
class StepTable
{
public:
    static constexpr int numPhases = 512;
    static constexpr int numTaps = 8;

    /** The process-wide table, built on first use (thread-safe). */
    static const StepTable& getInstance();

    /** The 8 values of one sub-sample phase row (rows are 32-byte aligned). */
    const float* getRow (int row) const noexcept { return rows + (size_t) row * numTaps; }

private:
    StepTable();

    // Over-allocated so that the rows can start on a 32-byte boundary,
    // where a whole row is one aligned AVX load.
    std::vector<float> storage;
    float* rows = nullptr;

    JUCE_DECLARE_NON_COPYABLE (StepTable)
};
