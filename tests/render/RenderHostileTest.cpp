// The renderer against damaged inputs, wrong kinds of files, resource limits
// and interruptions: every failure is an error with the right exit code, the
// previous output stays byte for byte, and nothing is left behind.
#include "RenderTestSupport.h"

#include "support/ChildExit.h"
#include "tools/render/MidiAutomation.h"
#include "support/ChildOutput.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <csignal>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mirelund::test
{
namespace
{
// Builds a stereo test signal of `length` samples: a sine stepping 0.05 radians per sample at
// amplitude 0.3, with the right channel one radian ahead of the left so the two channels never
// hold identical data.
juce::AudioBuffer<float> tone(int length)
{
    juce::AudioBuffer<float> audio(2, length);
    for (int i = 0; i < length; ++i)
        for (int ch = 0; ch < 2; ++ch)
            audio.setSample(ch, i, 0.3f * (float) std::sin(0.05 * i + ch));
    return audio;
}

// Writes `length` samples of the tone in the given format and bit depth and returns the file, so
// callers can build it inline.
juce::File writeEncoded(const juce::File& file, juce::AudioFormat& format, int bits, int length,
                        double rate = 48000.0)
{
    // A JUCE FileOutputStream writes after any existing content, so the old file is removed first
    // to get a file holding only this encoding.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    // On success the writer owns the stream, which is why it is released just below; on failure
    // the unique_ptr still frees the stream and the file stays empty.
    std::unique_ptr<juce::AudioFormatWriter> writer(format.createWriterFor(stream.get(), rate, 2, bits, {}, 0));
    if (writer != nullptr)
    {
        stream.release();
        const auto audio = tone(length);
        writer->writeFromAudioSampleBuffer(audio, 0, length);
    }
    return file;
}

// Plain 24-bit stereo WAV, 48 kHz unless a rate is given; the resource-limit test passes 352800 to
// get a fast input.
juce::File writeWav(const juce::File& file, int length, double rate = 48000.0)
{
    juce::WavAudioFormat wav;
    return writeEncoded(file, wav, 24, length, rate);
}

// Whole-file contents, used both to damage copies and to compare files byte for byte before and
// after a run.
juce::MemoryBlock bytesOf(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return block;
}

/** A copy of the file's first `size` bytes. */
juce::File cutCopy(const juce::File& from, const juce::File& to, size_t size)
{
    const auto all = bytesOf(from);
    // The size is clamped to the source length, so asking for more bytes than exist gives a full
    // copy instead of reading past the block.
    to.replaceWithData(all.getData(), juce::jmin(size, all.getSize()));
    return to;
}

class RenderHostile : public ::testing::Test
{
  protected:
    // Members are initialised in declaration order, so the sandbox must come before `root`, and
    // `root` before `output`, which is built from it.
    ScopedRenderSandbox sandbox;
    juce::File root = sandbox.getRoot();
    juce::File output = root.getChildFile("out.wav");

    juce::String path(const juce::String& name) const { return root.getChildFile(name).getFullPathName(); }

    /** Runs the renderer under sh with a resource limit set first. */
    ToolRun runLimited(const juce::String& limit, const juce::StringArray& arguments) const
    {
        // The limit runs in the shell, and `exec` then replaces the shell with the renderer, so
        // the renderer inherits the limit and its exit code is the run's exit code; single quotes
        // keep paths with spaces as one argument.
        juce::String command = limit + "; exec '" + juce::String(MIRELUND_RENDER_EXE) + "'";
        for (auto& a : arguments)
            command << " '" << a << "'";
        return runProgram({"/bin/sh", "-c", command});
    }

    /** Neither temporary files nor instance temporary folders anywhere in the sandbox. */
    void expectNoDebris() const
    {
        // Searches recursively without following symlinks, so only files inside the sandbox are
        // examined; any name containing ".partial" counts as a leftover output write.
        for (auto& f : root.findChildFiles(juce::File::findFilesAndDirectories, true, "*",
                                           juce::File::FollowSymlinks::no))
            EXPECT_FALSE(f.getFileName().contains(".partial")) << f.getFullPathName();
        // This folder lies under the TMPDIR set in SetUp; the renderer's per-instance temporary
        // folders appear here, and the count must drop back to zero after each run.
        const auto temporaries = root.getChildFile("tmp/T7R Group/Mirelund");
        EXPECT_EQ(temporaries.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0)
            << "instance temporary folders left in " << temporaries.getFullPathName();
    }

    // TMPDIR is replaced for the whole test process, and runs started from it see the same value,
    // so every renderer run puts its instance folders inside the sandbox.
    void SetUp() override
    {
        // The instance temporary folders go into the sandbox, where they can be counted.
        root.getChildFile("tmp").createDirectory();
        previousTmp = juce::SystemStats::getEnvironmentVariable("TMPDIR", {});
        setenv("TMPDIR", root.getChildFile("tmp").getFullPathName().toRawUTF8(), 1);
    }
    void TearDown() override
    {
        // An empty saved value is treated as "was not set", so the variable is removed instead of
        // being set to an empty path.
        if (previousTmp.isEmpty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", previousTmp.toRawUTF8(), 1);
    }
    juce::String previousTmp;
};

TEST_F(RenderHostile, AudioIsReadByWhatTheFileHoldsNeverByTheHeadersClaim)
{
    juce::WavAudioFormat wav;
    juce::FlacAudioFormat flac;
    // 48000 frames of 24-bit stereo come to 288000 bytes of sample data, which sets the scale of
    // "a few hundred kilobytes" below.
    const auto goodWav = writeEncoded(root.getChildFile("good.wav"), wav, 24, 48000);
    const auto goodFlac = writeEncoded(root.getChildFile("good.flac"), flac, 24, 48000);

    // A data chunk claiming gigabytes in a file of a few hundred kilobytes.
    auto claim = bytesOf(goodWav);
    // The "data" id is searched for only in the first 128 bytes, where the chunk headers of a
    // freshly written WAV sit.
    const std::string_view header(static_cast<const char*>(claim.getData()), 128);
    const auto dataChunk = (int) header.find("data");
    // A missing id gives npos, which becomes a negative int here; position 0 would be the RIFF id
    // itself, so only a positive offset is accepted.
    ASSERT_GT(dataChunk, 0);
    const juce::uint32 huge = 0x7ffffff0;
    // The four bytes after the "data" id are the chunk's size field; it is overwritten in place
    // while the sample bytes stay as they were.
    std::memcpy(claim.begin() + dataChunk + 4, &huge, 4);
    root.getChildFile("claims-gigabytes.wav").replaceWithData(claim.getData(), claim.getSize());

    const struct
    {
        const char* what;
        juce::File input;
        const char* messagePart;
    } damaged[] = {
        {"WAV header claiming gigabytes", root.getChildFile("claims-gigabytes.wav"), "truncated"},
        {"WAV cut short", cutCopy(goodWav, root.getChildFile("short.wav"), (size_t) goodWav.getSize() * 2 / 3),
         "truncated"},
        {"WAV cut inside its header", cutCopy(goodWav, root.getChildFile("header.wav"), 30), "not a readable"},
        {"FLAC cut short", cutCopy(goodFlac, root.getChildFile("short.flac"), (size_t) goodFlac.getSize() * 2 / 3),
         "truncated"},
        {"FLAC cut by one byte", cutCopy(goodFlac, root.getChildFile("byte.flac"), (size_t) goodFlac.getSize() - 1),
         "truncated"},
    };
    // Each damaged file must give exit code 3, name the input path, carry the expected message
    // fragment and leave no output file behind.
    for (const auto& d : damaged)
    {
        const auto run = runRenderer({d.input.getFullPathName(), "-o", output.getFullPathName()});
        EXPECT_EQ(run.exitCode, 3) << d.what << "\n" << run.output;
        EXPECT_TRUE(run.output.contains(d.input.getFullPathName())) << d.what << ": names the file\n" << run.output;
        EXPECT_TRUE(run.output.contains(d.messagePart)) << d.what << "\n" << run.output;
        EXPECT_FALSE(output.exists()) << d.what;
    }
    // The intact originals must still render all 48000 samples, showing the failures above come
    // from the damage; --overwrite is needed because the first good run creates the output.
    for (const auto& good : {goodWav, goodFlac})
    {
        const auto run = runRenderer({good.getFullPathName(), "-o", output.getFullPathName(), "--overwrite"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(readAudio(output).getNumSamples(), 48000);
    }
    expectNoDebris();
}

TEST_F(RenderHostile, FifosAndFoldersWhereFilesBelongAreRefusedWithoutBlocking)
{
    const auto input = writeWav(root.getChildFile("in.wav"), 4800);
    const auto fifo = root.getChildFile("fifo");
    // Opening a FIFO for reading blocks until a writer appears, and this test never opens one, so
    // any case that tried to read it would hang the test.
    ASSERT_EQ(::mkfifo(fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const struct
    {
        const char* what;
        juce::StringArray arguments;
        // A FIFO given as the audio input gives 3; one given in place of a preset, state, CC map
        // or MIDI file gives 4, as does a folder given as the MIDI file.
        int exitCode;
    } cases[] = {
        {"input", {fifo.getFullPathName(), "-o", output.getFullPathName()}, 3},
        {"preset file", {input.getFullPathName(), "-o", output.getFullPathName(), "--preset-file", fifo.getFullPathName()}, 4},
        {"state", {input.getFullPathName(), "-o", output.getFullPathName(), "--state", fifo.getFullPathName()}, 4},
        {"CC map", {input.getFullPathName(), "-o", output.getFullPathName(), "--map", fifo.getFullPathName()}, 4},
        {"MIDI file", {input.getFullPathName(), "-o", output.getFullPathName(), "--midi", fifo.getFullPathName()}, 4},
        {"MIDI file is a folder", {input.getFullPathName(), "-o", output.getFullPathName(), "--midi", root.getFullPathName()}, 4},
    };
    for (const auto& c : cases)
    {
        const auto run = runRenderer(c.arguments); // returns: nothing waits for a writer
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.output;
        EXPECT_FALSE(output.exists()) << c.what;
    }
}

TEST_F(RenderHostile, ResourceLimitsEndTheRunWithAnErrorAndKeepThePreviousFiles)
{
    const auto input = writeWav(root.getChildFile("in.wav"), 2400);
    // 2400 frames at 352.8 kHz, so that an hour of tail asks for far more memory than the limit
    // below allows.
    const auto fastInput = writeWav(root.getChildFile("fast.wav"), 2400, 352800.0);
    output.replaceWithText("previous render");
    const auto state = root.getChildFile("saved.state");
    state.replaceWithText("previous state");
    const auto picture = root.getChildFile("picture.png");

    const struct
    {
        const char* what;
        juce::String limit;
        juce::StringArray arguments;
        int exitCode;
        const char* messagePart;
    } cases[] = {
        // An hour of tail at 352.8 kHz needs about 10 GB for the output alone.
        {"memory runs out on the render thread", "ulimit -v 3000000",
         {fastInput.getFullPathName(), "-o", output.getFullPathName(), "--overwrite", "--tail", "3600"}, 1, "memory"},
        {"file-size limit while writing audio", "ulimit -f 4",
         {input.getFullPathName(), "-o", output.getFullPathName(), "--overwrite", "--format", "wav32f"}, 5,
         "file too large"},
        {"file-size limit while saving the state", "ulimit -f 1",
         {"--save-state", state.getFullPathName(), "--overwrite"}, 5, "file too large"},
        {"file-size limit while writing the picture", "ulimit -f 40",
         {input.getFullPathName(), "-o", output.getFullPathName(), "--overwrite", "--spectrogram",
          picture.getFullPathName()}, 5, "picture"},
    };
    for (const auto& c : cases)
    {
#ifdef MIRELUND_RENDERER_SANITIZED
        // Only the memory-limit case is skipped in a sanitized build; the file-size cases still
        // run.
        if (c.limit.startsWith("ulimit -v"))
            continue; // a sanitized renderer cannot start under this limit
#endif
        // Snapshots are taken per case, so each case is checked against the files as the previous
        // case left them, which the checks below require to be unchanged.
        const auto outputBefore = bytesOf(output);
        const auto stateBefore = bytesOf(state);
        // Each case runs through runLimited, so its limit is set in the shell before the renderer
        // starts.
        const auto run = runLimited(c.limit, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.output;
        EXPECT_TRUE(run.output.contains(c.messagePart)) << c.what << "\n" << run.output;
        EXPECT_EQ(bytesOf(output), outputBefore) << c.what;
        EXPECT_EQ(bytesOf(state), stateBefore) << c.what;
        // The picture must not exist even partially after any case, including the one whose limit
        // is hit while writing it.
        EXPECT_FALSE(picture.exists()) << c.what;
        expectNoDebris();
    }
}

TEST_F(RenderHostile, ConcurrentRendersToOneOutputAllSucceed)
{
    const auto input = writeWav(root.getChildFile("in.wav"), 24000);
    std::vector<std::unique_ptr<juce::ChildProcess>> runs;
    // Eight renderers write the same output at the same time; each must succeed, and the file left
    // at the end must be one complete 24000-sample render.
    for (int i = 0; i < 8; ++i)
    {
        runs.push_back(std::make_unique<juce::ChildProcess>());
        ASSERT_TRUE(runs.back()->start(juce::StringArray{MIRELUND_RENDER_EXE, input.getFullPathName(), "-o",
                                                         output.getFullPathName(), "--overwrite", "--quiet"}));
    }
    for (auto& run : runs)
    {
        // This local `output` is the child's text and hides the member of the same name only
        // inside the loop; the check after the loop reads the rendered file.
        const auto output = mirelund::test::readChildOutputWithin (*run);
        const auto& text = output.text;
        ASSERT_FALSE (output.timedOut) << text;
        // Waits at most 120000 ms, two minutes, per child once its output has been read.
        ASSERT_TRUE(run->waitForProcessToFinish(120000));
        // The expected value is unsigned because juce::ChildProcess reports the exit code as an
        // unsigned number.
        EXPECT_EQ(run->getExitCode(), 0u) << text;
    }
    EXPECT_EQ(readAudio(output).getNumSamples(), 24000);
    expectNoDebris();
}

/** Starts the renderer as a child whose id is known, so it can be signalled. */
pid_t startRenderer(const juce::StringArray& arguments)
{
    // The argument strings are built before the fork, so the child only has to collect pointers
    // into them before exec.
    std::vector<std::string> strings{MIRELUND_RENDER_EXE};
    for (auto& a : arguments)
        strings.push_back(a.toStdString());
    // fork returns 0 in the child, the child's id in the parent, and -1 on failure; the callers
    // assert a positive id.
    const auto pid = ::fork();
    if (pid == 0)
    {
        std::vector<char*> argv;
        for (auto& s : strings)
            argv.push_back(s.data());
        // execv needs a null-terminated argv and does not search PATH, so argv[0] must be the
        // renderer's full path.
        argv.push_back(nullptr);
        ::freopen("/dev/null", "w", stdout);
        ::freopen("/dev/null", "w", stderr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

bool hasInstanceFolder(const juce::File& instances)
{
    // Any subdirectory counts, which is enough to tell that a plug-in instance has been created.
    return instances.getNumberOfChildFiles(juce::File::findDirectories) > 0;
}

TEST_F(RenderHostile, AnInterruptedRenderLeavesNoDebris)
{
    const auto input = writeWav(root.getChildFile("in.wav"), 4800);
    output.replaceWithText("previous render");
    const auto instances = root.getChildFile("tmp/T7R Group/Mirelund");
    // Each run is interrupted by a signal the renderer may catch; it must then exit normally with
    // 128 plus the signal number, 130 for SIGINT and 143 for SIGTERM.
    for (const auto signal : {SIGINT, SIGTERM})
    {
        // A render long enough to be caught in the middle: ten minutes of tail.
        const auto pid = startRenderer({input.getFullPathName(), "-o", output.getFullPathName(), "--overwrite",
                                        "--tail", "600", "--quality", "Ultra", "--quiet"});
        ASSERT_GT(pid, 0);
        // Interrupted once the plug-in instance exists (its temporary folder is there).
        ASSERT_TRUE(
            waitWhileRunning(pid, "the plug-in instance's folder", [&] { return hasInstanceFolder(instances); }));
        ::kill(pid, signal);
        int status = 0;
        ASSERT_TRUE(waitForExit(pid, status)) << "signal " << signal;
        // WIFEXITED rather than WIFSIGNALED: the renderer has to finish on its own, not be ended
        // by the signal.
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        // Because writes go to a separate temporary file, the interrupted run must leave the
        // earlier output text untouched.
        EXPECT_EQ(output.loadFileAsString(), "previous render");
        expectNoDebris();
    }
}

TEST_F(RenderHostile, ARenderKilledOutrightLeavesDebrisThatTheNextRenderRemoves)
{
    const auto input = writeWav(root.getChildFile("in.wav"), 4800);
    const auto instances = root.getChildFile("tmp/T7R Group/Mirelund");
    const auto pid = startRenderer({input.getFullPathName(), "-o", output.getFullPathName(), "--overwrite",
                                    "--tail", "600", "--quality", "Ultra", "--quiet"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitWhileRunning(pid, "the plug-in instance's folder", [&] { return hasInstanceFolder(instances); }));
    // SIGKILL: no cleanup of the renderer's own runs.
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_TRUE(waitForExit(pid, status));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // A non-recursive search for folders named with the killed child's id and a dash; SIGKILL
    // cannot be caught, so exactly one must remain.
    const auto leftovers = instances.findChildFiles(juce::File::findDirectories, false, juce::String(pid) + "-*");
    ASSERT_EQ(leftovers.size(), 1);

    // What an output write of the killed render would have left, long ago.
    const auto partial = root.getChildFile(".out.wav." + juce::String(pid) + "-3b9e.partial");
    ASSERT_TRUE(partial.replaceWithText("half a render"));
    ASSERT_TRUE(partial.setLastModificationTime(juce::Time::getCurrentTime() - juce::RelativeTime::days(1)));

    const auto run = runRenderer({input.getFullPathName(), "-o", output.getFullPathName(), "--overwrite"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(readAudio(output).getNumSamples(), 4800);
    // The next ordinary render must remove both the leftover instance folder and the aged
    // temporary file.
    expectNoDebris();
}

TEST_F(RenderHostile, CommandMistakesAreReportedAsSuchAndOddNumbersAreRefused)
{
    const auto input = writeWav(root.getChildFile("in.wav"), 4800);
    // No --overwrite is given, so each case meets an existing output; the expected code is the one
    // for the mistake itself, and the file must still read "exists".
    output.replaceWithText("exists");
    const struct
    {
        const char* what;
        juce::StringArray extra;
        int exitCode;
        const char* messagePart;
    } cases[] = {
        {"mistyped preset with an existing output", {"--preset", "Jet Stram"}, 4, "Jet Stram"},
        {"mistyped parameter with an existing output", {"--set", "Feedbak L/M=0.5"}, 4, "unknown parameter"},
        {"hexadecimal float", {"--set", "FX Amount=0x1p-1"}, 4, "bad value"},
        {"infinity", {"--set", "FX Amount=inf"}, 4, "bad value"},
        {"not a number", {"--set", "FX Amount=nan"}, 4, "bad value"},
    };
    for (const auto& c : cases)
    {
        juce::StringArray args{input.getFullPathName(), "-o", output.getFullPathName()};
        args.addArray(c.extra);
        const auto run = runRenderer(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.output;
        EXPECT_TRUE(run.output.contains(c.messagePart)) << c.what << "\n" << run.output;
        EXPECT_EQ(output.loadFileAsString(), "exists");
    }

    // Exponents are plain numbers and are applied as written.
    const auto state = root.getChildFile("half.state");
    // No input or output is given: the run only applies the setting and saves the state, and the
    // file must record the value as 0.5.
    const auto run = runRenderer({"--set", "FX Amount=5e-1", "--save-state", state.getFullPathName()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(state.loadFileAsString().contains("name=\"FX Amount\" value=\"0.5\"")) << state.loadFileAsString();
}

TEST_F(RenderHostile, ARefusedFactoryPackageIsNamedWithTheReason)
{
    const auto input = writeWav(root.getChildFile("in.wav"), 4800);
    const auto factory = sandbox.getCommonDataFolder().getChildFile("Presets/Presets.t7rpkg");
    ASSERT_TRUE(factory.getParentDirectory().createDirectory());
    auto bytes = bytesOf(juce::File(MIRELUND_FACTORY_PACKAGE));
    ASSERT_GT(bytes.getSize(), 1000u);
    // One byte in the middle is flipped, so the package keeps its size but no longer matches its
    // original contents.
    bytes[bytes.getSize() / 2] = (char) (bytes[bytes.getSize() / 2] ^ 0x5a); // tampered
    factory.replaceWithData(bytes.getData(), bytes.getSize());

    const auto run = runRenderer({input.getFullPathName(), "-o", output.getFullPathName(), "--preset", "Cords"});
    EXPECT_EQ(run.exitCode, 4) << run.output;
    // The message must give the package path followed by " was refused (" and then the reason, and
    // the run ends with code 4.
    EXPECT_TRUE(run.output.contains(factory.getFullPathName() + " was refused (")) << run.output;
    const auto list = runRenderer({"--list-presets"});
    // Listing presets does not fail on the refused package; it prints a warning instead.
    EXPECT_TRUE(list.output.contains("warning: the factory package")) << list.output;
}

// A user preset the file reader refuses is refused by name as well: not
// listed, not loaded, and the run ends with an error instead of rendering
// the values it had before.
TEST_F(RenderHostile, APresetRefusedAsAFileIsRefusedByNameToo)
{
    const auto good = juce::String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preset><Parameters>"
                                   "<param name=\"Feedback L/M\" value=\"0.25\"/></Parameters></Preset>\n");
    // Everything before the closing Preset tag, so each variant adds its elements inside Preset
    // after the valid Parameters block.
    const auto head = good.upToLastOccurrenceOf("</Preset>", false, false);
    const std::pair<const char*, juce::String> variants[] = {
        {"nesting behind a quote in a closing tag",
         head + "<x></x q=\"" + juce::String::repeatedString("<x>", 30000) + "\"></Preset>\n"},
        {"nesting behind an unquoted attribute value",
         head + "<y a=1 \"" + juce::String::repeatedString("<x>", 30000) + "\"></y></Preset>\n"},
        {"one level past the depth limit",
         head + juce::String::repeatedString("<x>", 64) + juce::String::repeatedString("</x>", 64) + "</Preset>\n"},
    };
    const auto folder = sandbox.getUserPresetFolder();
    ASSERT_TRUE(folder.createDirectory());
    // A valid preset sits beside the refused one, and it must keep appearing in the list while
    // Deep never does.
    ASSERT_TRUE(folder.getChildFile("Fine.mrprs2").replaceWithText(good));
    for (const auto& [what, text] : variants)
    {
        SCOPED_TRACE(what);
        // The same file name is rewritten for every variant, so each refusal is checked against
        // fresh contents.
        const auto file = folder.getChildFile("Deep.mrprs2");
        ASSERT_TRUE(file.replaceWithText(text));
        // Both ways of reaching the file, by preset name and by path, must end with code 4.
        auto run = runRenderer({"--preset", "Deep", "--list-params"});
        EXPECT_EQ(run.exitCode, 4) << run.output;
        run = runRenderer({"--preset-file", file.getFullPathName(), "--list-params"});
        EXPECT_EQ(run.exitCode, 4) << run.output;
        const auto list = runRenderer({"--list-presets"});
        EXPECT_TRUE(list.output.contains("User\tFine\t")) << list.output;
        EXPECT_FALSE(list.output.contains("Deep")) << list.output;
    }
}
} // namespace
} // namespace mirelund::test
