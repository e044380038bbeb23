#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/** Turns a note value and a sync kind into LFO cycles per beat, and keeps
    the host tempo and position for a tempo-synchronised LFO.

    Note indexes 0 … 12 stand for 1/256 … 16 cycles per beat; sync kinds are
    0 "Full" (×1), 1 "Dotted" (×2/3, a cycle 1.5 times longer) and
    2 "Triplet" (×1.5). Anything else gives 0 cycles per beat. */
class Clock
{
public:
    Clock() = default;

    /** Selects the note value; recomputes cyclesPerBeat. */
    void setNoteIndex (int newNoteIndex) noexcept;
    /** Selects the sync kind; recomputes cyclesPerBeat. */
    void setSyncKind (int newSyncKind) noexcept;
    /** Stores the host tempo in beats per minute. */
    void setTempo (double beatsPerMinute) noexcept;
    /** Stores the host position in quarter notes. */
    void setPosition (double quarterNotes) noexcept;

    int getNoteIndex() const noexcept { return noteIndex; }
    int getSyncKind() const noexcept { return syncKind; }
    double getCyclesPerBeat() const noexcept { return cyclesPerBeat.load (std::memory_order_relaxed); }
    double getTempo() const noexcept { return tempo; }
    double getPosition() const noexcept { return position.load (std::memory_order_relaxed); }

    /** True once any setting changed value; cleared with clearChanged. */
    bool hasChanged() const noexcept { return changed; }
    void clearChanged() noexcept { changed = false; }

    /** The cycles-per-beat factor of a note index (0 for an unknown one). */
    static double noteFactor (int noteIndex) noexcept;
    /** The factor of a sync kind (0 for an unknown one). */
    static double syncKindFactor (int syncKind) noexcept;

private:
    void updateCyclesPerBeat() noexcept;

    int noteIndex = 10;
    int syncKind = 0;
    std::atomic<double> cyclesPerBeat { 4.0 };
    double tempo = 120.0;
    std::atomic<double> position { 0.0 };
    bool changed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Clock)
};
