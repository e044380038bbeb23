#include "plugin/MidiEventCursor.h"

juce::MidiMessage MidiEventCursor::Event::toMessage() const noexcept
{
    if (size == 3)
        return juce::MidiMessage ((int) data[0], (int) data[1], (int) data[2]);
    return {};
}

void MidiEventCursor::addBlock (const juce::MidiBuffer& midi) noexcept
{
    for (const auto metadata : midi)
    {
        Event event;
        event.samplePosition = juce::jmax (0, metadata.samplePosition);
        // Controller messages (status 0xB0 to 0xBF, three bytes) are the only
        // ones read; any other event is kept as a bare split point.
        if (metadata.numBytes == 3 && (metadata.data[0] & 0xf0) == 0xb0)
        {
            event.size = 3;
            for (int i = 0; i < 3; ++i)
                event.data[i] = metadata.data[i];
        }
        insert (event);
    }
    readPosition = 0;
}

void MidiEventCursor::insert (const Event& event) noexcept
{
    if (numEvents >= capacity)
        return;

    // Events mostly arrive in order, so this walks back over few entries.
    // Inserting after equal positions keeps carried-over events first and
    // events at one position in the host's order.
    int i = numEvents;
    while (i > 0 && events[(size_t) i - 1].samplePosition > event.samplePosition)
    {
        events[(size_t) i] = events[(size_t) i - 1];
        --i;
    }
    events[(size_t) i] = event;
    ++numEvents;
}

void MidiEventCursor::finishBlock (int blockLength) noexcept
{
    int kept = 0;
    for (int i = 0; i < numEvents; ++i)
    {
        auto event = events[(size_t) i];
        if (event.samplePosition >= blockLength)
        {
            event.samplePosition -= blockLength;
            events[(size_t) kept++] = event;
        }
    }
    numEvents = kept;
    readPosition = 0;
}

void MidiEventCursor::reset() noexcept
{
    numEvents = 0;
    readPosition = 0;
}
