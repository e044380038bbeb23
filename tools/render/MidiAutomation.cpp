#include "tools/render/MidiAutomation.h"

#include "content/RegularFile.h"
#include "tools/render/MidiEventCount.h"

namespace
{
// A standard MIDI file of automation is a few megabytes at most; the whole
// file is read into memory, so anything far larger is refused.
constexpr juce::int64 maxMidiFileBytes = 64 * 1024 * 1024;

// JUCE keeps every event of a file on the heap; beyond this many (about
// forty minutes of sixteen controllers moving a hundred times a second) a file
// is refused before JUCE reads it, so a hostile one cannot ask for gigabytes.
constexpr juce::int64 maxMidiEvents = 4000000;

/** Converts tick times to seconds along the file's tempo map, with the same
    arithmetic as juce::MidiFile::convertTimestampTicksToSeconds (so the very
    same doubles), but with the seconds at every tempo event worked out once:
    JUCE walks the map from the start for every event, and its merge of the
    tracks' tempo events inserts one by one; both are quadratic in a hostile
    file with many tracks and tempo events. */
class TempoMap
{
  public:
    TempoMap(const juce::MidiFile& midi) : format(midi.getTimeFormat()), tickLength(1.0 / (format & 0x7fff))
    {
        // JUCE's tempo map: the tempo events of every track in track order,
        // then the time signatures; each placed after those at the same tick.
        std::vector<const juce::MidiMessage*> changes;
        for (const auto isWanted : {&juce::MidiMessage::isTempoMetaEvent, &juce::MidiMessage::isTimeSignatureMetaEvent})
            for (int t = 0; t < midi.getNumTracks(); ++t)
                for (const auto* holder : *midi.getTrack(t))
                    if ((holder->message.*isWanted)())
                        changes.push_back(&holder->message);
        std::stable_sort(changes.begin(), changes.end(),
                         [](const auto* a, const auto* b) { return a->getTimeStamp() < b->getTimeStamp(); });

        double lastTick = 0.0, seconds = 0.0, secondsPerTick = 0.5 * tickLength; // 120 bpm until the first tempo
        points.reserve(changes.size());
        for (const auto* m : changes)
        {
            seconds += (m->getTimeStamp() - lastTick) * secondsPerTick;
            lastTick = m->getTimeStamp();
            if (m->isTempoMetaEvent())
                secondsPerTick = tickLength * m->getTempoSecondsPerQuarterNote();
            points.push_back({lastTick, seconds, secondsPerTick});
        }
    }

    /** Seconds at `tick`. */
    double toSeconds(double tick) const
    {
        if (format < 0) // SMPTE: frames per second times ticks per frame
            return tick / (-(format >> 8) * (format & 0xff));

        // Tempo events strictly before the tick take effect, as in JUCE.
        const auto after = std::lower_bound(points.begin(), points.end(), tick,
                                            [](const Point& p, double t) { return p.tick < t; });
        if (after == points.begin())
            return 0.0 + tick * (0.5 * tickLength);
        const auto& p = *(after - 1);
        return p.seconds + (tick - p.tick) * p.secondsPerTick;
    }

  private:
    struct Point
    {
        double tick, seconds, secondsPerTick; // secondsPerTick from this tick on
    };
    const int format;
    const double tickLength;
    std::vector<Point> points;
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
    if (MidiEventCount::countEvents(bytes.getData(), bytes.getSize()) > maxMidiEvents)
        return "more than " + juce::String(maxMidiEvents) + " events";

    // No matching note-offs: automation needs none, and JUCE's pairing
    // searches the rest of the track for every unmatched note-on.
    juce::MemoryInputStream stream(bytes, false);
    juce::MidiFile midi;
    if (!midi.readFrom(stream, false))
        return "not a standard MIDI file";
    if (midi.getTimeFormat() == 0)
        return "no time division";

    const TempoMap tempoMap(midi);
    for (int t = 0; t < midi.getNumTracks(); ++t)
    {
        for (const auto* holder : *midi.getTrack(t))
        {
            const auto& m = holder->message;
            if (m.isMetaEvent() || m.isSysEx())
                continue;
            const auto seconds = tempoMap.toSeconds(m.getTimeStamp());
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
