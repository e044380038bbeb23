#include "TestFolders.h"

#include "plugin/Mirelund.h"
#include "plugin/PluginAudioProcessor.h"

#include <gtest/gtest.h>

namespace mirelund::test
{
namespace
{
/** The real product, driven the way careless hosts drive it. Bypassed blocks
    make the flanger an exact one-sample delay, so lost or repeated audio shows. */
class HostCallOrderTest : public ::testing::Test
{
protected:
    /** Feeds the next n samples of a ramp and checks the output is the ramp one sample late. */
    void processRamp (int n, bool bypassed = true)
    {
        juce::AudioBuffer<float> buffer (2, juce::jmax (1, n));
        buffer.setSize (2, n, false, false, true);
        for (int i = 0; i < n; ++i)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, i, sampleAt (position + i, ch));
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 64), n + 5); // beyond the block
        if (bypassed)
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);

        for (int i = 0; i < n; ++i)
            for (int ch = 0; ch < 2; ++ch)
            {
                const float expected = position + i == 0 ? 0.0f : sampleAt (position + i - 1, ch);
                ASSERT_EQ (buffer.getSample (ch, i), expected) << "sample " << position + i << " channel " << ch;
            }
        position += n;
    }

    static float sampleAt (juce::int64 index, int channel)
    {
        return (float) ((index % 1000) + 1) * 0.0005f * (channel == 0 ? 1.0f : -1.0f);
    }

    TestFolders folders;
    PluginAudioProcessor processor { std::make_unique<Mirelund> (folders.roots()) };
    juce::int64 position = 0;
};

TEST_F (HostCallOrderTest, ProcessBeforePrepare)
{
    processRamp (64);
}

TEST_F (HostCallOrderTest, OddSequencesLoseNoAudio)
{
    processor.prepareToPlay (44100.0, 128);
    processor.prepareToPlay (44100.0, 128); // twice
    processRamp (128);
    processRamp (0);    // zero-length block
    processRamp (1);
    processRamp (1000); // larger than announced
    processor.releaseResources();
    processor.releaseResources(); // twice
    EXPECT_FALSE (processor.getPlugin().isPrepared());
    processRamp (17); // after release
    processor.prepareToPlay (44100.0, 64);
    EXPECT_TRUE (processor.getPlugin().isPrepared());
}

TEST_F (HostCallOrderTest, ActiveProcessingStaysFiniteForOddBlocks)
{
    processor.prepareToPlay (44100.0, 32);
    juce::Random random (7);
    juce::MidiBuffer midi;
    for (int n : { 0, 1, 32, 4096, 3, 0, 512 })
    {
        juce::AudioBuffer<float> buffer (2, juce::jmax (1, n));
        buffer.setSize (2, n, false, false, true);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
        processor.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i))) << "block " << n;
    }
}
} // namespace
} // namespace mirelund::test
