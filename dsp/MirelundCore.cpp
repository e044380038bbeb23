#include "dsp/MirelundCore.h"

MirelundCore::MirelundCore (ParameterManager& manager, const SampleRateContext& pluginContext, BasePlugin* plugin)
    : LumenrailEffectCore (manager, pluginContext, plugin)
{
}

void MirelundCore::prepare (bool)
{
    previousLeft = previousRight = 0.0f;
    peakLeft = peakRight = 0.0;
}

void MirelundCore::parameterChanged (Parameter&) {}

void MirelundCore::processStereo (float* inLeft, float* inRight, float* outLeft, float* outRight, int sampleCount, bool)
{
    const double decay = getContext().decaySlow;

    for (int i = 0; i < sampleCount; ++i)
    {
        const float left = inLeft[i], right = inRight[i];
        outLeft[i] = previousLeft;
        outRight[i] = previousRight;
        previousLeft = left;
        previousRight = right;
        peakLeft = juce::jmax (meterPosition (outLeft[i]), peakLeft) * decay;
        peakRight = juce::jmax (meterPosition (outRight[i]), peakRight) * decay;
    }

    setMeterLevels (peakLeft, peakRight);
    currentBbdFrequency.store (0.0f, std::memory_order_relaxed);
}

void MirelundCore::processMono (float* buffer, int sampleCount, bool)
{
    const double decay = getContext().decaySlow;

    for (int i = 0; i < sampleCount; ++i)
    {
        const float sample = buffer[i];
        buffer[i] = previousLeft;
        previousLeft = sample;
        peakLeft = juce::jmax (meterPosition (buffer[i]), peakLeft) * decay;
    }

    setMeterLevels (peakLeft, peakLeft);
    currentBbdFrequency.store (0.0f, std::memory_order_relaxed);
}
