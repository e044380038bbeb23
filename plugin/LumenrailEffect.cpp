/*
 * Wraps the product's DSP core for the host: the core is swapped and destroyed under the core
 * lock, and each block is cut at MIDI event positions into sub-blocks. process refreshes tempo and
 * transport and clears output-only channels. It then alternates flushPendingSamples, which
 * delivers pending parameter changes and runs the core in place, with controller handling at each
 * event position. Events beyond the block are carried to the next one by the cursor, and prepare
 * drops them.
 */
#include "plugin/LumenrailEffect.h"

#include "dsp/LumenrailEffectCore.h"

LumenrailEffect::LumenrailEffect (std::unique_ptr<ParameterManager> parameterManager, const FolderRoots& folderRoots)
    : BasePlugin (std::move (parameterManager), folderRoots)
{
}

LumenrailEffect::~LumenrailEffect()
{
    // The editor may read the core's meters: it goes first, then the core.
    deleteEditor();
    // Held so that a sub-block running on the audio thread finishes before the core is destroyed.
    const juce::ScopedLock sl (getCoreLock());
    core.reset();
}

bool LumenrailEffect::isBusesLayoutSupported (const juce::AudioChannelSet& input,
                                              const juce::AudioChannelSet& output) const
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    if (output == stereo)
        return input == mono || input == stereo;
    if (output == mono)
        return input == mono && supportsMonoToMono();
    return false;
}

void LumenrailEffect::initCore()
{
    // The new core is built outside the lock; the old one is moved into oldCore and destroyed
    // after the lock is released.
    auto newCore = createCore();
    std::unique_ptr<LumenrailEffectCore> oldCore;
    {
        const juce::ScopedLock sl (getCoreLock());
        oldCore = std::move (core);
        core = std::move (newCore);
    }
}

BasePluginCore* LumenrailEffect::getCore() const
{
    return core.get();
}

void LumenrailEffect::prepare (bool sampleRateChanged, bool blockSizeChanged)
{
    juce::ignoreUnused (blockSizeChanged);
    // Hosts never prepare while processing: this thread may deliver, and the
    // core prepares with the values in force.
    if (core != nullptr)
    {
        deliverParameterChanges (*core);
        core->prepare (sampleRateChanged);
    }
    midiCursor.reset();
}

void LumenrailEffect::updateTransport (juce::AudioPlayHead* playHead)
{
    if (! needsTransportInfo() || playHead == nullptr)
        return;

    const auto position = playHead->getPosition();
    if (! position.hasValue())
        return;

    // A host that reports no tempo counts as 120.
    const float tempo = (float) position->getBpm().orFallback (120.0);
    const float oldTempo = hostTempo.exchange (tempo);
    if (tempo != oldTempo)
        tempoChanged (tempo, oldTempo);

    const juce::ScopedLock sl (getCoreLock());
    if (core == nullptr)
        return;
    core->setTempo ((double) tempo);
    // The position is synced only while the transport plays and reports a quarter-note position.
    if (position->getIsPlaying())
        if (const auto ppq = position->getPpqPosition())
            core->syncToPosition (*ppq);
}

void LumenrailEffect::process (ProcessContext& context)
{
    updateTransport (context.playHead);

    auto& buffer = *context.buffer;
    const int numSamples = buffer.getNumSamples();
    const int bufferChannels = buffer.getNumChannels();
    if (bufferChannels < 1)
        return;

    // The buffer may hold fewer channels than the layout promises (a broken
    // host); stereo is then processed only where a second channel exists.
    stereoIn = context.numInputChannels == 2 && bufferChannels >= 2;
    stereoOut = context.numOutputChannels == 2 && bufferChannels >= 2;
    bypassedBlock = context.bypassed;

    // Channels past the inputs are zeroed: with mono in and stereo out, channel 1 is cleared
    // before the core writes it.
    const int firstOutputOnly = juce::jmax (0, context.numInputChannels);
    const int outputs = juce::jmin (context.numOutputChannels, bufferChannels);
    if (! buffer.hasBeenCleared())
        for (int channel = firstOutputOnly; channel < outputs; ++channel)
            buffer.clear (channel, 0, numSamples);

    // Written in place below, so the buffer is no longer silent.
    channelPointers[0] = buffer.getWritePointer (0);
    // In mono, both pointers alias channel 0.
    channelPointers[1] = (stereoIn || stereoOut) ? buffer.getWritePointer (1) : channelPointers[0];

    if (context.midi != nullptr)
        midiCursor.addBlock (*context.midi);

    // Take a 256-sample block with events at 0 and 100: nothing is flushed before the first, 100
    // samples run before the second, and the last 156 run after the loop.
    int position = 0;
    while (auto* event = midiCursor.peek())
    {
        if (event->samplePosition >= numSamples)
            break;

        pendingSamples = event->samplePosition - position;
        flushPendingSamples();
        position = event->samplePosition;

        // Every event at this position is handled before any audio after it.
        while ((event = midiCursor.peek()) != nullptr && event->samplePosition == position)
        {
            // Only controller events keep three bytes; other events are bare split points and are
            // just stepped over.
            if (event->size == 3)
                getMidiControlMap().handleController (event->toMessage());
            midiCursor.advance();
        }
    }

    pendingSamples = numSamples - position;
    flushPendingSamples();
    // Events at or past numSamples stay in the cursor for the next block.
    midiCursor.finishBlock (numSamples);

    if (core != nullptr)
        core->publishReadouts (getLiveReadoutsToPublish());
}

void LumenrailEffect::flushPendingSamples()
{
    // Zeroed before running, so each pending count is processed once.
    const int count = pendingSamples;
    pendingSamples = 0;
    if (count <= 0)
        return;

    {
        const juce::ScopedLock sl (getCoreLock());
        if (core != nullptr)
        {
            deliverParameterChanges (*core);
            if (stereoOut)
                core->processStereo (channelPointers[0], stereoIn ? channelPointers[1] : channelPointers[0],
                                     channelPointers[0], channelPointers[1], count, bypassedBlock);
            else
                core->processMono (channelPointers[0], count, bypassedBlock);
        }
    }

    // The next sub-block starts where this one ended in the buffer.
    channelPointers[0] += count;
    if (stereoIn || stereoOut)
        channelPointers[1] += count;
    processedSamples += count;
}
