#include "dsp/MirelundCore.h"
#include "dsp/MirelundCoreConstants.h"

using namespace MirelundCoreConstants;

bool MirelundCore::rightClockFollowsLeft (const ParameterSmoother& offsets, const ParameterSmoother& depths) const noexcept
{
    // Equal lanes glide identically, so equal LFOs give equal voltages and
    // tick increments on every sample of the chunk.
    return lfoRight.isInStepWith (lfoLeft) && lfoSmoothedRight == lfoSmoothedLeft && depths.current[1] == depths.current[0]
        && depths.target[1] == depths.target[0] && offsets.current[3] == offsets.current[2] && offsets.target[3] == offsets.target[2];
}

double MirelundCore::settingsBbdFrequency (int curve, int lengthIndex, float range, float offset, float depth) noexcept
{
    // As computeClockChunk: the smoothed LFO (0 … 1) at 0.5, the stage ratio of the length.
    const double voltage = ((double) depth * 0.5 + (double) offset) * 16.0 + voltageBase;
    const double ratio = (double) (16 << juce::jlimit (0, 5, lengthIndex)) / 512.0;
    return voltageToClock (curve, voltage) * ((double) range * 5.0 + 1.0) * ratio;
}

template <bool stereo>
void MirelundCore::computeClockChunk (ClockChunk& chunk, int count) noexcept
{
    // Copies: every lane glides on its own, so these give exactly the values
    // the audio path's banks will have at the same samples.
    ParameterSmoother offsets = bankA, depths = bankB, ranges = bankC;

    // The LFO outputs first, then the rest with the smoothing state in locals
    // (the chunk stores could otherwise alias it).
    float lfoValuesLeft[clockChunkSize], lfoValuesRight[clockChunkSize];
    const bool rightFollowsLeft = stereo && rightClockFollowsLeft (offsets, depths);
    lfoLeft.render (lfoValuesLeft, count);
    if constexpr (stereo)
    {
        if (! rightFollowsLeft)
            lfoRight.render (lfoValuesRight, count);
        else
            lfoRight.copyMotionFrom (lfoLeft);
    }

    const double slew = lfoSlew, ratio = stageRatio;
    const bool gliding = ! (offsets.isSettled() && depths.isSettled() && ranges.isSettled());
    double smoothedLeft = lfoSmoothedLeft, smoothedRight = lfoSmoothedRight;

    for (int i = 0; i < count; ++i)
    {
        if (gliding)
        {
            offsets.advance();
            depths.advance();
            ranges.advance();
        }

        // LFOs through a 0.72 Hz one-pole, then the control voltages.
        const double uLeft = (lfoValuesLeft[i] + 1.0) * 0.5;
        smoothedLeft = uLeft - slew * (uLeft - smoothedLeft);
        const double voltageLeft = ((double) depths.current[0] * smoothedLeft + (double) offsets.current[2]) * 16.0 + voltageBase;

        const double scale = (double) ranges.current[0] * ratio;
        setTickRateScale (scale);
        chunk.incrementLeft[(size_t) i] = safeTickIncrement (samplesPerTick (voltageLeft));
        chunk.tapRowLeft[(size_t) i] = FeedbackTapFilter::rowFor (chunk.incrementLeft[(size_t) i]);
        chunk.voltageLeft[(size_t) i] = voltageLeft;
        chunk.tickRateScale[(size_t) i] = scale;

        if (rightFollowsLeft)
        {
            chunk.incrementRight[(size_t) i] = chunk.incrementLeft[(size_t) i];
            chunk.tapRowRight[(size_t) i] = chunk.tapRowLeft[(size_t) i];
            smoothedRight = smoothedLeft;
        }
        else if constexpr (stereo)
        {
            const double uRight = (lfoValuesRight[i] + 1.0) * 0.5;
            smoothedRight = uRight - slew * (uRight - smoothedRight);
            const double voltageRight = ((double) depths.current[1] * smoothedRight + (double) offsets.current[3]) * 16.0 + voltageBase;
            chunk.incrementRight[(size_t) i] = safeTickIncrement (samplesPerTick (voltageRight));
            chunk.tapRowRight[(size_t) i] = FeedbackTapFilter::rowFor (chunk.incrementRight[(size_t) i]);
        }
    }

    lfoSmoothedLeft = smoothedLeft;
    if constexpr (stereo)
        lfoSmoothedRight = smoothedRight;
}

template void MirelundCore::computeClockChunk<true> (ClockChunk&, int) noexcept;
template void MirelundCore::computeClockChunk<false> (ClockChunk&, int) noexcept;
