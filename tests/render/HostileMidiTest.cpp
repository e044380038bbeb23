// Standard MIDI files built to make JUCE's reader slow or greedy: many tracks
// full of tempo changes, note-ons that never end, millions of tiny events.
// They read with the same placement JUCE's own conversion gives, or are
// refused with a reason before JUCE allocates anything.
#include "tools/render/MidiAutomation.h"
#include "tools/render/MidiEventCount.h"

#include <gtest/gtest.h>

namespace
{
constexpr double renderRate = 48000.0;

juce::MemoryBlock rawBytes(std::initializer_list<int> values)
{
    juce::MemoryBlock block;
    for (const auto v : values)
        block.append(&v, 1); // little-endian: the low byte
    return block;
}

/** A file of the header and the given raw track chunks (each "MTrk" + size +
    body), with the track count as given (not necessarily the real one). */
juce::MemoryBlock standardMidiFile(const std::vector<juce::MemoryBlock>& trackBodies, int fileType = 1,
                           int declaredTracks = -1, const char* chunkType = "MTrk")
{
    juce::MemoryOutputStream out;
    const auto tracks = declaredTracks >= 0 ? declaredTracks : (int) trackBodies.size();
    out.write("MThd", 4);
    out.writeIntBigEndian(6);
    out.writeShortBigEndian((short) fileType);
    out.writeShortBigEndian((short) tracks);
    out.writeShortBigEndian(96);
    for (const auto& body : trackBodies)
    {
        out.write(chunkType, 4);
        out.writeIntBigEndian((int) body.getSize());
        out.write(body.getData(), body.getSize());
    }
    return out.getMemoryBlock();
}

int eventsJuceReads(const juce::MemoryBlock& bytes, bool& accepted)
{
    juce::MemoryInputStream stream(bytes, false);
    juce::MidiFile midi;
    accepted = midi.readFrom(stream, false);
    int events = 0;
    for (int t = 0; t < midi.getNumTracks(); ++t)
        events += midi.getTrack(t)->getNumEvents();
    return events;
}

TEST(HostileMidi, EventsAreCountedAsJuceReadsThem)
{
    const struct
    {
        const char* what;
        juce::MemoryBlock bytes;
    } cases[] = {
        {"short messages", standardMidiFile({rawBytes({0, 0xb0, 7, 100, 10, 0x90, 60, 90, 0, 0xff, 0x2f, 0})})},
        {"running status", standardMidiFile({rawBytes({0, 0xb0, 7, 1, 1, 7, 2, 1, 7, 3, 0, 0xc0, 5, 3, 6, 2, 7})})},
        {"sysex with its length and end", standardMidiFile({rawBytes({0, 0xf0, 3, 0x43, 0x10, 0xf7, 0, 0xb0, 1, 2})})},
        {"sysex cut by a status byte", standardMidiFile({rawBytes({0, 0xf0, 2, 1, 2, 0x90, 60, 1, 5, 0xff, 0x2f, 0})})},
        {"meta longer than the track", standardMidiFile({rawBytes({0, 0xb0, 1, 2, 0, 0xff, 0x01, 0x7f, 65, 66})})},
        {"meta with a broken length", standardMidiFile({rawBytes({0, 0xff, 0x01, 0xff, 0xff, 0xff, 0xff, 0x01})})},
        {"delay that never ends", standardMidiFile({rawBytes({0, 0x90, 60, 1, 0x81, 0x82, 0x83, 0x84, 0x85})})},
        {"data byte without any status", standardMidiFile({rawBytes({0, 0x40, 0x40, 0, 0x90, 60, 1})})},
        {"short message cut at the end", standardMidiFile({rawBytes({0, 0x90, 60})})},
        {"system real-time bytes", standardMidiFile({rawBytes({0, 0xf8, 0, 0xf2, 1, 2, 0, 0xf7, 1})})},
        {"several tracks", standardMidiFile({rawBytes({0, 0xb0, 1, 2}), rawBytes({}), rawBytes({3, 0xe0, 0, 64, 1, 1, 1})})},
        {"foreign chunks are skipped", standardMidiFile({rawBytes({0, 0xb0, 1, 2})}, 1, -1, "XTRA")},
        {"more tracks declared than present", standardMidiFile({rawBytes({0, 0xb0, 1, 2})}, 1, 3)},
        {"fewer tracks declared than present", standardMidiFile({rawBytes({0, 0xb0, 1, 2}), rawBytes({0, 0xb0, 1, 2})}, 1, 1)},
        {"type 0 with two tracks", standardMidiFile({rawBytes({0, 0xb0, 1, 2}), rawBytes({0, 0xb0, 1, 2})}, 0)},
        {"no header", rawBytes({'M', 'T', 'h'})},
    };
    for (const auto& c : cases)
    {
        bool accepted = false;
        const auto expected = eventsJuceReads(c.bytes, accepted);
        if (accepted)
            EXPECT_EQ(MidiEventCount::countEvents(c.bytes.getData(), c.bytes.getSize()), expected) << c.what;
        else
            EXPECT_GE(MidiEventCount::countEvents(c.bytes.getData(), c.bytes.getSize()), expected) << c.what;
    }

    // A RIFF wrapper (RMID) in front of the header, as JUCE accepts it.
    auto wrapped = rawBytes({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'R', 'M', 'I', 'D', 'd', 'a', 't', 'a', 0, 0, 0, 0});
    wrapped.append(cases[1].bytes.getData(), cases[1].bytes.getSize());
    bool accepted = false;
    const auto expected = eventsJuceReads(wrapped, accepted);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(MidiEventCount::countEvents(wrapped.getData(), wrapped.getSize()), expected);
}

TEST(HostileMidi, AFileOfMillionsOfTinyEventsIsRefusedBeforeJuceReadsIt)
{
    // 4,000,001 program changes: the first with its status byte (three
    // bytes), the others in running status (two bytes each).
    juce::MemoryBlock body(3 + 2 * 4000000);
    auto* b = static_cast<juce::uint8*>(body.getData());
    b[0] = 0;
    b[1] = 0xc0;
    b[2] = 1;
    for (size_t i = 3; i < body.getSize(); i += 2)
    {
        b[i] = 0;
        b[i + 1] = 2;
    }
    const auto bytes = standardMidiFile({body});
    EXPECT_EQ(MidiEventCount::countEvents(bytes.getData(), bytes.getSize()), 4000001);

    MidiAutomation automation;
    EXPECT_EQ(automation.loadFromMemory(bytes, renderRate), "more than 4000000 events");
    EXPECT_EQ(automation.getNumEvents(), 0);
}

TEST(HostileMidi, ManyTracksOfTempoChangesAndEndlessNotesPlaceEventsAsJuceDoes)
{
    // Tempo changes and time signatures spread over many tracks, several on
    // one tick, and note-ons that are never ended: JUCE's tempo merge and
    // note pairing are quadratic in these; the placement must still be JUCE's.
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote(96);
    for (int t = 0; t < 60; ++t)
    {
        juce::MidiMessageSequence track;
        for (int i = 0; i < 40; ++i)
        {
            const auto tick = 13.0 * i + (t % 7);
            track.addEvent(juce::MidiMessage::tempoMetaEvent(300000 + 1009 * ((t * 40 + i) % 97)), tick);
            if (i % 5 == 0)
                track.addEvent(juce::MidiMessage::timeSignatureMetaEvent(3 + t % 4, 4), tick);
            track.addEvent(juce::MidiMessage::noteOn(1 + t % 16, (t + i) % 128, (juce::uint8) 100), tick + 3);
            track.addEvent(juce::MidiMessage::controllerEvent(1 + t % 16, 7, i % 128), tick + 5.5);
        }
        midi.addTrack(track);
    }
    juce::MemoryOutputStream out;
    midi.writeTo(out);
    const auto bytes = out.getMemoryBlock();

    MidiAutomation automation;
    ASSERT_EQ(automation.loadFromMemory(bytes, renderRate), juce::String());

    // JUCE's reference: read without pairing, converted by JUCE itself.
    juce::MemoryInputStream in(bytes, false);
    juce::MidiFile reference;
    ASSERT_TRUE(reference.readFrom(in, false));
    reference.convertTimestampTicksToSeconds();
    std::vector<int> expected;
    for (int t = 0; t < reference.getNumTracks(); ++t)
        for (const auto* event : *reference.getTrack(t))
            if (!event->message.isMetaEvent())
                expected.push_back((int) std::llround(event->message.getTimeStamp() * renderRate));
    std::sort(expected.begin(), expected.end());

    std::vector<int> placed;
    juce::MidiBuffer block;
    for (int start = 0; start <= expected.back(); start += 1024)
    {
        automation.fillBlock(block, start, 1024);
        for (const auto event : block)
            placed.push_back(start + event.samplePosition);
    }
    ASSERT_EQ(automation.getNumEvents(), 60 * 80);
    EXPECT_EQ(placed, expected);
}
} // namespace
