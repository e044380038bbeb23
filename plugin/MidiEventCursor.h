#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>

/** The MIDI events of the current block in time order, plus the events a
    host scheduled beyond the end of an earlier block.

    Storage is a fixed array sized at construction, so taking a block's events
    never allocates on the audio thread. Only the first three bytes of an
    event are kept: controller messages are all the plug-in reads, and any
    other event only marks a place where the block is split (its bytes are not
    kept). When more events arrive than fit, the latest ones are dropped. */
class MidiEventCursor
{
public:
    static constexpr int capacity = 4096;

    struct Event
    {
        int samplePosition = 0;
        std::uint8_t data[3] {};
        std::uint8_t size = 0;

        /** The controller message, or a non-controller placeholder for any other event. No heap storage. */
        juce::MidiMessage toMessage() const noexcept;
    };

    MidiEventCursor() = default;

    /** Appends a block's events after those carried over, in time order;
        negative positions count as 0. Then starts reading from the first. */
    void addBlock (const juce::MidiBuffer& midi) noexcept;
    /** The next event not yet read, or null when none is left. */
    const Event* peek() const noexcept { return readPosition < numEvents ? &events[(size_t) readPosition] : nullptr; }
    /** Steps past the event peek() returned. */
    void advance() noexcept { ++readPosition; }
    /** Keeps the events at or beyond blockLength for the next block, moved
        earlier by blockLength, and forgets the rest. */
    void finishBlock (int blockLength) noexcept;
    /** Forgets every event (e.g. when playback is prepared anew). */
    void reset() noexcept;

    /** Number of events held (read or not). */
    int size() const noexcept { return numEvents; }

private:
    void insert (const Event& event) noexcept;

    std::array<Event, capacity> events {};
    int numEvents = 0;
    int readPosition = 0;
};
