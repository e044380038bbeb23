/*
 * Builds a 400-entry table from linear amplitude to a 0 … 1 meter position once at construction,
 * so meterPosition costs one index later; the processing hooks are empty defaults, and
 * setMeterLevels clamps and publishes both levels through relaxed atomics.
 */
#include "dsp/LumenrailEffectCore.h"

#include <cmath>

LumenrailEffectCore::LumenrailEffectCore (ParameterManager& manager, const SampleRateContext& pluginContext, BasePlugin* owner)
    : BasePluginCore (manager), context (&pluginContext), plugin (owner)
{
    // Entry k covers the amplitude (k - 200) / 100, i.e. -2 ... +1.99 in steps
    // of 0.01; a 30 dB scale that puts 0 dBFS at 0.8.
    for (int k = 0; k < meterScaleSize; ++k)
    {
        // Example: k = 280 gives 0.8, about −1.94 dB, so the position is about 0.735; k = 0 gives
        // 2, which is +6.02 dB and is clamped to 1.
        const double amplitude = std::abs ((k - 200) / 100.0);
        double position = 0.0;

        // Entry 200 is amplitude 0, whose log10 would be −infinity, so it keeps position 0.
        if (amplitude > 1.0e-16)
            position = juce::jlimit (0.0, 1.0, 20.0 * std::log10 (amplitude) / 30.0 + 0.8);

        meterScale[(size_t) k] = position;
    }
}

void LumenrailEffectCore::setTempo (double) {}
void LumenrailEffectCore::syncToPosition (double) {}
void LumenrailEffectCore::processStereo (float*, float*, float*, float*, int, bool) {}
void LumenrailEffectCore::processMono (float*, int, bool) {}

void LumenrailEffectCore::setMeterLevels (double left, double right) noexcept
{
    leftLevel.store ((float) juce::jlimit (0.0, 1.0, left), std::memory_order_relaxed);
    rightLevel.store ((float) juce::jlimit (0.0, 1.0, right), std::memory_order_relaxed);
}
