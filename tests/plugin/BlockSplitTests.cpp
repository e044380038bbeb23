/*
 * Feeds blocks through RecordingProcessor's processBlock and inspects what the recording core was
 * called with. The checks cover how a host block is cut into sub-blocks at MIDI event positions,
 * when mapped controller changes land between them, and how events beyond a block or with unsorted
 * or negative times are handled. They also cover channel pointers per bus layout, clearing of an
 * output-only channel, and which transport values reach the core. SetUp maps two controllers, and
 * run records the sequence of audio and parameter calls for one block.
 */
#include "RecordingPlugin.h"
#include "TestFolders.h"

#include <gtest/gtest.h>

namespace mirelund::test
{
namespace
{
using Kind = RecordingCore::Kind;

/** A host event: sample position and raw bytes. */
struct HostEvent
{
    int position;
    juce::MidiMessage message;
};

// A controller message on MIDI channel 1.
juce::MidiMessage cc (int controller, int value)
{
    return juce::MidiMessage::controllerEvent (1, controller, value);
}

class BlockSplitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fresh processor for each test, prepared at 44100 Hz with 64-sample blocks.
        host = std::make_unique<RecordingProcessor> (folders.roots());
        host->processor.prepareToPlay (44100.0, 64);
        // CC 7 drives "Preamp" (index 0), CC 8 drives "Output Volume" (27).
        auto& manager = host->plugin->getParameterManager();
        host->plugin->getMidiControlMap().assign (manager.getParameter (0), 7);
        host->plugin->getMidiControlMap().assign (manager.getParameter (27), 8);
        // Clearing the recorder keeps calls made during setup out of every test's results.
        host->recorder().clear();
    }

    /** Runs one block and returns what the core saw: audio calls as their
        sample counts, parameter changes as -1 - index. */
    std::vector<int> run (int numSamples, const std::vector<HostEvent>& events)
    {
        // The buffer is allocated with at least one sample, then resized to numSamples without
        // reallocating (the last setSize argument), so a zero-length block is still built from a
        // real allocation.
        juce::AudioBuffer<float> buffer (2, juce::jmax (1, numSamples));
        buffer.setSize (2, numSamples, false, false, true);
        buffer.clear();
        juce::MidiBuffer midi;
        for (const auto& e : events)
            midi.addEvent (e.message, e.position);

        host->recorder().clear();
        host->processor.processBlock (buffer, midi);

        std::vector<int> seen;
        for (const auto& call : host->recorder().calls ({ Kind::stereo, Kind::mono, Kind::parameter }))
            seen.push_back (call.kind == Kind::parameter ? -1 - call.parameterIndex : call.count);
        return seen;
    }

    TestFolders folders;
    std::unique_ptr<RecordingProcessor> host;
};

