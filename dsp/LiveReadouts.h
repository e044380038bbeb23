#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

/** What the audio side publishes for live displays: the two meter positions
    and a few values of the product's own (a product names its slots).

    Every value is a single atomic written after a processed block and read by
    the editor's timer, so the display never touches the DSP core, never
    takes a lock and never makes the audio thread wait. */
class LiveReadouts
{
public:
    static constexpr int maxValues = 4;

    LiveReadouts()
    {
        for (auto& value : values)
            value.store (0.0f, std::memory_order_relaxed);
    }

    /** Meter positions in [0, 1] (see LumenrailEffectCore::meterPosition). */
    void setMeterLevels (float left, float right) noexcept
    {
        leftLevel.store (left, std::memory_order_relaxed);
        rightLevel.store (right, std::memory_order_relaxed);
    }
    float getLeftLevel() const noexcept { return leftLevel.load (std::memory_order_relaxed); }
    float getRightLevel() const noexcept { return rightLevel.load (std::memory_order_relaxed); }

    /** A product value; slots outside [0, maxValues) are ignored and read 0. */
    void setValue (int slot, float value) noexcept
    {
        if (juce::isPositiveAndBelow (slot, maxValues))
            values[(size_t) slot].store (value, std::memory_order_relaxed);
    }
    float getValue (int slot) const noexcept
    {
        return juce::isPositiveAndBelow (slot, maxValues) ? values[(size_t) slot].load (std::memory_order_relaxed) : 0.0f;
    }

private:
    std::atomic<float> leftLevel { 0.0f }, rightLevel { 0.0f };
    std::array<std::atomic<float>, maxValues> values;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LiveReadouts)
};
