#pragma once

#include "dsp/BbdTickKernel.h"
#include "dsp/InterpolationTables.h"
#include "dsp/SampleRateContext.h"

#include <array>

/** One channel of the clocked bucket-brigade delay.

    At every tick of its own clock the line samples its input at the exact
    (fractional) tick time with a windowed-sinc interpolator, moves the
    buckets one step and holds the last bucket's value at the output. The
    held output is turned back into a host-rate signal with band-limited
    steps, so neither side aliases at any clock rate.

    Indexes: the caller owns the input history index x (mod 128) and the
    output index n (mod 64) and advances both once per host sample. */
class BbdLine
{
public:
    static constexpr int historySize = 128;
    static constexpr int outputRingSize = 64;
    static constexpr int maxStages = 512;

    BbdLine();

    /** Picks the interpolator: 0 "Draft" (4 taps) … 3 "Ultra" (32 taps). */
    void setQuality (int quality) noexcept;
    int getQuality() const noexcept { return quality; }

    /** Re-derives the input read offsets from the host rate. */
    void setSampleRate (const SampleRateContext& context) noexcept;

    /** Sets the bucket count 16·2^exponent (16 … 512) and empties the line. */
    void setStagesExponent (int exponent) noexcept;
    int getStages() const noexcept { return stages; }

    /** Empties the input history and the buckets and restarts the tick phase. */
    void reset() noexcept;
    /** Clears the held output value (on prepare). */
    void clearHeldOutput() noexcept { heldOutput = 0.0f; }

    /** Stores the next BBD input sample at history index x. */
    void writeInput (int x, float value) noexcept
    {
        inputHistory[(size_t) x] = inputHistory[(size_t) x + historySize] = inputHistory[(size_t) x + 2 * historySize] = value;
    }

    /** Runs every tick that falls into the current host sample.
        tickIncrement is the tick period in host samples (must be > 0). */
    void processTicks (int x, int n, double tickIncrement) noexcept;

    /** Runs the ticks of two lines with the same tick increment; when their
        ticks fall at the same times (linked channels) the shared work is done
        once. Gives exactly the results of two separate processTicks calls. */
    static void processTicks (BbdLine& first, BbdLine& second, int x, int n, double tickIncrement) noexcept
    {
        // Inline: the check runs on every sample, the ticks mostly together.
        if (first.ticksInStep (second))
        {
            BbdLine* lines[] = { &first, &second };
            runKernel<2> (lines, first.pairKernel, x, n, tickIncrement);
            return;
        }

        first.processTicks (x, n, tickIncrement);
        second.processTicks (x, n, tickIncrement);
    }

    /** The reconstructed output of host sample n. */
    float readOutput (int n) const noexcept
    {
        return heldHistory[(size_t) ((n - 8) & (outputRingSize - 1))] + accumulator[(size_t) (n & (outputRingSize - 1))];
    }

    /** Overwrites the consumed output entry n (with the filtered wet sample). */
    void replaceOutput (int n, float value) noexcept { accumulator[(size_t) (n & (outputRingSize - 1))] = value; }
    /** The output entry n after replaceOutput, e.g. two samples back for the wet path. */
    float getReplacedOutput (int n) const noexcept { return accumulator[(size_t) (n & (outputRingSize - 1))]; }

    void setTickPhase (double phase) noexcept { tickPhase = phase; }
    double getTickPhase() const noexcept { return tickPhase; }

    /** Picks the tick loop's instruction set (default: the best the CPU has;
        one it lacks falls back). All give bit-identical results. */
    void setInstructionSet (BbdTickKernel::InstructionSet set) noexcept;
    BbdTickKernel::InstructionSet getInstructionSet() const noexcept { return instructionSet; }

    /** The input read offset of a quality relative to x (the first window index minus x, for whole part 0). */
    int getWindowStart() const noexcept { return windowStart; }
    double getTickOffset() const noexcept { return tickOffset; }
    int getTickBase() const noexcept { return tickBase; }

private:
    bool ticksInStep (const BbdLine& other) const noexcept
    {
        return tickPhase == other.tickPhase && quality == other.quality && stages == other.stages && windowStart == other.windowStart
            && tickOffset == other.tickOffset && instructionSet == other.instructionSet;
    }
    template <int channels>
    static void runKernel (BbdLine* const* lines, BbdTickKernel::Function kernel, int x, int n, double tickIncrement) noexcept;
    void updateWindowStart() noexcept;
    void updateKernels() noexcept;

    const InterpolationTables& interpolationTables;
    const StepTable& stepTable;

    alignas (16) std::array<float, 3 * historySize> inputHistory {};
    // Buckets and the held value only ever hold float samples, so float
    // storage is exact; and a float difference of two floats equals the
    // double difference rounded to float (53 >= 2·24 + 2 bits), so the
    // steps are the same as with double storage.
    std::array<float, maxStages> buckets {};
    alignas (16) std::array<float, outputRingSize> accumulator {};
    std::array<float, outputRingSize> heldHistory {};

    int quality = 0;
    int stages = 256;
    int bucketIndex = 0;
    double tickPhase = 0.0;
    float heldOutput = 0.0f;
    double tickOffset = 1.0;
    int tickBase = 1;
    int windowStart = 0;
    BbdTickKernel::InstructionSet instructionSet = BbdTickKernel::InstructionSet::scalar;
    BbdTickKernel::Function soloKernel = nullptr, pairKernel = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BbdLine)
};
