#include "tools/render/MidiAutomation.h"

juce::String MidiAutomation::load(const juce::File& file, double sampleRate)
{
    events.clear();
    cursor = 0;

    if (!file.existsAsFile())
        return "MIDI file not found: " + file.getFullPathName();

    juce::FileInputStream stream(file);
    juce::MidiFile midi;
    if (!stream.openedOk() || !midi.readFrom(stream))
        return "cannot read " + file.getFullPathName() + ": not a standard MIDI file";
    // SMPTE time formats are negative; JUCE converts both kinds to seconds.
    if (midi.getTimeFormat() == 0)
        return "cannot read " + file.getFullPathName() + ": no time division";

    midi.convertTimestampTicksToSeconds();

    for (int t = 0; t < midi.getNumTracks(); ++t)
    {
        const auto* track = midi.getTrack(t);
        for (const auto* holder : *track)
        {
            const auto& m = holder->message;
            if (m.isMetaEvent() || m.isSysEx())
                continue;
            const auto seconds = m.getTimeStamp();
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
        block.addEvent(events[i].message, events[i].position - start);
}
