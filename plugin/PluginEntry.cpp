/*
 * Defines an inert juce::AudioProcessor with one stereo input bus and one stereo output bus. It
 * exports the entry point that returns a new instance of it. It has one nameless program, no
 * editor and no state, and its processing leaves audio untouched.
 */
#include <juce_audio_processors/juce_audio_processors.h>

// Temporary pass-through processor so the format targets link while the
// processor shell is being built; replaced by PluginAudioProcessor.
namespace
{
class SkeletonProcessor final : public juce::AudioProcessor
{
public:
    SkeletonProcessor()
        : juce::AudioProcessor(BusesProperties()
                                   .withInput("Input", juce::AudioChannelSet::stereo(), true)
                                   .withOutput("Output", juce::AudioChannelSet::stereo(), true))
    {
    }
    const juce::String getName() const override { return "Mirelund"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    // Leaving the buffer alone passes audio through: JUCE hands over the input in the same buffer
    // that is returned as output.
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    // State is empty, so a session saved with this processor restores nothing.
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}
};
} // namespace

// Each call creates a fresh instance, which JUCE's plug-in client then owns.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new SkeletonProcessor();
}
