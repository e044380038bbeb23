#pragma once

#include <juce_core/juce_core.h>

/** How many events juce::MidiFile::readFrom would make of a standard MIDI
    file, found without building any of them.

    JUCE allocates every event of every track on the heap as it reads, so a
    hostile file of a few megabytes of two-byte events asks for gigabytes
    before anyone can look at the result. Counting first lets the renderer
    refuse such a file up front. The count follows JUCE 7's own reading rules
    (header, chunk walk, running status, system exclusive and meta lengths),
    so it is the number of events JUCE's tracks hold for every file JUCE
    accepts (the fuzz target checks exactly that). */
namespace MidiEventCount
{
/** Events (of every kind, meta events included) in the "MTrk" chunks that
    JUCE reads; 0 for bytes that are not a MIDI file. */
juce::int64 countEvents(const void* data, size_t numBytes);
} // namespace MidiEventCount