TEST_F (BlockSplitTest, SubBlocksFollowMidiEventPositions)
{
    // -1 for index 0, -28 for index 27, matching run's encoding.
    const int preamp = -1 - 0;
    const int volume = -1 - 27;
    struct Case
    {
        const char* what;
        int numSamples;
        std::vector<HostEvent> events;
        std::vector<int> expected;
    };
    // Every event splits the block at its position, whether it changes a parameter or not. An
    // unassigned CC and a note-on split but add no parameter call. Events at the same position
    // give one split with all their changes, in buffer order. For example, CCs at 10 and a note at
    // 20 give 10 samples, two changes, 10 samples, then the remaining 44.
    const std::vector<Case> cases {
        { "no events: one sub-block", 64, {}, { 64 } },
        { "CC at sample 0 is mapped before any audio", 64, { { 0, cc (7, 10) } }, { preamp, 64 } },
        { "CC at the last sample splits n-1 and 1", 64, { { 63, cc (7, 20) } }, { 63, preamp, 1 } },
        { "two CCs at one position, then a note", 64,
          { { 10, cc (7, 30) }, { 10, cc (8, 40) }, { 20, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) } },
          { 10, preamp, volume, 10, 44 } },
        { "unassigned CC splits but changes nothing", 64, { { 32, cc (99, 5) } }, { 32, 32 } },
        { "a single-sample block with a CC", 1, { { 0, cc (8, 50) } }, { volume, 1 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (run (c.numSamples, c.events), c.expected) << c.what;
}

// The three runs share one processor and must run in this order, since the held event carries from
// the first block into the second.
TEST_F (BlockSplitTest, EventsBeyondTheBlockAreHeldForTheNextInTimeOrder)
{
    const int preamp = -1 - 0;
    const int volume = -1 - 27;

    // 100 lies beyond a 64-sample block: it belongs at 36 of the next block.
    EXPECT_EQ (run (64, { { 100, cc (7, 1) } }), (std::vector<int> { 64 }));
    // The held event (36) and a new, earlier one (10) come out in time order.
    EXPECT_EQ (run (64, { { 10, cc (8, 2) } }), (std::vector<int> { 10, volume, 26, preamp, 28 }));
    // Nothing is left over afterwards.
    EXPECT_EQ (run (64, {}), (std::vector<int> { 64 }));
}

TEST_F (BlockSplitTest, OutOfOrderTimestampsAreSortedAndNegativeOnesCountAsZero)
{
    // JUCE keeps a MidiBuffer sorted when events are added, but a host can
    // hand over raw event data in any order: position (int32), size (int16), bytes.
    juce::MidiBuffer midi;
    // Writes the event bytes straight into the buffer's data, bypassing addEvent's sorting, so the
    // processor itself has to order the events.
    const auto appendRaw = [&midi] (int position, const juce::MidiMessage& message)
    {
        const auto size = (juce::uint16) message.getRawDataSize();
        midi.data.addArray (reinterpret_cast<const juce::uint8*> (&position), (int) sizeof (position));
        midi.data.addArray (reinterpret_cast<const juce::uint8*> (&size), (int) sizeof (size));
        midi.data.addArray (message.getRawData(), size);
    };
    appendRaw (40, cc (8, 1));
    appendRaw (10, cc (7, 2));
    appendRaw (-5, cc (8, 3));

    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    host->recorder().clear();
    host->processor.processBlock (buffer, midi);

    std::vector<int> seen;
    for (const auto& call : host->recorder().calls ({ Kind::stereo, Kind::parameter }))
        seen.push_back (call.kind == Kind::parameter ? -1 - call.parameterIndex : call.count);
    // The event at -5 is treated as 0 and comes first. The block then splits at 10 and 40: 10
    // samples, 30 samples, then 24.
    EXPECT_EQ (seen, (std::vector<int> { -1 - 27, 10, -1 - 0, 30, -1 - 27, 24 }));
}

TEST_F (BlockSplitTest, ZeroLengthBlockKeepsEventsAndCallsNoCore)
{
    const int preamp = -1 - 0;
    // A zero-length block makes no core call. Its CC at 0 is applied at the start of the next
    // block, before its 16 samples.
    EXPECT_TRUE (run (0, { { 0, cc (7, 3) } }).empty());
    EXPECT_EQ (run (16, {}), (std::vector<int> { preamp, 16 }));
}

TEST_F (BlockSplitTest, ControllerValuesMapOntoTheNormalisedRange)
{
    auto* preamp = host->plugin->getParameterManager().getParameter (0);
    // CC values are divided by 127, so 0 maps to 0, 127 to 1, and 64 to about 0.50394.
    const std::vector<std::pair<int, float>> cases { { 0, 0.0f }, { 64, 64.0f / 127.0f }, { 127, 1.0f } };
    for (const auto& [value, expected] : cases)
    {
        run (8, { { 0, cc (7, value) } });
        EXPECT_FLOAT_EQ (preamp->getNormalisedValue(), expected) << "CC value " << value;
    }
    run (8, { { 0, cc (7, 64) } });
    // The same reading as the middle case, checked against a fixed absolute tolerance instead of
    // float ULPs.
    EXPECT_NEAR (preamp->getNormalisedValue(), 0.50394f, 1e-5f);
}

TEST_F (BlockSplitTest, ChannelPointersFollowTheBusLayout)
{
    struct Case
    {
        juce::AudioChannelSet input, output;
    };
    for (const auto& c : { Case { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo() },
                           Case { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() },
                           Case { juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono() } })
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        ASSERT_TRUE (host->processor.setBusesLayout (layout));
        // Prepared again after each layout change, before the block is processed.
        host->processor.prepareToPlay (44100.0, 64);

        // The buffer holds as many channels as the wider bus.
        const int channels = juce::jmax (c.input.size(), c.output.size());
        juce::AudioBuffer<float> buffer (channels, 32);
        buffer.clear();
        juce::MidiBuffer midi;
        // The unassigned CC at 12 only splits the 32 samples into 12 and 20, so the second audio
        // call's pointers must be offset by 12 samples.
        midi.addEvent (cc (99, 1), 12);
        host->recorder().clear();
        host->processor.processBlock (buffer, midi);

        const auto audio = host->recorder().calls ({ Kind::stereo, Kind::mono });
        ASSERT_EQ (audio.size(), 2u);
        const auto& second = audio[1];
        EXPECT_EQ (second.count, 20);
        if (c.output.size() == 2)
        {
            EXPECT_EQ (second.kind, Kind::stereo);
            EXPECT_EQ (second.inLeft, buffer.getReadPointer (0) + 12);
            // A mono input feeds both sides of the stereo core.
            EXPECT_EQ (second.inRight, buffer.getReadPointer (c.input.size() == 2 ? 1 : 0) + 12);
            EXPECT_EQ (second.outRight, buffer.getReadPointer (1) + 12);
        }
        else
        {
            EXPECT_EQ (second.kind, Kind::mono);
            EXPECT_EQ (second.inLeft, buffer.getReadPointer (0) + 12);
        }
    }
}

TEST_F (BlockSplitTest, MonoInputClearsTheRightOutputBeforeTheCoreWritesIt)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (host->processor.setBusesLayout (layout));
    host->processor.prepareToPlay (44100.0, 16);

    juce::AudioBuffer<float> buffer (2, 16);
    for (int i = 0; i < 16; ++i)
    {
        buffer.setSample (0, i, 0.25f);
        // The output-only channel is filled with stale data that must be cleared before the core
        // writes it.
        buffer.setSample (1, i, 0.75f); // stale data the host left in the output-only channel
    }
    juce::MidiBuffer midi;
    host->processor.processBlock (buffer, midi);
    // The recording core passes through, so the right output shows what the
    // core was handed: cleared, not the stale data.
    EXPECT_EQ (buffer.getMagnitude (1, 0, 16), 0.0f);
    EXPECT_EQ (buffer.getMagnitude (0, 0, 16), 0.25f);
}

TEST_F (BlockSplitTest, TransportReachesTheCoreOnlyWhilePlaying)
{
    struct PlayHead : juce::AudioPlayHead
    {
        // Returns whatever info the test has set, so each run sees the values set just before it.
        juce::Optional<PositionInfo> getPosition() const override { return info; }
        PositionInfo info;
    } playHead;
    host->processor.setPlayHead (&playHead);

    playHead.info.setBpm (90.0);
    playHead.info.setPpqPosition (3.5);
    playHead.info.setIsPlaying (false);
    // While stopped, the tempo is passed on and stored as the host tempo, but no position call is
    // made.
    run (16, {});
    auto calls = host->recorder().calls ({ Kind::tempo, Kind::position });
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].kind, Kind::tempo);
    EXPECT_DOUBLE_EQ (calls[0].value, 90.0);
    EXPECT_FLOAT_EQ (host->plugin->getHostTempo(), 90.0f);

    playHead.info.setIsPlaying (true);
    run (16, {});
    calls = host->recorder().calls ({ Kind::position });
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_DOUBLE_EQ (calls[0].value, 3.5);
    // The play head is a local object, so it is detached before it goes out of scope.
    host->processor.setPlayHead (nullptr);
}
} // namespace
} // namespace mirelund::test
