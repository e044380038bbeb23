/*
 * Helpers shared by the render tests: running a child program with a time limit, writing and
 * reading WAV data, and comparing buffers sample by sample. A sandbox points the environment
 * variables the tools read at a temporary folder for as long as it lives. A ScopedRenderSandbox
 * has to exist before runRenderer is called so that the child inherits the redirected environment.
 * Its destructor puts the previous values back and deletes the folder.
 */
#include "RenderTestSupport.h"
#include "support/ChildOutput.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdlib>

namespace mirelund::test
{
namespace
{
// The variables the sandbox replaces and its destructor restores.
const char* const sandboxVariables[] = {"HOME", "XDG_CONFIG_HOME", "MIRELUND_DATA_ROOT", "LV2_PATH"};

void setVariable(const char* name, const juce::String& value)
{
    // An empty value means unset. This is how the sandbox clears XDG_CONFIG_HOME, and how
    // restoring a variable that was not set before removes it again.
    if (value.isEmpty())
        unsetenv(name);
    else
        setenv(name, value.toRawUTF8(), 1);
}
} // namespace

ToolRun runProgram(const juce::StringArray& command)
{
    juce::ChildProcess process;
    ToolRun run;
    // If the program cannot start, exitCode keeps its -1 default and the output names the command.
    if (!process.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
    {
        run.output = "could not start " + command[0];
        return run;
    }
    const auto output = mirelund::test::readChildOutputWithin (process);
    run.output = output.text;
    // Waits at most 120000 ms, two minutes. A child that times out is killed and reported with
    // exitCode still -1, so a test asserting exit code 0 fails and shows the output collected so
    // far.
    if (output.timedOut || ! process.waitForProcessToFinish (120000))
    {
        process.kill();
        run.output << "\n(timed out)";
        return run;
    }
    run.exitCode = (int) process.getExitCode();
    return run;
}

ToolRun runRenderer(const juce::StringArray& arguments)
{
    juce::StringArray command{MIRELUND_RENDER_EXE};
    command.addArray(arguments);
    return runProgram(command);
}

juce::File writeFloatWav(const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    // FileOutputStream appends to an existing file, so the old file is removed first.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), 32, {}, 0));
    if (writer != nullptr)
    {
        // On success the writer owns the stream, and releasing it here keeps it from being deleted
        // twice. On failure the unique_ptr still frees the stream and the file stays empty.
        stream.release();
        writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
    }
    return file;
}

juce::AudioBuffer<float> readAudio(const juce::File& file, double* sampleRate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    juce::AudioBuffer<float> audio;
    if (reader == nullptr)
        return audio;
    // lengthInSamples is cast to int, so the buffer holds the whole file only when its length fits
    // in an int.
    audio.setSize((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
    // The rate is reported only when the file could be read.
    if (sampleRate != nullptr)
        *sampleRate = reader->sampleRate;
    return audio;
}

int firstDifference(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, float tolerance)
{
    // Only the shared samples and channels are compared, so a longer buffer matches a shorter one
    // whose samples agree. Looping over samples first returns the earliest differing sample index
    // across all channels.
    const auto length = juce::jmin(a.getNumSamples(), b.getNumSamples());
    const auto channels = juce::jmin(a.getNumChannels(), b.getNumChannels());
    for (int i = 0; i < length; ++i)
        for (int ch = 0; ch < channels; ++ch)
            if (std::abs(a.getSample(ch, i) - b.getSample(ch, i)) > tolerance)
                return i;
    return -1;
}

ScopedRenderSandbox::ScopedRenderSandbox()
{
    // A fresh UUID keeps the folders of separate sandboxes apart.
    root = juce::File::getSpecialLocation(juce::File::tempDirectory)
               .getChildFile("mirelund-render-test-" + juce::Uuid().toDashedString());
    root.createDirectory();
    // Only variables that are set get saved. The others read back empty in the destructor and are
    // unset again.
    for (auto* name : sandboxVariables)
        if (auto* value = std::getenv(name))
            savedEnvironment.set(name, value);
    setVariable("HOME", root.getChildFile("home").getFullPathName());
    setVariable("XDG_CONFIG_HOME", {});
    setVariable("MIRELUND_DATA_ROOT", root.getChildFile("machine").getFullPathName());
    setVariable("LV2_PATH", root.getChildFile("home/.lv2").getFullPathName());
    root.getChildFile("home").createDirectory();
    root.getChildFile("machine").createDirectory();
}

ScopedRenderSandbox::~ScopedRenderSandbox()
{
    for (auto* name : sandboxVariables)
        setVariable(name, savedEnvironment[name]);
    root.deleteRecursively();
}

juce::File ScopedRenderSandbox::getUserPresetFolder() const
{
    // With XDG_CONFIG_HOME unset, the configuration folder falls under the sandbox's HOME, in
    // .config.
    auto folder = root.getChildFile("home/.config/T7R Group/Mirelund/UserStore/Presets");
    folder.createDirectory();
    return folder;
}

juce::File ScopedRenderSandbox::getCommonDataFolder() const
{
    auto folder = root.getChildFile("machine/T7R Group/Mirelund");
    folder.createDirectory();
    return folder;
}

juce::Array<juce::File> ScopedRenderSandbox::findLeftovers(const juce::File& folder) const
{
    juce::Array<juce::File> found;
    // Searches only the given folder, not its subfolders, and keeps files whose name contains
    // ".partial".
    for (auto& f : folder.findChildFiles(juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
        if (f.getFileName().contains(".partial"))
            found.add(f);
    return found;
}
} // namespace mirelund::test
