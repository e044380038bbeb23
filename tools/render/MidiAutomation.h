#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The events of a standard MIDI file placed on the sample grid of a render.
    All tracks are merged; tempo changes of the file are honoured, so an event
    lands where a sequencer playing the file at the same rate would put it. */
class MidiAutomation
{
  public:
    MidiAutomation() = default;

    /** Reads a .mid file and places its channel events at sample positions for
        `sampleRate` (rounded to the nearest sample). Returns an empty text on
        success, otherwise why the file was refused. */
    juce::String load(const juce::File& file, double sampleRate);

    /** As load, for the bytes of a file already in memory; the reason for a
        refusal does not name a file. */
    juce::String loadFromMemory(const juce::MemoryBlock& bytes, double sampleRate);

    /** Copies the events in [start, start + length) into `block`, with
        positions relative to `start`. Meant to be called for consecutive
        blocks; cheap because it walks from the previous position. */
    void fillBlock(juce::MidiBuffer& block, int start, int length);

    /** Number of events loaded (meta events such as tempo are not counted). */
    int getNumEvents() const noexcept { return (int) events.size(); }

    /** Sample position of the last event, or -1 when there is none. */
    int getLastEventPosition() const noexcept { return events.empty() ? -1 : events.back().position; }

  private:
    struct Event
    {
        int position;
        juce::MidiMessage message;
    };
    std::vector<Event> events;
    size_t cursor = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiAutomation)
};
