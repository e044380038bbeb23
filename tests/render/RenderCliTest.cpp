/*
 * Runs the command-line renderer as a child process on files in a per-test sandbox and checks its
 * exit codes, messages and written audio. The table of error cases drives one test. The others
 * cover overwriting, a write that fails, tails and output formats, input formats and rates, batch
 * jobs, parameter texts, preset lookup and PNG pictures. The table groups the exit codes: 2 for
 * bad options or output extensions, 3 for unreadable inputs, 4 for settings and side files, 5 for
 * output paths.
 */
#include "RenderTestSupport.h"

#include "plugin/BuildInfo.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

// The command line's promises: clear errors with distinct non-zero exit
// codes, nothing written on failure, existing files kept unless asked.
namespace mirelund::test
{
namespace
{
// A stereo sweep: the phase step starts at 0.002 rad per sample and grows by 2e-7 each sample. The
// right channel is the 90-degree-shifted cosine, so the channels differ, and the 0.4 amplitude
// stays well below full scale.
juce::AudioBuffer<float> makeSweepInput(int length)
{
    juce::AudioBuffer<float> audio(2, length);
    for (int i = 0; i < length; ++i)
    {
        const auto phase = 0.002 * i + 1e-7 * i * i; // a rising tone: every band gets signal
        audio.setSample(0, i, 0.4f * (float) std::sin(phase));
        audio.setSample(1, i, 0.4f * (float) std::cos(phase));
    }
    return audio;
}

class RenderCli : public ::testing::Test
{
  protected:
    // Declared before input and output so the sandbox exists when their initialisers run;
    // reordering the members would break input's creation.
    ScopedRenderSandbox sandbox;
    // A 12000-sample stereo input at 48 kHz, written afresh for every test.
    juce::File input = writeFloatWav(sandbox.getRoot().getChildFile("in.wav"), makeSweepInput(12000), 48000.0);
    // Only a path: the tests rely on this file not existing until a render writes it.
    juce::File output = sandbox.getRoot().getChildFile("out.wav");

