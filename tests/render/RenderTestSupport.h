#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace mirelund::test
{
/** What a finished child process left behind. */
struct ToolRun
{
    int exitCode = -1;
    juce::String output; // stdout and stderr together
};

/** Runs a program with arguments and waits (at most two minutes). */
ToolRun runProgram(const juce::StringArray& command);

/** Runs the built mirelund-render with the given arguments. */
ToolRun runRenderer(const juce::StringArray& arguments);

/** Writes a 32-bit float WAV file (exact samples) and returns it. */
juce::File writeFloatWav(const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate);

/** Reads an audio file completely; an empty buffer when it cannot be read. */
juce::AudioBuffer<float> readAudio(const juce::File& file, double* sampleRate = nullptr);

/** Index of the first sample where the two buffers differ by more than
    `tolerance` in any channel, or -1 when they agree over their common length. */
int firstDifference(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, float tolerance = 0.0f);

/** A throw-away folder standing in for the user's home, the machine-wide data
    root and the working files of one test. While it exists, HOME,
    MIRELUND_DATA_ROOT and LV2_PATH point into it and XDG_CONFIG_HOME is
    unset, so neither this process nor the tools it starts touch the real
    ~/.config or /opt. */
class ScopedRenderSandbox
{
  public:
    ScopedRenderSandbox();
    ~ScopedRenderSandbox();

    /** The sandbox root; put test files here. */
    juce::File getRoot() const { return root; }
    /** The plug-in's user preset folder inside the sandbox (created). */
    juce::File getUserPresetFolder() const;
    /** The machine-wide product folder inside the sandbox (created). */
    juce::File getCommonDataFolder() const;
    /** Files in the root whose names start with "." and contain ".partial". */
    juce::Array<juce::File> findLeftovers(const juce::File& folder) const;

  private:
    juce::File root;
    juce::StringPairArray savedEnvironment;
};
} // namespace mirelund::test
