#include "dsp/BbdLine.h"

#include <cmath>

BbdLine::BbdLine()
    : interpolationTables (InterpolationTables::getInstance()), stepTable (StepTable::getInstance())
{
    // The vector loops read whole coefficient and step rows with aligned loads.
    jassert (reinterpret_cast<uintptr_t> (interpolationTables.getRow (0, 0)) % 16 == 0);
    jassert (reinterpret_cast<uintptr_t> (stepTable.getRow (0)) % 32 == 0);

    setSampleRate (SampleRateContext());
    setInstructionSet (BbdTickKernel::bestAvailable());
}

void BbdLine::setInstructionSet (BbdTickKernel::InstructionSet set) noexcept
{
    instructionSet = juce::jmin (set, BbdTickKernel::bestAvailable());
    updateKernels();
}

void BbdLine::updateKernels() noexcept
{
    soloKernel = BbdTickKernel::get (instructionSet, quality, 1);
    pairKernel = BbdTickKernel::get (instructionSet, quality, 2);
}

void BbdLine::setQuality (int newQuality) noexcept
{
    quality = juce::jlimit (0, InterpolationTables::numQualities - 1, newQuality);
    updateWindowStart();
    updateKernels();
}

void BbdLine::setSampleRate (const SampleRateContext& context) noexcept
{
    // The read point trails the newest input by a fixed time (14 samples at
    // 44100 Hz, rescaled to the rate): a whole part tickBase and a fraction
    // folded into every tick's position.
    const double d = 14.0 * context.rateRatio - 14.0;
    const double k = std::trunc (d);
    tickOffset = k - d + 1.0;
    tickBase = (int) k + 1;
    updateWindowStart();
}

void BbdLine::updateWindowStart() noexcept
{
    const int taps = InterpolationTables::getNumTaps (quality);
    const int windowOffset = 8 - taps / 2;

    // The long windows would reach past the newest input sample at low rates
    // (and for 32 taps at 44.1/48 kHz) and read stale history from the other
    // end of the ring: move the read back just enough to stay causal.
    const int causalShift = juce::jmax (0, taps / 2 - 9 - tickBase);

    // Keep every read inside the history even at rates outside the supported range.
    windowStart = juce::jlimit (0, 3 * historySize - historySize - 1 - taps, windowOffset - tickBase + 111 - causalShift);
}

void BbdLine::setStagesExponent (int exponent) noexcept
{
    stages = 16 << juce::jlimit (0, 5, exponent);
    reset();
}

void BbdLine::reset() noexcept
{
    inputHistory.fill (0.0f);
    buckets.fill (0.0f);
    bucketIndex = 0;
    tickPhase = 0.0;
}

void BbdLine::processTicks (int x, int n, double tickIncrement) noexcept
{
    BbdLine* lines[] = { this };
    runKernel<1> (lines, soloKernel, x, n, tickIncrement);
}

static_assert (BbdLine::outputRingSize == BbdTickKernel::accumulatorRingSize);

template <int channels>
void BbdLine::runKernel (BbdLine* const* lines, BbdTickKernel::Function kernel, int x, int n, double tickIncrement) noexcept
{
    constexpr int ringMask = outputRingSize - 1;
    const BbdLine& lead = *lines[0];

    // Entry n + 8 starts collecting the steps of the ticks to come.
    for (int c = 0; c < channels; ++c)
        lines[c]->accumulator[(size_t) ((n + 8) & ringMask)] = 0.0f;

    if (lead.tickPhase >= 1.0)
    {
        for (int c = 0; c < channels; ++c)
        {
            lines[c]->tickPhase -= 1.0;
            lines[c]->heldHistory[(size_t) (n & ringMask)] = lines[c]->heldOutput;
        }
        return;
    }

    BbdTickKernel::Run run;
    run.rows = lead.interpolationTables.getRow (lead.quality, 0);
    run.stepRows = lead.stepTable.getRow (0);
    run.stageMask = lead.stages - 1;
    run.accumulatorStart = n & ringMask;
    run.phase = lead.tickPhase;
    run.offset = lead.tickOffset;
    run.increment = tickIncrement;
    for (int c = 0; c < channels; ++c)
    {
        auto& line = *lines[c];
        auto& lane = run.lanes[c];
        lane.window = line.inputHistory.data() + x + line.windowStart;
        lane.buckets = line.buckets.data();
        lane.accumulator = line.accumulator.data();
        lane.held = line.heldOutput;
        lane.index = line.bucketIndex;
    }

    const double phase = kernel (run);

    for (int c = 0; c < channels; ++c)
    {
        auto& line = *lines[c];
        const auto& lane = run.lanes[c];
        line.tickPhase = phase - 1.0;
        line.heldOutput = lane.held;
        line.bucketIndex = lane.index;
        line.heldHistory[(size_t) (n & ringMask)] = lane.held;
    }
}

template void BbdLine::runKernel<1> (BbdLine* const*, BbdTickKernel::Function, int, int, double) noexcept;
template void BbdLine::runKernel<2> (BbdLine* const*, BbdTickKernel::Function, int, int, double) noexcept;
