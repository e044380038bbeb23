/*
 * Checks that mirelund-render carries state through a saved file. Settings and quality written
 * with --save-state come back through --list-params, from the XML file and from a host-style
 * binary chunk. A CC map stored in the state drives a MIDI render exactly as the map file does.
 * Each test runs inside its own ScopedRenderSandbox and reaches the renderer only through command
 * lines and files.
 */
#include "RenderTestSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

// A saved state brings back the settings, the qualities and the CC map, in
// both file forms: the plain "PluginState" XML and a host chunk.
namespace mirelund::test
{
namespace
{
// Takes the first listing line that begins with the name and a space, reads from column 30 on and
// keeps the first word. For example, a line with "Feedback L/M" padded to column 30 and then "0.3"
// gives "0.3". The "(missing)" result makes a failed comparison show plainly that no line matched.
juce::String valueOf(const juce::String& listing, const juce::String& name)
{
    for (auto& line : juce::StringArray::fromLines(listing))
        if (line.startsWith(name + " "))
            return line.substring(30).trim().upToFirstOccurrenceOf(" ", false, false);
    return "(missing)";
}

TEST(RenderState, SavedStateRestoresSettingsInBothFileForms)
{
    ScopedRenderSandbox sandbox;
    const auto root = sandbox.getRoot();
    const auto xmlState = root.getChildFile("settings.xml");
    // Saves the state without rendering any audio; the three values set here are the ones read
    // back below.
    auto run = runRenderer({"--set", "Feedback L/M=0.3", "--set", "LFO Sync=Full", "--quality", "High", "--save-state",
                            xmlState.getFullPathName()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto xml = juce::parseXML(xmlState);
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(xml->hasTagName("PluginState"));

    // The same document as a host stores it.
    const auto chunk = root.getChildFile("settings.chunk");
    juce::MemoryBlock block;
    // copyXmlToBinary wraps the XML in JUCE's binary chunk format, the form a host stores, so the
    // renderer is expected to accept both forms from the file contents alone.
    juce::AudioProcessor::copyXmlToBinary(*xml, block);
    ASSERT_TRUE(chunk.replaceWithData(block.getData(), block.getSize()));

    for (auto& file : {xmlState, chunk})
    {
        // Labels any failure with the name of the file being read.
        SCOPED_TRACE(file.getFileName());
        run = runRenderer({"--state", file.getFullPathName(), "--list-params"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(valueOf(run.output, "Feedback L/M"), "0.3");
        EXPECT_EQ(valueOf(run.output, "LFO Sync"), "Full");
        EXPECT_EQ(valueOf(run.output, "Offline Processing Quality"), "High");
    }
}
TEST(RenderState, TheStatesCcMapDrivesMidiWithoutAMapFile)
{
    ScopedRenderSandbox sandbox;
    const auto root = sandbox.getRoot();
    // 12000 samples at 48 kHz: a quarter second of a 0.3-amplitude sine, the same in both
    // channels.
    juce::AudioBuffer<float> tone(2, 12000);
    for (int i = 0; i < tone.getNumSamples(); ++i)
        for (int ch = 0; ch < 2; ++ch)
            tone.setSample(ch, i, 0.3f * (float) std::sin(0.03 * i));
    const auto input = writeFloatWav(root.getChildFile("tone.wav"), tone, 48000.0);
    const auto map = root.getChildFile("fx.mrccmap");
    map.replaceWithText("<MidiControlMap name=\"Mirelund\"><assign CC=\"11\" param=\"FX Amount\"/></MidiControlMap>");
    juce::MidiMessageSequence track;
    // With no tempo event the file plays at the MIDI default of 120 BPM, so tick 200 is 200/480 of
    // a half-second beat. That is about 0.208 s, sample 10000 at 48 kHz, well inside the
    // 12000-sample tone.
    track.addEvent(juce::MidiMessage::controllerEvent(1, 11, 0), 200.0); // tick 200 at 120 BPM, 480 ppq
    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote(480);
    midiFile.addTrack(track);
    const auto midi = root.getChildFile("fx.mid");
    {
        juce::FileOutputStream stream(midi);
        midiFile.writeTo(stream);
    }

    const auto state = root.getChildFile("with-map.xml");
    // The state is saved from a run given only the map, so the later state-based render gets the
    // CC assignment through the state alone.
    ASSERT_EQ(runRenderer({"--map", map.getFullPathName(), "--save-state", state.getFullPathName()}).exitCode, 0);

    const auto fromMap = root.getChildFile("map.wav");
    const auto fromState = root.getChildFile("state.wav");
    const auto plain = root.getChildFile("plain.wav");
    for (auto& [file, extra] : {std::pair{fromMap, juce::StringArray{"--map", map.getFullPathName()}},
                                std::pair{fromState, juce::StringArray{"--state", state.getFullPathName()}},
                                std::pair{plain, juce::StringArray{}}})
    {
        juce::StringArray args{input.getFullPathName(), "-o", file.getFullPathName(), "--format", "wav32f"};
        // The plain render gets no MIDI, giving the baseline against which the controller's effect
        // is measured.
        if (file != plain)
            args.addArray({"--midi", midi.getFullPathName()});
        args.addArray(extra);
        const auto run = runRenderer(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    // The controller really acted (fully dry from its sample on), and the
    // state's map did exactly what the map file did.
    EXPECT_NE(firstDifference(readAudio(fromMap), readAudio(plain)), -1);
    EXPECT_EQ(firstDifference(readAudio(fromState), readAudio(fromMap)), -1);
}

} // namespace
} // namespace mirelund::test
