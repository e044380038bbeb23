#include "AllocationGuard.h"
#include "RecordingPlugin.h"
#include "TestFolders.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <thread>

namespace mirelund::test
{
namespace
{
/** A transport that reports a playing host at 128 BPM. */
struct PlayingHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (128.0);
        info.setPpqPosition (ppq);
        info.setIsPlaying (true);
        return info;
    }
    double ppq = 0.0;
};

/** A block with controller events for mapped and unmapped controllers, a
    note, an event beyond the block and controller values at both edges. */
juce::MidiBuffer busyMidi (int numSamples)
{
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 0), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 8, 127), 3);
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), 17);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 99, 64), 40);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 127), numSamples - 1);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 8, 1), numSamples + 20);
    return midi;
}

/** Runs blocks with MIDI and transport, active and bypassed, through a
    prepared processor; returns the heap operations seen inside the blocks.
    With changeParameters, controllers 7 and 8 are mapped and a host
    automation value arrives with every block, so parameters change on the
    audio thread. */
int allocationsWhileProcessing (PluginAudioProcessor& processor, bool changeParameters)
{
    constexpr int blockSize = 256;
    auto& plugin = processor.getPlugin();
    auto& manager = plugin.getParameterManager();
    if (changeParameters)
    {
        plugin.getMidiControlMap().assign (manager.getParameter (26), 7); // FX Amount
        plugin.getMidiControlMap().assign (manager.getParameter (14), 8); // Feedback L/M
    }

    PlayingHead playHead;
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (44100.0, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    auto* automated = processor.getParameters()[18];
    int allocations = 0;
    for (int block = 0; block < 8; ++block)
    {
        for (int i = 0; i < blockSize; ++i)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, i, std::sin ((float) (block * blockSize + i) * 0.05f) * 0.5f);
        auto midi = busyMidi (blockSize);
        playHead.ppq += 0.5;
        // As in a host, the message thread has delivered what was posted
        // before: JUCE's message queue is empty again when the block starts.
        drainMessageLoop();

        // The block runs on a thread of its own, as a host's audio thread:
        // code may rightly behave differently on the message thread.
        std::thread audioThread ([&]
        {
            const AllocationGuard guard;
            if (changeParameters)
                automated->setValue ((float) block / 8.0f); // automation arrives on the audio thread (VST3)
            processor.processBlock (buffer, midi);
            processor.processBlockBypassed (buffer, midi);
            allocations += guard.getAllocations() + guard.getDeallocations();
        });
        audioThread.join();
    }
    processor.setPlayHead (nullptr);
    return allocations;
}

TEST (RealtimeSafety, TheAudioPathAllocatesNothing)
{
    TestFolders folders;
    PluginAudioProcessor processor (std::make_unique<Mirelund> (folders.roots()));
    EXPECT_EQ (allocationsWhileProcessing (processor, false), 0);
}

// MIDI-mapped changes run the parameters' notifications on the audio thread:
// their asynchronous half must reach the message thread without allocating.
TEST (RealtimeSafety, ParameterChangesOnTheAudioThreadAllocateNothing)
{
    TestFolders folders;
    PluginAudioProcessor processor (std::make_unique<Mirelund> (folders.roots()));
    EXPECT_EQ (allocationsWhileProcessing (processor, true), 0);
}

TEST (RealtimeSafety, TheGuardSeesAnAllocationInjectedIntoTheCore)
{
    TestFolders folders;
    RecordingProcessor host (folders.roots());
    host.recorder().allocateWhileProcessing = true;
    EXPECT_GT (allocationsWhileProcessing (host.processor, false), 0);
}

TEST (RealtimeSafety, TheGuardSeesTheCAllocatorToo)
{
    const AllocationGuard guard;
    const juce::MemoryBlock block (64); // JUCE's containers use malloc, not new
    EXPECT_GE (guard.getAllocations(), 1);
    EXPECT_EQ (block.getSize(), 64u);
}
} // namespace
} // namespace mirelund::test
