#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** A lowpass on the feedback tap at half the BBD tick rate.

    The line's input sampler and its output steps are band-limited to the
    host's Nyquist frequency, not to the line's own: while the tick rate is
    below about twice the host rate, the held output's first image (tick rate
    − f) lies inside the host band, comes back through the feedback and is
    sampled again onto f. Around half the tick rate the two add up to 4/π
    (a band-limited square wave's fundamental), and with feedback near its
    ends the loop gain rises above one: the loop whistles there on its own.
    A real bucket brigade has filters in front of and behind the chip for
    the same reason. This one (a second-order Butterworth lowpass, Zavalishin's
    trapezoidal state-variable form, which takes per-sample coefficient
    changes without clicks) follows the tick rate and sits on the feedback
    tap only: the wet signal keeps the line's own sound. At tick rates near
    and above the host rate its cut-off stays just below the host Nyquist
    frequency, where it passes the audio band unchanged (within 0.01 dB). */
class FeedbackTapFilter
{
public:
    /** The trapezoidal state-variable coefficients of one cut-off. */
    struct Coefficients
    {
        float a1, a2, a3;
    };

    /** Cut-off rows: row i is the cut-off i/(2·numRows) of the host rate. */
    static constexpr int numRows = 2048;
    /** The highest row used: a cut-off of 0.49 of the host rate. */
    static constexpr int topRow = 2007;

    /** The row for a tick period in host samples (> 0): half the tick rate,
        rounded down, at most topRow. */
    static int rowFor (double samplesPerTick) noexcept
    {
        // cut-off / host rate = 0.5 / samplesPerTick, in rows of 1/(2·numRows).
        const double row = (double) numRows / samplesPerTick;
        return row < (double) topRow ? (int) row : topRow;
    }

    /** The process-wide, read-only table of numRows rows (built on first use;
        fetch it once, outside the audio loop). */
    static const Coefficients* getRows() noexcept { return getTable().data(); }

    /** One sample through the filter with the given coefficients. */
    float process (const Coefficients& c, float x) noexcept
    {
        const float v3 = x - state2;
        const float v1 = c.a1 * state1 + c.a2 * v3;
        const float v2 = state2 + c.a2 * state1 + c.a3 * v3;
        state1 = 2.0f * v1 - state1;
        state2 = 2.0f * v2 - state2;
        return v2;
    }

    /** Clears the filter's memory. */
    void reset() noexcept { state1 = state2 = 0.0f; }

private:
    using Table = std::array<Coefficients, numRows>;
    static const Table& getTable() noexcept;

    float state1 = 0.0f, state2 = 0.0f;
};
