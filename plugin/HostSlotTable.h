#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

class Parameter;

/** Which parameter sits behind each host-parameter slot, and back.

    Hosts address parameters by slot; the plug-in addresses them by parameter
    index. The table is filled on the message thread and read from host and
    audio threads: the slot array and the reverse map each have their own lock,
    held only for a lookup. Per-slot values and "set by host" flags are atomics. */
class HostSlotTable
{
public:
    static constexpr int maxSlots = 256;

    HostSlotTable();

    /** Puts p in the slot, removing any earlier mapping of p and of the slot.
        A null p empties the slot. Out-of-range slots are ignored. */
    void assign (int slot, Parameter* p);
    /** Empties every slot and sets the slot count to 0. */
    void clear();

    /** The parameter in a slot, or null for an empty or out-of-range slot. */
    Parameter* getParameter (int slot) const;
    /** The slot holding the parameter with that index, or -1. */
    int getSlotOfIndex (int parameterIndex) const;

    /** Number of slots exposed to the host. */
    int getNumSlots() const noexcept { return numSlots.load(); }
    void setNumSlots (int count) noexcept { numSlots.store (juce::jlimit (0, maxSlots, count)); }

    /** The value a host wrote into a slot; the only value an empty slot has. */
    float getSlotValue (int slot) const noexcept;
    void setSlotValue (int slot, float value) noexcept;

    /** Raised while a host-originated change is being applied, so the change
        is not reported back to the host. */
    bool isSetByHost (int slot) const noexcept;
    void setSetByHost (int slot, bool isSet) noexcept;

private:
    juce::CriticalSection slotLock;
    std::array<Parameter*, maxSlots> slots {};
    juce::CriticalSection reverseLock;
    juce::HashMap<int, int> slotOfIndex { 101 };
    std::array<std::atomic<float>, maxSlots> slotValues;
    std::array<std::atomic<int>, maxSlots> setByHost;
    std::atomic<int> numSlots { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostSlotTable)
};
