/*
 * Maps a note index and a sync kind to LFO cycles per beat, and stores the host tempo and
 * position. Each setter raises the changed flag when its value differs. Only the note and sync
 * setters recompute the stored product.
 */
#include "dsp/Clock.h"

double Clock::noteFactor (int index) noexcept
{
    static constexpr double factors[] = { 1.0 / 256.0, 1.0 / 128.0, 1.0 / 64.0, 1.0 / 32.0, 1.0 / 16.0, 1.0 / 8.0, 1.0 / 4.0,
                                          1.0 / 2.0, 1.0, 2.0, 4.0, 8.0, 16.0 };
    // Index 10 gives 4 cycles per beat, which matches the default. Any index outside 0 … 12 gives
    // 0, so the product is 0 as well.
    return juce::isPositiveAndBelow (index, (int) std::size (factors)) ? factors[index] : 0.0;
}

double Clock::syncKindFactor (int kind) noexcept
{
    switch (kind)
    {
        case 0: return 1.0;
        case 1: return 2.0 / 3.0;
        case 2: return 1.5;
        default: return 0.0;
    }
}

void Clock::updateCyclesPerBeat() noexcept
{
    cyclesPerBeat.store (noteFactor (noteIndex) * syncKindFactor (syncKind), std::memory_order_relaxed);
}

void Clock::setNoteIndex (int newNoteIndex) noexcept
{
    // Once set, the flag stays set until clearChanged, even if a later call restores the old
    // value.
    changed = changed || newNoteIndex != noteIndex;
    noteIndex = newNoteIndex;
    updateCyclesPerBeat();
}

void Clock::setSyncKind (int newSyncKind) noexcept
{
    changed = changed || newSyncKind != syncKind;
    syncKind = newSyncKind;
    updateCyclesPerBeat();
}

void Clock::setTempo (double beatsPerMinute) noexcept
{
    changed = changed || beatsPerMinute != tempo;
    tempo = beatsPerMinute;
}

void Clock::setPosition (double quarterNotes) noexcept
{
    changed = changed || quarterNotes != position.load (std::memory_order_relaxed);
    position.store (quarterNotes, std::memory_order_relaxed);
}
