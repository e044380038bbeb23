/*
 * Maps host-parameter slots to parameters and parameter indexes back to slots, keeping both
 * directions consistent under two locks taken in a fixed order. Per-slot host values and
 * set-by-host flags sit in atomic arrays beside the mapping and are read and written without
 * locking.
 */
#include "plugin/HostSlotTable.h"

#include "parameters/Parameter.h"

// Every slot starts with value 0 and no set-by-host flag.
HostSlotTable::HostSlotTable()
{
    for (auto& value : slotValues)
        value.store (0.0f);
    for (auto& flag : setByHost)
        flag.store (0);
}

void HostSlotTable::assign (int slot, Parameter* p)
{
    if (! juce::isPositiveAndBelow (slot, maxSlots))
        return;

    // Both locks are taken, slot lock first as in clear, so the two directions are always updated
    // together.
    const juce::ScopedLock sl (slotLock);
    const juce::ScopedLock rl (reverseLock);

    if (auto* previous = slots[(size_t) slot])
        slotOfIndex.remove (previous->getIndex());

    // If p already sits in another slot, that slot is emptied: with p in slot 3, assign (7, p)
    // leaves slot 3 null and maps p's index to 7.
    if (p != nullptr && slotOfIndex.contains (p->getIndex()))
    {
        const int oldSlot = slotOfIndex[p->getIndex()];
        if (juce::isPositiveAndBelow (oldSlot, maxSlots))
            slots[(size_t) oldSlot] = nullptr;
    }

    slots[(size_t) slot] = p;
    if (p != nullptr)
        slotOfIndex.set (p->getIndex(), slot);
}

void HostSlotTable::clear()
{
    const juce::ScopedLock sl (slotLock);
    const juce::ScopedLock rl (reverseLock);
    slots.fill (nullptr);
    slotOfIndex.clear();
    numSlots.store (0);
}

Parameter* HostSlotTable::getParameter (int slot) const
{
    if (! juce::isPositiveAndBelow (slot, maxSlots))
        return nullptr;
    const juce::ScopedLock sl (slotLock);
    return slots[(size_t) slot];
}

int HostSlotTable::getSlotOfIndex (int parameterIndex) const
{
    const juce::ScopedLock rl (reverseLock);
    return slotOfIndex.contains (parameterIndex) ? slotOfIndex[parameterIndex] : -1;
}

float HostSlotTable::getSlotValue (int slot) const noexcept
{
    return juce::isPositiveAndBelow (slot, maxSlots) ? slotValues[(size_t) slot].load() : 0.0f;
}

void HostSlotTable::setSlotValue (int slot, float value) noexcept
{
    if (juce::isPositiveAndBelow (slot, maxSlots))
        slotValues[(size_t) slot].store (value);
}

bool HostSlotTable::isSetByHost (int slot) const noexcept
{
    return juce::isPositiveAndBelow (slot, maxSlots) && setByHost[(size_t) slot].load() != 0;
}

void HostSlotTable::setSetByHost (int slot, bool isSet) noexcept
{
    if (juce::isPositiveAndBelow (slot, maxSlots))
        setByHost[(size_t) slot].store (isSet ? 1 : 0);
}
