#pragma once

#include "plugin/BasePlugin.h"
#include "plugin/MidiEventCursor.h"

#include <atomic>
#include <memory>

class LumenrailEffectCore;

/** The effect flavour of the plug-in: owns the DSP core, feeds it tempo and
    transport, and processes each host block in sub-blocks split at MIDI
    events, handing controller events to the MIDI controller map between
    them. Mono or stereo in with stereo out, and mono to mono, are supported. */
class LumenrailEffect : public BasePlugin
{
public:
    LumenrailEffect (std::unique_ptr<ParameterManager> parameterManager, const FolderRoots& folderRoots);
    ~LumenrailEffect() override;

    bool isBusesLayoutSupported (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output) const override;
    bool hasPresets() const override { return true; }
    bool supportsMonoToMono() const override { return true; }
    /** Creates the core with createCore, replacing and deleting any previous one. */
    void initCore() override;
    /** Hands the core the changes made meanwhile, prepares it for the rate and
        forgets MIDI events held back. */
    void prepare (bool sampleRateChanged, bool blockSizeChanged) override;
    /** Tempo and position to the core, then the block in sub-blocks split at
        MIDI events (each starting with the parameter changes made since the
        last), then the core's readouts to the plug-in's live values. */
    void process (ProcessContext& context) override;
    BasePluginCore* getCore() const override;

    /** The product's core. Called on the message thread by initCore. */
    virtual std::unique_ptr<LumenrailEffectCore> createCore() = 0;

    /** The last tempo the host reported (120 until it reports one). */
    float getHostTempo() const noexcept { return hostTempo.load(); }
    /** Samples processed by the core since construction. */
    juce::int64 getProcessedSamples() const noexcept { return processedSamples; }

private:
    void updateTransport (juce::AudioPlayHead* playHead);
    void flushPendingSamples();

    std::unique_ptr<LumenrailEffectCore> core;
    int pendingSamples = 0;
    juce::int64 processedSamples = 0;
    float* channelPointers[2] {};
    bool stereoIn = false;
    bool stereoOut = false;
    bool bypassedBlock = false;
    MidiEventCursor midiCursor;
    std::atomic<float> hostTempo { 120.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumenrailEffect)
};
