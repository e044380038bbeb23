#pragma once

#include "dsp/LumenrailEffectCore.h"

/** The flanger's DSP core (interim: a one-sample delay with metering). */
class MirelundCore : public LumenrailEffectCore
{
public:
    MirelundCore (ParameterManager& manager, const SampleRateContext& pluginContext, BasePlugin* plugin);

    void prepare (bool sampleRateChanged) override;
    void parameterChanged (Parameter& parameter) override;
    void processStereo (float* inLeft, float* inRight, float* outLeft, float* outRight, int sampleCount, bool bypassed) override;
    void processMono (float* buffer, int sampleCount, bool bypassed) override;

    /** The BBD tick rate in Hz of the last processed block, 0 when idle. */
    float getCurrentBbdFrequency() const noexcept { return currentBbdFrequency.load (std::memory_order_relaxed); }

    std::atomic<float> currentBbdFrequency { 0.0f };

private:
    float previousLeft = 0.0f, previousRight = 0.0f;
    double peakLeft = 0.0, peakRight = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MirelundCore)
};
