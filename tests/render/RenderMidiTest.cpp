#include "RenderTestSupport.h"

#include "tools/render/MidiAutomation.h"

#include <gtest/gtest.h>

// MIDI controllers reach parameters through the CC map at the exact sample
// of their event, whatever the block size.
namespace mirelund::test
{
namespace
{
constexpr double rate = 48000.0;
constexpr int ticksPerQuarter = 480;

/** One track with controller events at given ticks, at the default tempo of
    120 BPM, so a tick is 1/960 s and 50 samples at 48 kHz. */
juce::File writeMidiFile(const juce::File& file, std::initializer_list<std::pair<int, int>> tickAndValue,
                         int controller, double bpm = 120.0)
{
    juce::MidiMessageSequence track;
    track.addEvent(juce::MidiMessage::tempoMetaEvent((int) std::lround(60000000.0 / bpm)), 0.0);
    for (auto [tick, value] : tickAndValue)
        track.addEvent(juce::MidiMessage::controllerEvent(1, controller, value), tick);
    track.updateMatchedPairs();
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote(ticksPerQuarter);
    midi.addTrack(track);
    file.deleteFile();
    juce::FileOutputStream stream(file);
    midi.writeTo(stream);
    return file;
}

juce::File writeMap(const juce::File& file, int controller, const juce::String& parameterName)
{
    file.replaceWithText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MidiControlMap name=\"Mirelund\">\n"
                         "  <assign CC=\"" +
                         juce::String(controller) + "\" param=\"" + parameterName + "\"/>\n</MidiControlMap>\n");
    return file;
}

juce::AudioBuffer<float> steadyTone(int length)
{
    juce::AudioBuffer<float> audio(2, length);
    for (int i = 0; i < length; ++i)
        for (int ch = 0; ch < 2; ++ch)
            audio.setSample(ch, i, 0.3f * (float) std::sin(2.0 * juce::MathConstants<double>::pi * 220.0 * i / rate));
    return audio;
}

TEST(MidiAutomationPlacement, FollowsTheFilesTempoMap)
{
    ScopedRenderSandbox sandbox;
    // 60 BPM: a quarter note is one second, so tick 240 lies at 0.5 s.
    const auto file = writeMidiFile(sandbox.getRoot().getChildFile("slow.mid"), {{240, 10}, {960, 20}}, 7, 60.0);
    MidiAutomation automation;
    ASSERT_EQ(automation.load(file, rate), juce::String());
    ASSERT_EQ(automation.getNumEvents(), 2);

    // Walk in blocks of 1000 samples: the events land at 24000 and 96000.
    juce::Array<int> positions;
    juce::MidiBuffer block;
    for (int start = 0; start < 100000; start += 1000)
    {
        automation.fillBlock(block, start, 1000);
        for (const auto event : block)
            positions.add(start + event.samplePosition);
    }
    EXPECT_EQ(positions, juce::Array<int>({24000, 96000}));
}

TEST(MidiAutomationPlacement, TempoChangesAnywhereInTheFileAreHonouredForEveryTrack)
{
    // Tempo in one track, controllers in another, as sequencers write files:
    // the positions must agree with JUCE's own tick-to-seconds conversion.
    juce::MidiMessageSequence tempo, controllers;
    for (int i = 0; i < 50; ++i)
        tempo.addEvent(juce::MidiMessage::tempoMetaEvent(400000 + 7919 * i), 97.0 * i);
    for (int i = 0; i < 300; ++i)
        controllers.addEvent(juce::MidiMessage::controllerEvent(1, 7, i % 128), 17.0 * i);
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote(ticksPerQuarter);
    midi.addTrack(tempo);
    midi.addTrack(controllers);
    juce::MemoryOutputStream bytes;
    midi.writeTo(bytes);

    MidiAutomation automation;
    ASSERT_EQ(automation.loadFromMemory(bytes.getMemoryBlock(), rate), juce::String());
    midi.convertTimestampTicksToSeconds();
    juce::Array<int> expected, placed;
    for (const auto* event : *midi.getTrack(1))
        if (!event->message.isMetaEvent())
            expected.add((int) std::llround(event->message.getTimeStamp() * rate));
    juce::MidiBuffer block;
    for (int start = 0; start <= expected.getLast(); start += 512)
    {
        automation.fillBlock(block, start, 512);
        for (const auto event : block)
            placed.add(start + event.samplePosition);
    }
    EXPECT_EQ(placed, expected);
}

TEST(MidiAutomationPlacement, AHundredThousandEventsOnOneTickComeOutInOrder)
{
    // Placing them costs linear time (the render of such a file is measured
    // by the renderer's realtime figure, not here); all of them land in one
    // block at one sample, in the order of the file.
    juce::MidiMessageSequence track;
    for (int i = 0; i < 100000; ++i)
        track.addEvent(juce::MidiMessage::controllerEvent(1 + i % 16, i % 120, (i / 120) % 128), 10.0);
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote(ticksPerQuarter);
    midi.addTrack(track);
    juce::MemoryOutputStream bytes;
    midi.writeTo(bytes);

    MidiAutomation automation;
    ASSERT_EQ(automation.loadFromMemory(bytes.getMemoryBlock(), rate), juce::String());
    ASSERT_EQ(automation.getNumEvents(), 100000);
    juce::MidiBuffer block;
    automation.fillBlock(block, 0, 512);
    int i = 0;
    for (const auto event : block)
    {
        const auto message = event.getMessage();
        ASSERT_EQ(event.samplePosition, 500) << i; // tick 10 at 120 BPM: 10/960 s
        ASSERT_EQ(message.getChannel(), 1 + i % 16) << i;
        ASSERT_EQ(message.getControllerNumber(), i % 120) << i;
        ASSERT_EQ(message.getControllerValue(), (i / 120) % 128) << i;
        ++i;
    }
    EXPECT_EQ(i, 100000);
}

TEST(MidiAutomationPlacement, ControllerChangesTheParameterExactlyAtItsSample)
{
    ScopedRenderSandbox sandbox;
    const auto root = sandbox.getRoot();
    const auto input = writeFloatWav(root.getChildFile("tone.wav"), steadyTone(24000), rate);
    // CC 7 at tick 100 = sample 5000 and back up at tick 300 = sample 15000.
    const auto midi = writeMidiFile(root.getChildFile("volume.mid"), {{100, 0}, {300, 127}}, 7);
    const auto map = writeMap(root.getChildFile("volume.mrccmap"), 7, "Output Volume");
    writeMidiFile(root.getChildFile("first-only.mid"), {{100, 0}}, 7);
    auto render = [&](const juce::String& name, juce::StringArray extra)
    {
        const auto file = root.getChildFile(name);
        juce::StringArray args{input.getFullPathName(), "-o", file.getFullPathName(), "--format", "wav32f"};
        args.addArray(extra);
        const auto run = runRenderer(args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return readAudio(file);
    };

    // In the plug-in's own timeline (latency kept), "Output Volume" acts on
    // the output, so the first sample processed after the event is the first
    // that changes.
    const auto reference = render("plain.wav", {"--no-latency-compensation"});
    // Block sizes that put the event in the middle of a block, at a block
    // start and one sample after it, and a block per sample.
    for (auto block : {"512", "1000", "4999", "1"})
    {
        SCOPED_TRACE(block);
        const auto result =
            render(juce::String("cc-") + block + ".wav", {"--no-latency-compensation", "--midi", midi.getFullPathName(),
                                                          "--map", map.getFullPathName(), "--block", block});
        ASSERT_EQ(result.getNumSamples(), reference.getNumSamples());
        EXPECT_EQ(firstDifference(result, reference), 5000);
        // The volume falls towards silence, then the second controller (full
        // volume, +12 dB) takes over at its own sample.
        EXPECT_LT(result.getMagnitude(0, 9000, 1000), 0.5f * reference.getMagnitude(0, 9000, 1000));
        EXPECT_EQ(firstDifference(result, render(juce::String("no-second-") + block + ".wav",
                                                 {"--no-latency-compensation", "--midi",
                                                  root.getChildFile("first-only.mid").getFullPathName(), "--map",
                                                  map.getFullPathName(), "--block", block})),
                  15000);
    }
}

TEST(MidiAutomationPlacement, LatencyCompensationShiftsAudioAndAutomationTogether)
{
    // As in a host with delay compensation, the output is moved earlier by
    // the plug-in's latency (one sample) as a whole: automation keeps its
    // place relative to the sound the plug-in produced.
    ScopedRenderSandbox sandbox;
    const auto root = sandbox.getRoot();
    const auto input = writeFloatWav(root.getChildFile("tone.wav"), steadyTone(24000), rate);
    const auto midi = writeMidiFile(root.getChildFile("volume.mid"), {{100, 0}}, 7);
    const auto map = writeMap(root.getChildFile("volume.mrccmap"), 7, "Output Volume");

    const auto raw = root.getChildFile("raw.wav");
    const auto aligned = root.getChildFile("aligned.wav");
    for (auto [file, compensate] : {std::pair{raw, false}, std::pair{aligned, true}})
    {
        juce::StringArray args{input.getFullPathName(), "-o",    file.getFullPathName(), "--format", "wav32f", "--midi",
                               midi.getFullPathName(),  "--map", map.getFullPathName()};
        if (!compensate)
            args.add("--no-latency-compensation");
        ASSERT_EQ(runRenderer(args).exitCode, 0);
    }
    const auto late = readAudio(raw);
    const auto early = readAudio(aligned);
    ASSERT_EQ(late.getNumSamples(), early.getNumSamples());
    juce::AudioBuffer<float> shifted(2, late.getNumSamples() - 1);
    for (int ch = 0; ch < 2; ++ch)
        shifted.copyFrom(ch, 0, late, ch, 1, shifted.getNumSamples());
    EXPECT_EQ(firstDifference(shifted, early), -1);
    EXPECT_NE(firstDifference(late, early), -1);
}
TEST(MidiAutomationPlacement, MidiWithoutAnyAssignmentWarnsAndChangesNothing)
{
    ScopedRenderSandbox sandbox;
    const auto root = sandbox.getRoot();
    const auto input = writeFloatWav(root.getChildFile("tone.wav"), steadyTone(12000), rate);
    const auto midi = writeMidiFile(root.getChildFile("volume.mid"), {{100, 0}}, 7);
    const auto plain = root.getChildFile("plain.wav");
    const auto withMidi = root.getChildFile("midi.wav");
    ASSERT_EQ(runRenderer({input.getFullPathName(), "-o", plain.getFullPathName(), "--format", "wav32f"}).exitCode, 0);
    const auto run = runRenderer({input.getFullPathName(), "-o", withMidi.getFullPathName(), "--format", "wav32f",
                                  "--midi", midi.getFullPathName()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.output.contains("warning: the MIDI CC map assigns no controller")) << run.output;
    EXPECT_EQ(firstDifference(readAudio(plain), readAudio(withMidi)), -1);
}

} // namespace
} // namespace mirelund::test
