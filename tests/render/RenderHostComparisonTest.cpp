#include "RenderTestSupport.h"

#include "tools/demo/DemoLoop.h"

#include <gtest/gtest.h>

// The renderer against a real host nobody here wrote: lilv's lv2apply runs
// the built LV2 bundle (the same plug-in code behind JUCE's LV2 wrapper) over
// the same input. lv2apply hands the plug-in one frame per call and keeps the
// plug-in's latency in its output; the renderer processes blocks and removes
// the latency. Equal outputs therefore show that the renderer drives the
// processor exactly as a host does, that its latency compensation is right,
// and that the block size does not change the sound.
namespace mirelund::test
{
namespace
{
constexpr double rate = 44100.0;
const juce::String lv2Uri = "urn:t7r-group:mirelund";

class RenderAgainstLv2Host : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // lv2apply finds bundles through LV2_PATH, which the sandbox points at home/.lv2.
        const juce::File built(MIRELUND_LV2_BUNDLE);
        ASSERT_TRUE(built.isDirectory()) << built.getFullPathName();
        bundle = sandbox.getRoot().getChildFile("home/.lv2").getChildFile(built.getFileName());
        ASSERT_TRUE(built.copyDirectoryTo(bundle));

        auto loop = DemoLoop::generate(rate, 1);
        input = writeFloatWav(sandbox.getRoot().getChildFile("loop.wav"), loop, rate);
    }

    /** lv2apply's output and the renderer's, both read back. */
    void renderBoth(const juce::StringArray& rendererOptions, const juce::StringArray& lv2Controls,
                    juce::AudioBuffer<float>& fromHost, juce::AudioBuffer<float>& fromRenderer)
    {
        const auto hostFile = sandbox.getRoot().getChildFile("lv2apply.wav");
        const auto rendererFile = sandbox.getRoot().getChildFile("renderer.wav");
        hostFile.deleteFile();
        rendererFile.deleteFile();

        juce::StringArray host{"lv2apply", "-i", input.getFullPathName(), "-o", hostFile.getFullPathName()};
        host.addArray(lv2Controls);
        host.add(lv2Uri);
        const auto hostRun = runProgram(host);
        ASSERT_EQ(hostRun.exitCode, 0) << hostRun.output;

        juce::StringArray renderer{input.getFullPathName(), "-o", rendererFile.getFullPathName(), "--format", "wav32f"};
        renderer.addArray(rendererOptions);
        const auto rendererRun = runRenderer(renderer);
        ASSERT_EQ(rendererRun.exitCode, 0) << rendererRun.output;

        fromHost = readAudio(hostFile);
        fromRenderer = readAudio(rendererFile);
        ASSERT_EQ(fromHost.getNumChannels(), 2);
        ASSERT_EQ(fromRenderer.getNumChannels(), 2);
        ASSERT_EQ(fromHost.getNumSamples(), fromRenderer.getNumSamples());
    }

    /** The host's output is one sample late (the plug-in's latency): compare
        renderer[n] with host[n + 1]. */
    static juce::AudioBuffer<float> withoutLatency(const juce::AudioBuffer<float>& host, int latency)
    {
        juce::AudioBuffer<float> shifted(host.getNumChannels(), host.getNumSamples() - latency);
        for (int ch = 0; ch < host.getNumChannels(); ++ch)
            shifted.copyFrom(ch, 0, host, ch, latency, shifted.getNumSamples());
        return shifted;
    }

    ScopedRenderSandbox sandbox;
    juce::File bundle;
    juce::File input;
};

TEST_F(RenderAgainstLv2Host, DefaultStateMatchesSampleForSample)
{
    // freeWheeling=1 makes JUCE's LV2 wrapper render non-realtime, as the renderer does.
    for (auto block : {"1", "512"})
    {
        SCOPED_TRACE(juce::String("renderer block ") + block);
        juce::AudioBuffer<float> host, renderer;
        renderBoth({"--block", block}, {"-c", "freeWheeling", "1"}, host, renderer);
        if (HasFatalFailure())
            return;
        const auto aligned = withoutLatency(host, 1);
        EXPECT_GT(aligned.getMagnitude(0, aligned.getNumSamples()), 0.1f);
        EXPECT_EQ(firstDifference(aligned, renderer), -1);
    }
}
} // namespace
} // namespace mirelund::test
