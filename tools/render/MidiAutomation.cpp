#include "tools/render/MidiAutomation.h"

#include "content/RegularFile.h"

namespace
{
// A standard MIDI file of automation is a few megabytes at most; the whole
// file is read into memory, so anything far larger is refused.
constexpr juce::int64 maxMidiFileBytes = 64 * 1024 * 1024;

/** Converts the ascending tick times of one track to seconds along the
    file's tempo map, as juce::MidiFile::convertTimestampTicksToSeconds does,
    but walking the tempo map once per track instead of once per event (a file
    with many tempo changes and many events took quadratic time). */
class TickClock
{
  public:
    TickClock(const juce::MidiMessageSequence& tempoEvents, int timeFormat)
        : tempos(tempoEvents), format(timeFormat), tickLength(1.0 / (timeFormat & 0x7fff))
    {
        rewind();
    }

    /** Starts a new track from tick 0. */
    void rewind()
    {
        next = 0;
        lastTick = 0.0;
        secondsAtLastTick = 0.0;
        secondsPerTick = 0.5 * tickLength; // 120 bpm until the first tempo event
    }

    /** Seconds at `tick`; ticks must not decrease between rewinds. */
    double toSeconds(double tick)
    {
        if (format < 0) // SMPTE: frames per second times ticks per frame
            return tick / (-(format >> 8) * (format & 0xff));

        // Tempo events strictly before the tick take effect, as in JUCE.
        while (next < tempos.getNumEvents() && tempos.getEventPointer(next)->message.getTimeStamp() < tick)
        {
            const auto& m = tempos.getEventPointer(next)->message;
            secondsAtLastTick += (m.getTimeStamp() - lastTick) * secondsPerTick;
            lastTick = m.getTimeStamp();
            if (m.isTempoMetaEvent())
                secondsPerTick = tickLength * m.getTempoSecondsPerQuarterNote();
            ++next;
        }
        return secondsAtLastTick + (tick - lastTick) * secondsPerTick;
    }

  private:
    const juce::MidiMessageSequence& tempos;
    const int format;
    const double tickLength;
    int next = 0;
    double lastTick = 0.0, secondsAtLastTick = 0.0, secondsPerTick = 0.0;
};

/** Appends one event at the end of a MidiBuffer in the buffer's own layout
    (sample position, byte count, bytes). juce::MidiBuffer::addEvent searches
    the buffer from its start for every event, which made a block holding many
    events quadratic (100,000 controller moves on one tick took tens of
    seconds); the events here are already in order, so appending is right. */
void appendInOrder(juce::MidiBuffer& block, const juce::MidiMessage& message, int samplePosition)
{
    const auto numBytes = message.getRawDataSize();
    if (numBytes <= 0 || numBytes > 3) // channel messages only: at most three bytes
        return;
    const auto position = (juce::int32) samplePosition;
    const auto size = (juce::uint16) numBytes;
    juce::uint8 header[sizeof(position) + sizeof(size)];
    std::memcpy(header, &position, sizeof(position));
    std::memcpy(header + sizeof(position), &size, sizeof(size));
    block.data.addArray(static_cast<const juce::uint8*>(header), (int) sizeof(header));
    block.data.addArray(message.getRawData(), numBytes);
}
} // namespace

juce::String MidiAutomation::load(const juce::File& file, double sampleRate)
{
    events.clear();
    cursor = 0;

    if (!file.existsAsFile())
        return "MIDI file not found: " + file.getFullPathName();

    // Regular files only: a FIFO or device would block or never end.
    juce::MemoryBlock bytes;
    if (!RegularFile::read(file, bytes, maxMidiFileBytes))
        return "cannot read " + file.getFullPathName() + ": not a regular file of at most " +
               juce::String(maxMidiFileBytes / (1024 * 1024)) + " MB";
    if (auto problem = loadFromMemory(bytes, sampleRate); problem.isNotEmpty())
        return "cannot read " + file.getFullPathName() + ": " + problem;
    return {};
}

juce::String MidiAutomation::loadFromMemory(const juce::MemoryBlock& bytes, double sampleRate)
{
    events.clear();
    cursor = 0;
    juce::MemoryInputStream stream(bytes, false);
    juce::MidiFile midi;
    if (!midi.readFrom(stream))
        return "not a standard MIDI file";
    if (midi.getTimeFormat() == 0)
        return "no time division";

    juce::MidiMessageSequence tempoEvents;
    midi.findAllTempoEvents(tempoEvents);
    midi.findAllTimeSigEvents(tempoEvents);
    TickClock clock(tempoEvents, midi.getTimeFormat());

    for (int t = 0; t < midi.getNumTracks(); ++t)
    {
        clock.rewind();
        for (const auto* holder : *midi.getTrack(t))
        {
            const auto& m = holder->message;
            if (m.isMetaEvent() || m.isSysEx())
                continue;
            const auto seconds = clock.toSeconds(m.getTimeStamp());
            if (seconds < 0.0 || !std::isfinite(seconds))
                continue;
            const auto position = (juce::int64) std::llround(seconds * sampleRate);
            if (position > (juce::int64) std::numeric_limits<int>::max())
                continue;
            events.push_back({(int) position, m});
        }
    }

    // Stable: events at one sample keep the order of the file's tracks.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.position < b.position; });
    return {};
}

void MidiAutomation::fillBlock(juce::MidiBuffer& block, int start, int length)
{
    block.clear();
    while (cursor < events.size() && events[cursor].position < start)
        ++cursor;
    for (auto i = cursor; i < events.size() && events[i].position < start + length; ++i)
        appendInOrder(block, events[i].message, events[i].position - start);
}
