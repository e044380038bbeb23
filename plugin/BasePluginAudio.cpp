#include "plugin/BasePlugin.h"
#include "plugin/PluginAudioProcessor.h"

// The host-facing audio calls of BasePlugin: prepare, release and the block.

void BasePlugin::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    const bool blockSizeChanged = maximumBlockSize != blockSize;
    blockSize = juce::jmax (0, maximumBlockSize);

    // A host that announces no usable rate keeps the previous one rather
    // than dividing every time constant by zero.
    bool sampleRateChanged = false;
    if (sampleRate > 0.0 && std::isfinite (sampleRate))
        sampleRateChanged = sampleRateContext.setSampleRate (sampleRate);
    sampleRateChanged = sampleRateChanged || ! preparedOnce;
    preparedOnce = true;

    offline.store (processor != nullptr && processor->isNonRealtime() ? 1 : 0);
    prepared.store (1);
    applyActiveQuality();

    prepare (sampleRateChanged, blockSizeChanged);
    updateLatency();
}

void BasePlugin::releaseResources()
{
    prepared.store (0);
    release();
}

void BasePlugin::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool bypassed)
{
    // Hosts flag offline rendering per block: the quality follows it from
    // the first block of a render and back when real-time playback resumes.
    if (! bypassed && processor != nullptr)
    {
        const int nowOffline = processor->isNonRealtime() ? 1 : 0;
        if (offline.exchange (nowOffline) != nowOffline)
            applyActiveQuality();
    }

    processContext.buffer = &buffer;
    processContext.midi = &midi;
    processContext.numInputChannels = processor != nullptr ? processor->getTotalNumInputChannels() : 2;
    processContext.numOutputChannels = processor != nullptr ? processor->getTotalNumOutputChannels() : 2;
    processContext.playHead = processor != nullptr ? processor->getPlayHead() : nullptr;
    processContext.bypassed = bypassed;

    {
        const juce::ScopedNoDenormals noDenormals;
        process (processContext);
    }

    elapsedSeconds.store (elapsedSeconds.load() + buffer.getNumSamples() / sampleRateContext.sampleRate);
}
