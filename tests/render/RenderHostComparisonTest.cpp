#include "FloatWav.h"

#include "tools/demo/DemoLoop.h"
#include "support/ChildOutput.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cstdlib>

// The renderer against real hosts that nobody here wrote: JUCE's own LV2 and
// VST3 hosting code loads the built plug-in binaries and runs the same input
// through them. (lv2apply, the obvious command-line host, cannot do this: it
// offers the plug-in none of the LV2 features JUCE's wrapper requires, so the
// instance is never created.) The hosts process odd block sizes and keep the
// plug-in's latency in their output; the renderer processes its own blocks
// and removes the latency. Equal outputs show that the renderer drives the
// processor as a host does, that its latency compensation is exact and that
// the block size does not change the sound.
//
// This program links the test host's JUCE (with plug-in hosting) and never
// the plug-in's own code; the renderer runs as a separate process.
namespace
{
constexpr double rate = 44100.0;

juce::File sandbox;

class HostComparison : public ::testing::TestWithParam<std::tuple<const char*, int>>
{
};

std::unique_ptr<juce::AudioPluginFormat> makeFormat(const juce::String& name, juce::String& identifier)
{
    if (name == "LV2")
    {
        identifier = MIRELUND_LV2_URI;
        return std::make_unique<juce::LV2PluginFormat>();
    }
    identifier = sandbox.getChildFile("home/.vst3/Mirelund.vst3").getFullPathName();
    return std::make_unique<juce::VST3PluginFormat>();
}

/** Runs the input through a hosted instance in blocks of `blockSize`. */
juce::AudioBuffer<float> renderInHost(const juce::String& formatName, int blockSize,
                                      const juce::AudioBuffer<float>& input, int& latency, juce::String& problem)
{
    juce::String identifier;
    auto format = makeFormat(formatName, identifier);
    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile(found, identifier);
    if (found.isEmpty())
    {
        problem = formatName + " host found no plug-in at " + identifier;
        return {};
    }
    auto instance = format->createInstanceFromDescription(*found[0], rate, blockSize, problem);
    if (instance == nullptr)
        return {};

    // Offline, in its default layout (stereo in, stereo out), as a bouncing host.
    instance->setNonRealtime(true);
    instance->prepareToPlay(rate, blockSize);

    juce::AudioBuffer<float> output(2, input.getNumSamples());
    juce::AudioBuffer<float> block(2, blockSize);
    juce::MidiBuffer midi;
    for (int start = 0; start < input.getNumSamples(); start += blockSize)
    {
        const auto n = juce::jmin(blockSize, input.getNumSamples() - start);
        juce::AudioBuffer<float> view(block.getArrayOfWritePointers(), 2, n);
        for (int ch = 0; ch < 2; ++ch)
            view.copyFrom(ch, 0, input, ch, start, n);
        midi.clear();
        instance->processBlock(view, midi);
        for (int ch = 0; ch < 2; ++ch)
            output.copyFrom(ch, start, view, ch, 0, n);
    }
    // An LV2 plug-in reports its latency through an output port, which the
    // host reads only once the plug-in has run.
    latency = instance->getLatencySamples();
    instance->releaseResources();
    return output;
}

juce::AudioBuffer<float> renderWithTool(const juce::AudioBuffer<float>& input, juce::String& problem)
{
    const auto in = sandbox.getChildFile("loop.wav");
    const auto out = sandbox.getChildFile("rendered.wav");
    if (!out.existsAsFile())
    {
        FloatWav::write(in, input, rate);
        juce::ChildProcess tool;
        if (!tool.start(juce::StringArray{MIRELUND_RENDER_EXE, in.getFullPathName(), "-o", out.getFullPathName(),
                                          "--format", "wav32f", "--quiet"},
                        juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            problem = "cannot start the renderer";
        const auto output = mirelund::test::readChildOutputWithin (tool);
        const auto& text = output.text;
        if (output.timedOut || ! tool.waitForProcessToFinish (60000) || tool.getExitCode() != 0)
            problem = "renderer failed: " + text;
    }
    return FloatWav::read(out);
}

TEST_P(HostComparison, RendererOutputEqualsTheHostsSampleForSample)
{
    const auto [formatName, hostBlock] = GetParam();
    const auto input = DemoLoop::generate(rate, 1);

    juce::String problem;
    const auto fromTool = renderWithTool(input, problem);
    ASSERT_TRUE(problem.isEmpty()) << problem;
    ASSERT_EQ(fromTool.getNumSamples(), input.getNumSamples());

    int latency = -1;
    const auto fromHost = renderInHost(formatName, hostBlock, input, latency, problem);
    ASSERT_TRUE(problem.isEmpty()) << problem;
    ASSERT_EQ(latency, 1);
    ASSERT_EQ(fromHost.getNumSamples(), input.getNumSamples());

    // The host's sample n + latency is the renderer's sample n. The same code
    // on the same machine must give the same bits: no tolerance.
    int firstDifference = -1;
    for (int i = 0; i + latency < input.getNumSamples() && firstDifference < 0; ++i)
        for (int ch = 0; ch < 2; ++ch)
            if (fromTool.getSample(ch, i) != fromHost.getSample(ch, i + latency))
                firstDifference = i;
    EXPECT_EQ(firstDifference, -1) << "first difference at sample " << firstDifference;
    EXPECT_GT(fromTool.getMagnitude(0, fromTool.getNumSamples()), 0.1f);
    // And the effect did something: the output is not the input.
    bool changed = false;
    for (int i = 0; i < input.getNumSamples() && !changed; ++i)
        changed = std::abs(fromTool.getSample(0, i) - input.getSample(0, i)) > 1.0e-3f;
    EXPECT_TRUE(changed);
}

INSTANTIATE_TEST_SUITE_P(BuiltPlugIns, HostComparison,
                         ::testing::Combine(::testing::Values("LV2", "VST3"), ::testing::Values(1, 333)));
} // namespace

// The hosts and the renderer read the user's folders: point HOME and the
// machine-wide root at a throw-away folder holding copies of the bundles
// (JUCE's LV2 host looks only in ~/.lv2 and the system folders).
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    sandbox = juce::File::getSpecialLocation(juce::File::tempDirectory)
                  .getChildFile("mirelund-host-comparison-" + juce::Uuid().toDashedString());
    const auto home = sandbox.getChildFile("home");
    home.getChildFile(".lv2").createDirectory();
    home.getChildFile(".vst3").createDirectory();
    juce::File(MIRELUND_LV2_BUNDLE).copyDirectoryTo(home.getChildFile(".lv2/Mirelund.lv2"));
    juce::File(MIRELUND_VST3_BUNDLE).copyDirectoryTo(home.getChildFile(".vst3/Mirelund.vst3"));
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv("XDG_CONFIG_HOME");
    setenv("MIRELUND_DATA_ROOT", sandbox.getChildFile("machine").getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    sandbox.deleteRecursively();
    return result;
}