    juce::String path(const juce::String& name) const { return sandbox.getRoot().getChildFile(name).getFullPathName(); }
};

struct ErrorCase
{
    const char* description;
    // Each placeholder is replaced by plain text, so "{dir}/out.mp3" becomes the sandbox path
    // followed by "/out.mp3".
    std::vector<juce::String> arguments; // "{in}" and "{out}" and "{dir}" are replaced
    int exitCode;
    // Only a substring of the printed output has to match.
    const char* messagePart;
};

const ErrorCase errorCases[] = {
    {"unknown option", {"{in}", "-o", "{out}", "--loudness", "11"}, 2, "unknown option --loudness"},
    {"option without its value", {"{in}", "-o", "{out}", "--preset"}, 2, "--preset needs a value"},
    {"malformed block size", {"{in}", "-o", "{out}", "--block", "12k"}, 2, "--block"},
    {"output extension", {"{in}", "-o", "{dir}/out.mp3"}, 2, ".wav or .flac"},
    {"missing input", {"{dir}/nothing.wav", "-o", "{out}"}, 3, "input file not found"},
    {"input that is not audio", {"{dir}/notes.wav", "-o", "{out}"}, 3, "not a readable WAV, AIFF or FLAC"},
    {"unknown preset", {"{in}", "-o", "{out}", "--preset", "No Such Preset"}, 4, "No Such Preset"},
    {"unknown parameter", {"{in}", "-o", "{out}", "--set", "Wobble=1"}, 4, "unknown parameter \"Wobble\""},
    {"enumeration value not an item",
     {"{in}", "-o", "{out}", "--set", "LFO Sync=Sideways"},
     4,
     "Off|Triplet|Dotted|Full"},
    {"number that is not one", {"{in}", "-o", "{out}", "--set", "Feedback L/M=lots"}, 4, "bad value \"lots\""},
    {"number out of range", {"{in}", "-o", "{out}", "--set", "FX Amount=1.5"}, 4, "a number from 0 to 1"},
    {"switch word", {"{in}", "-o", "{out}", "--set", "M/S Mode=maybe"}, 4, "On|Off"},
    {"display-only parameter", {"{in}", "-o", "{out}", "--set", "Current BBD Frequency=1000"}, 4, "display"},
    {"missing state file", {"{in}", "-o", "{out}", "--state", "{dir}/none.state"}, 4, "cannot read the state"},
    {"foreign state", {"{in}", "-o", "{out}", "--state", "{dir}/foreign.xml"}, 4, "is not a saved Mirelund state"},
    {"missing CC map", {"{in}", "-o", "{out}", "--map", "{dir}/none.mrccmap"}, 4, "MIDI CC map not found"},
    {"MIDI file that is not one", {"{in}", "-o", "{out}", "--midi", "{dir}/notes.wav"}, 4, "not a standard MIDI"},
    {"output folder missing", {"{in}", "-o", "{dir}/no/such/folder/out.wav"}, 5, "does not exist"},
    {"output is a folder", {"{in}", "-o", "{dir}/folder.wav"}, 5, "is a folder"},
    {"existing output without --overwrite", {"{in}", "-o", "{dir}/existing.wav"}, 5, "--overwrite"},
};

TEST_F(RenderCli, ErrorsExitNonZeroWithAClearMessageAndWriteNothing)
{
    // Side files named by the table: text posing as audio, a state of another application, and a
    // folder with a .wav name.
    sandbox.getRoot().getChildFile("notes.wav").replaceWithText("not audio");
    sandbox.getRoot().getChildFile("foreign.xml").replaceWithText("<PluginState application=\"Other\"/>");
    sandbox.getRoot().getChildFile("folder.wav").createDirectory();
    writeFloatWav(sandbox.getRoot().getChildFile("slow.wav"), makeSweepInput(800), 8000.0);
    {
        // JUCE's binary XML container claiming more text than it holds.
        juce::FileOutputStream chunk(sandbox.getRoot().getChildFile("truncated.chunk"));
        chunk.writeInt(0x21324356);
        // The length claims 100000 bytes while the text that follows is far shorter.
        chunk.writeInt(100000);
        chunk.writeString("<PluginState application=\"Mirelund\"");
    }
    const auto existing = sandbox.getRoot().getChildFile("existing.wav");
    // Must survive every case, because the renderer may not replace a file without --overwrite.
    existing.replaceWithText("keep me");

    for (auto& c : errorCases)
    {
        SCOPED_TRACE(c.description);
        juce::StringArray args;
        // Copied by value because replace returns a new string rather than changing this one.
        for (auto a : c.arguments)
            args.add(a.replace("{in}", input.getFullPathName())
                         .replace("{out}", output.getFullPathName())
                         .replace("{dir}", sandbox.getRoot().getFullPathName()));
        const auto run = runRenderer(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_TRUE(run.output.contains(c.messagePart)) << run.output;
        // Nothing is written on failure; no case may create out.wav, which also keeps each case
        // independent of the ones before it.
        EXPECT_FALSE(output.exists());
        // No temporary or partial files may remain anywhere in the sandbox.
        EXPECT_TRUE(sandbox.findLeftovers(sandbox.getRoot()).isEmpty());
        EXPECT_EQ(existing.loadFileAsString(), "keep me");
    }
}

TEST_F (RenderCli, VersionIsTheOneTheBuildDefined)
{
    const auto run = runRenderer ({ "--version" });
    EXPECT_EQ (run.exitCode, 0);
    // trim ignores surrounding whitespace such as the final line break.
    EXPECT_EQ (run.output.trim(), "mirelund-render " + juce::String (BuildInfo::getVersion()));
}

TEST_F(RenderCli, OverwriteReplacesAnExistingFileOnlyWhenAsked)
{
    output.replaceWithText("old");
    // Without --overwrite, an existing output is an output error (5) and stays untouched.
    EXPECT_EQ(runRenderer({input.getFullPathName(), "-o", output.getFullPathName()}).exitCode, 5);
    EXPECT_EQ(output.loadFileAsString(), "old");

    const auto run = runRenderer({input.getFullPathName(), "-o", output.getFullPathName(), "--overwrite"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto rendered = readAudio(output);
    EXPECT_EQ(rendered.getNumChannels(), 2);
    // Stereo output with the input's length: 12000 samples.
    EXPECT_EQ(rendered.getNumSamples(), 12000); // aligned with the input: latency removed, no tail asked
    // The summary line reports the peak and the speed relative to real time.
    EXPECT_TRUE(run.output.contains("peak")) << run.output;
    EXPECT_TRUE(run.output.contains("x realtime")) << run.output;
}

TEST_F(RenderCli, AFailedWriteKeepsThePreviousFileAndLeavesNoPartialFile)
{
    // A file-size limit makes the operating system refuse the write half way
    // (the signal it would send is ignored, so the write call fails instead).
    output.replaceWithText("previous render");
    // A 12000-sample stereo wav32f output carries 96000 bytes of samples, more than the 40-block
    // limit lets a process write. exec makes the renderer's exit code the shell's.
    const auto command = "trap '' XFSZ; ulimit -f 40; exec '" + juce::String(MIRELUND_RENDER_EXE) + "' '" +
                         input.getFullPathName() + "' -o '" + output.getFullPathName() +
                         "' --format wav32f --overwrite";
    const auto run = runProgram({"/bin/sh", "-c", command});
    // The failed write counts as an output error even though --overwrite was given.
    EXPECT_EQ(run.exitCode, 5) << run.output;
    // The previous file must stay whole, so the renderer must not write over it in place.
    EXPECT_EQ(output.loadFileAsString(), "previous render");
    EXPECT_TRUE(sandbox.findLeftovers(sandbox.getRoot()).isEmpty());
}

TEST_F(RenderCli, TailExtendsTheOutputAndFormatsChooseTheEncoding)
{
    struct Case
    {
        const char* name;
        const char* format;
        int bits;
    };
    for (auto c : {Case{"t.wav", "wav24", 24}, Case{"f.wav", "wav32f", 32}, Case{"c.flac", "flac", 24}})
    {
        SCOPED_TRACE(c.name);
        const auto run =
            runRenderer({input.getFullPathName(), "-o", path(c.name), "--format", c.format, "--tail", "0.5"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto rendered = readAudio(sandbox.getRoot().getChildFile(c.name));
        // A 0.5 s tail at 48 kHz adds 24000 samples to the 12000 of the input.
        EXPECT_EQ(rendered.getNumSamples(), 12000 + 24000);
    }
}

TEST_F(RenderCli, ReadsWavAiffAndFlacInMonoOrStereoAtTheirOwnRate)
{
    // A FLAC and an AIFF made by the renderer itself from other inputs.
    auto mono = makeSweepInput(5000);
    // Keeping the existing content while shrinking to one channel leaves the left sweep as the
    // mono signal.
    mono.setSize(1, 5000, true);
    const auto monoWav = writeFloatWav(sandbox.getRoot().getChildFile("mono.wav"), mono, 22050.0);
    const auto flac = sandbox.getRoot().getChildFile("stereo.flac");
    // Renders in.wav to FLAC, since the output format follows the .flac extension.
    ASSERT_EQ(runRenderer({input.getFullPathName(), "-o", flac.getFullPathName()}).exitCode, 0);
    const auto aiff = sandbox.getRoot().getChildFile("stereo96.aiff");
    {
        juce::AiffAudioFormat format;
        auto stream = std::make_unique<juce::FileOutputStream>(aiff);
        std::unique_ptr<juce::AudioFormatWriter> writer(format.createWriterFor(stream.get(), 96000.0, 2, 24, {}, 0));
        ASSERT_NE(writer, nullptr);
        // Released only after the writer exists: a JUCE writer that was created owns and deletes
        // its stream, and on failure the unique_ptr still frees it.
        stream.release();
        // The writer is destroyed at the end of this block, which finishes the AIFF before the
        // renderer reads it.
        writer->writeFromAudioSampleBuffer(makeSweepInput(9000), 0, 9000);
    }

    struct Case
    {
        juce::File file;
        double rate;
        int length;
    };
    for (auto& c : {Case{monoWav, 22050.0, 5000}, Case{flac, 48000.0, 12000}, Case{aiff, 96000.0, 9000}})
    {
        SCOPED_TRACE(c.file.getFileName());
        const auto out = sandbox.getRoot().getChildFile("from-" + c.file.getFileNameWithoutExtension() + ".wav");
        const auto run = runRenderer({c.file.getFullPathName(), "-o", out.getFullPathName()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        double rate = 0.0;
        const auto rendered = readAudio(out, &rate);
        // The renderer keeps the input's own rate rather than resampling.
        EXPECT_EQ(rate, c.rate);
        // Always stereo out, even from mono in.
        EXPECT_EQ(rendered.getNumChannels(), 2);
        // The length equals the input's, as no tail is asked.
        EXPECT_EQ(rendered.getNumSamples(), c.length);
        // A mono input feeds both sides of the stereo output.
        EXPECT_GT(rendered.getMagnitude(0, 0, c.length), 0.01f);
        EXPECT_GT(rendered.getMagnitude(1, 0, c.length), 0.01f);
    }
}

TEST_F(RenderCli, BatchRendersEveryInputIntoTheFolderAndMatchesSingleRenders)
{
    // The folder must exist beforehand.
    const auto folder = sandbox.getRoot().getChildFile("batch");
    folder.createDirectory();
    auto second = makeSweepInput(7000);
    second.applyGain(0.5f);
    // A second input with another rate, length and level, so a mix-up between the jobs would show.
    const auto input2 = writeFloatWav(sandbox.getRoot().getChildFile("in2.wav"), second, 44100.0);

    // Two inputs with --jobs 2 render concurrently; each output keeps its input's file name inside
    // the folder.
    const auto batch = runRenderer({input.getFullPathName(), input2.getFullPathName(), "--output-dir",
                                    folder.getFullPathName(), "--format", "wav32f", "--jobs", "2"});
    ASSERT_EQ(batch.exitCode, 0) << batch.output;

    // Each worker has its own plug-in instance: a batch result equals the
    // file rendered alone.
    for (auto& in : {input, input2})
    {
        SCOPED_TRACE(in.getFileName());
        const auto single = sandbox.getRoot().getChildFile("single-" + in.getFileName());
        ASSERT_EQ(runRenderer({in.getFullPathName(), "-o", single.getFullPathName(), "--format", "wav32f"}).exitCode,
                  0);
        const auto fromBatch = readAudio(folder.getChildFile(in.getFileName()));
        const auto alone = readAudio(single);
        ASSERT_EQ(fromBatch.getNumSamples(), alone.getNumSamples());
        // Bit-exact comparison, with no tolerance.
        EXPECT_EQ(firstDifference(fromBatch, alone), -1);
    }
}

TEST_F(RenderCli, SetAppliesPlainValueTextsAndListParamsShowsThem)
{
    // No input is needed: --list-params applies the --set and --quality options and prints the
    // resulting state. The lower-case words test that value texts match regardless of letter case.
    const auto run = runRenderer({"--list-params", "--set", "LFO Sync=dotted", "--set", "Feedback L/M=0.75", "--set",
                                  "Feedback Link=off", "--quality", "ultra"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Matches the name followed by a space, so a name cannot match a longer name that begins with
    // it.
    auto lineOf = [&run](const juce::String& name)
    {
        for (auto& line : juce::StringArray::fromLines(run.output))
            if (line.startsWith(name + " "))
                return line;
        return juce::String();
    };
    EXPECT_TRUE(lineOf("LFO Sync").contains("Dotted")) << run.output;
    EXPECT_TRUE(lineOf("Feedback L/M").contains("0.75")) << run.output;
    // The listing shows the plain value together with its display text.
    EXPECT_TRUE(lineOf("Feedback L/M").contains("+50%")) << run.output;
    EXPECT_TRUE(lineOf("Offline Processing Quality").contains("Ultra")) << run.output;
    // A parameter's line also states the values it accepts.
    EXPECT_TRUE(lineOf("Output Volume").contains("a number from 0 to 1")) << run.output;
}

TEST_F(RenderCli, PresetsAreFoundAsTheBrowserFindsThemAndSetsComeAfter)
{
    // The factory package goes where the renderer looks for it inside the sandbox's common data
    // folder.
    const auto factory = sandbox.getCommonDataFolder().getChildFile("Presets/Presets.t7rpkg");
    factory.getParentDirectory().createDirectory();
    ASSERT_TRUE(juce::File(MIRELUND_FACTORY_PACKAGE).copyFileTo(factory));
    const auto userPreset = juce::File(MIRELUND_TEST_DATA_DIR).getChildFile("render/Jet Stream.mrprs2");

    // The value starts at column 30 of a listing line and ends at the first space. A missing line
    // gives "(missing)", so it can never equal an expected value.
    auto valueOf = [](const juce::String& listing, const juce::String& name)
    {
        for (auto& line : juce::StringArray::fromLines(listing))
            if (line.startsWith(name + " "))
                return line.substring(30).trim().upToFirstOccurrenceOf(" ", false, false);
        return juce::String("(missing)");
    };

    // The factory package alone.
    auto run = runRenderer({"--preset", "Jet Stream", "--list-params"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(valueOf(run.output, "Feedback L/M"), "0.875");
    EXPECT_EQ(valueOf(run.output, "LFO Depth L/M"), "0.8");
    // --list-presets prints the source, the name and further fields separated by tabs.
    EXPECT_TRUE(runRenderer({"--list-presets"}).output.contains("Factory\tJet Stream\t"));

    // A user preset of the same name (other letter case) wins.
    ASSERT_TRUE(userPreset.copyFileTo(sandbox.getUserPresetFolder().getChildFile("Jet Stream.mrprs2")));
    // Found despite the lower-case name, and with the user file's values rather than the factory
    // ones.
    run = runRenderer({"--preset", "jet stream", "--list-params"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(valueOf(run.output, "Feedback L/M"), "0.25");
    EXPECT_EQ(valueOf(run.output, "LFO Sync"), "Dotted");
    const auto listing = runRenderer({"--list-presets"}).output;
    EXPECT_TRUE(listing.contains("User\tJet Stream\t")) << listing;
    // The user preset hides the factory entry of the same name.
    EXPECT_FALSE(listing.contains("Factory\tJet Stream\t")) << listing;

    // A preset file, then a --set on top of it.
    run = runRenderer({"--preset-file", userPreset.getFullPathName(), "--set", "LFO Depth L/M=0.6", "--list-params"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(valueOf(run.output, "Feedback L/M"), "0.25");
    EXPECT_EQ(valueOf(run.output, "LFO Depth L/M"), "0.6");

    // Something that is not a preset is refused.
    run = runRenderer({"--preset-file", input.getFullPathName(), "--list-params"});
    // A file that is not a preset is a settings error (4).
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(run.output.contains("is not a preset file")) << run.output;
}

TEST_F(RenderCli, PicturesAreWrittenAsPng)
{
    // The pictures are written alongside the audio render.
    const auto run = runRenderer({input.getFullPathName(), "-o", output.getFullPathName(), "--spectrogram",
                                  path("s.png"), "--waveform", path("w.png")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (auto name : {"s.png", "w.png"})
    {
        auto image = juce::ImageFileFormat::loadFrom(sandbox.getRoot().getChildFile(name));
        EXPECT_TRUE(image.isValid()) << name;
        // Checks a real picture rather than an empty or one-pixel image.
        EXPECT_GT(image.getWidth(), 1000) << name;
    }
}
} // namespace
} // namespace mirelund::test
