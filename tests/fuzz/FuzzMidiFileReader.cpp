// libFuzzer target: standard MIDI files given to the renderer's --midi. Any
// bytes must read into placed events or be refused; the placed events come
// out of consecutive blocks in order, each inside its block, all of them
// exactly once. The event count that files are refused by is the number of
// events JUCE's reader makes of every file it accepts.
#include "tools/render/MidiAutomation.h"
#include "tools/render/MidiEventCount.h"

#include <cstdint>
#include <cstdlib>

namespace
{
void check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        juce::MemoryInputStream stream(data, size, false);
        juce::MidiFile midi;
        if (midi.readFrom(stream, false))
        {
            juce::int64 events = 0;
            for (int t = 0; t < midi.getNumTracks(); ++t)
                events += midi.getTrack(t)->getNumEvents();
            check(MidiEventCount::countEvents(data, size) == events);
        }
    }

    MidiAutomation automation;
    const juce::MemoryBlock bytes(data, size);
    if (automation.loadFromMemory(bytes, 48000.0).isNotEmpty())
    {
        check(automation.getNumEvents() == 0);
        return 0;
    }

    // Walk the first ten seconds in blocks of 4096 samples.
    constexpr int blockSize = 4096, walked = 48000 * 10;
    int seen = 0;
    juce::MidiBuffer block;
    for (int start = 0; start < walked; start += blockSize)
    {
        automation.fillBlock(block, start, blockSize);
        int previous = 0;
        for (const auto metadata : block)
        {
            check(metadata.samplePosition >= previous && metadata.samplePosition < blockSize);
            check(metadata.numBytes >= 1 && metadata.numBytes <= 3);
            previous = metadata.samplePosition;
            ++seen;
        }
    }
    check(seen <= automation.getNumEvents());
    // Events placed within the walk come out exactly once.
    if (automation.getLastEventPosition() < walked - walked % blockSize + blockSize)
        check(seen == automation.getNumEvents());
    return 0;
}
