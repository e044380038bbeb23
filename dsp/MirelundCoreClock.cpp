#include "dsp/MirelundCore.h"
#include "dsp/MirelundCoreConstants.h"

using namespace MirelundCoreConstants;

template <bool stereo>
void MirelundCore::computeClockChunk (ClockChunk& chunk, int count) noexcept
{
    // Copies: every lane glides on its own, so these give exactly the values
    // the audio path's banks will have at the same samples.
    ParameterSmoother offsets = bankA, depths = bankB, ranges = bankC;

    for (int i = 0; i < count; ++i)
    {
        offsets.advance();
        depths.advance();
        ranges.advance();

        // LFOs through a 0.72 Hz one-pole, then the control voltages.
        const double uLeft = (lfoLeft.tick() + 1.0) * 0.5;
        lfoSmoothedLeft = uLeft - lfoSlew * (uLeft - lfoSmoothedLeft);
        const double voltageLeft = ((double) depths.current[0] * lfoSmoothedLeft + (double) offsets.current[2]) * 16.0 + voltageBase;

        const double scale = (double) ranges.current[0] * stageRatio;
        setTickRateScale (scale);
        chunk.incrementLeft[(size_t) i] = safeTickIncrement (samplesPerTick (voltageLeft));
        chunk.voltageLeft[(size_t) i] = voltageLeft;
        chunk.tickRateScale[(size_t) i] = scale;

        if constexpr (stereo)
        {
            const double uRight = (lfoRight.tick() + 1.0) * 0.5;
            lfoSmoothedRight = uRight - lfoSlew * (uRight - lfoSmoothedRight);
            const double voltageRight = ((double) depths.current[1] * lfoSmoothedRight + (double) offsets.current[3]) * 16.0 + voltageBase;
            chunk.incrementRight[(size_t) i] = safeTickIncrement (samplesPerTick (voltageRight));
        }
    }
}

template void MirelundCore::computeClockChunk<true> (ClockChunk&, int) noexcept;
template void MirelundCore::computeClockChunk<false> (ClockChunk&, int) noexcept;
