#pragma once

#include "dsp/BasePluginCore.h"
#include "dsp/LiveReadouts.h"
#include "dsp/SampleRateContext.h"

#include <array>
#include <atomic>

class BasePlugin;

/** The effect layer of the core: transport, stereo/mono processing entry
    points and the two VU meter levels the editor polls.

    Processing works in place: the plug-in passes the same buffers as input
    and output. Sample counts may be any positive number, including 1. */
class LumenrailEffectCore : public BasePluginCore
{
public:
    /** The context and the plug-in are not owned and must outlive the core. */
    LumenrailEffectCore (ParameterManager& manager, const SampleRateContext& pluginContext, BasePlugin* plugin);

    /** The host tempo, whenever the plug-in learns it. */
    virtual void setTempo (double beatsPerMinute);
    /** The host position in quarter notes, once per block while the transport plays. */
    virtual void syncToPosition (double quarterNotePosition);
    /** Processes one stereo sub-block. */
    virtual void processStereo (float* inLeft, float* inRight, float* outLeft, float* outRight, int sampleCount, bool bypassed);
    /** Processes one mono sub-block in place. */
    virtual void processMono (float* buffer, int sampleCount, bool bypassed);

    /** Meter position in [0, 1] of a linear amplitude: 0 dBFS sits at 0.8,
        −24 dB at 0 and +6 dB at the top. Real-time safe. */
    double meterPosition (double amplitude) const noexcept
    {
        const double scaled = amplitude * 100.0 + 200.0;
        // Written so that NaN lands on a valid entry instead of an undefined cast.
        int index = 0;
        if (scaled >= (double) (meterScaleSize - 1))
            index = meterScaleSize - 1;
        else if (scaled > 0.0)
            index = (int) scaled;

        return meterScale[(size_t) index];
    }

    /** Publishes the two meter positions, clamped into [0, 1]. */
    void setMeterLevels (double left, double right) noexcept;

    /** Copies the meter positions (and a product's own values) into the
        plug-in's live readouts after a block. Audio thread; no allocation. */
    virtual void publishReadouts (LiveReadouts& readouts) const noexcept
    {
        readouts.setMeterLevels (getLeftLevel(), getRightLevel());
    }

    /** The meter positions last published; safe to read from any thread. */
    float getLeftLevel() const noexcept { return leftLevel.load (std::memory_order_relaxed); }
    float getRightLevel() const noexcept { return rightLevel.load (std::memory_order_relaxed); }

    static constexpr int meterScaleSize = 400;

    std::atomic<float> leftLevel { 0.0f };
    std::atomic<float> rightLevel { 0.0f };

protected:
    const SampleRateContext& getContext() const noexcept { return *context; }
    BasePlugin* getPlugin() const noexcept { return plugin; }

private:
    const SampleRateContext* context;
    BasePlugin* plugin;
    std::array<double, meterScaleSize> meterScale;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumenrailEffectCore)
};
