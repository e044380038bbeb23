#include "tools/render/MidiEventCount.h"

namespace
{
/** The bytes left to read, consumed from the front. */
struct Bytes
{
    const juce::uint8* data;
    size_t size;

    bool readBigEndian(juce::uint32& value, size_t width)
    {
        if (size < width)
            return false;
        value = 0;
        for (size_t i = 0; i < width; ++i)
            value = (value << 8) | data[i];
        data += width;
        size -= width;
        return true;
    }
};

/** A variable-length quantity of at most four bytes, as JUCE reads one:
    the number of bytes it takes, or 0 when it is malformed. */
int variableLengthSize(const juce::uint8* data, int maxBytes, int& value)
{
    value = 0;
    for (int used = 0; used < juce::jmin(maxBytes, 4); ++used)
    {
        value = (value << 7) + (data[used] & 0x7f);
        if ((data[used] & 0x80) == 0)
            return used + 1;
    }
    value = 0;
    return 0;
}

/** The length of a short message from its status byte (JUCE's table). */
int shortMessageLength(juce::uint8 status)
{
    if (status < 0xc0 || (status >= 0xe0 && status < 0xf0))
        return 3;
    if (status < 0xe0)
        return 2;
    static constexpr int system[16] = {1, 2, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    return system[status & 0x0f];
}

/** The bytes one message takes at `data`, or 0 or less where JUCE stops
    reading the track. `status` is the message's status byte on return. */
int messageSize(const juce::uint8* data, int size, juce::uint8 lastStatus, juce::uint8& status)
{
    int used = 0;
    status = data[0];
    if (status < 0x80)
    {
        status = lastStatus; // running status: the data starts here
        used = -1;
    }
    else
    {
        --size;
        ++data;
    }
    if (status < 0x80)
        return -1;

    if (status == 0xf0)
    {
        // Length bytes first, then data up to an 0xf7 or the next status byte.
        auto* d = data;
        bool lengthRead = false;
        while (d < data + size)
        {
            if (*d >= 0x80)
            {
                if (*d == 0xf7)
                {
                    ++d;
                    break;
                }
                if (lengthRead)
                    break;
            }
            else
            {
                lengthRead = true;
            }
            ++d;
        }
        return used + 1 + (int) (d - data);
    }
    if (status == 0xff)
    {
        int length = 0;
        const int lengthBytes = size > 1 ? variableLengthSize(data + 1, size - 1, length) : 0;
        return used + juce::jmin(size + 1, lengthBytes + 2 + length);
    }
    return used + juce::jmin(shortMessageLength(status), size + 1);
}

juce::int64 countTrackEvents(const juce::uint8* data, int size)
{
    juce::int64 events = 0;
    juce::uint8 lastStatus = 0;
    while (size > 0)
    {
        int delay = 0;
        const int delayBytes = variableLengthSize(data, size, delay);
        if (delayBytes == 0)
            break;
        data += delayBytes;
        size -= delayBytes;
        if (size <= 0)
            break;

        juce::uint8 status = 0;
        const int used = messageSize(data, size, lastStatus, status);
        if (used <= 0)
            break;
        data += used;
        size -= used;
        ++events;
        if ((status & 0xf0) != 0xf0)
            lastStatus = status;
    }
    return events;
}

bool isTag(juce::uint32 value, const char* tag)
{
    return value == juce::ByteOrder::bigEndianInt(tag);
}
} // namespace

juce::int64 MidiEventCount::countEvents(const void* data, size_t numBytes)
{
    Bytes in{static_cast<const juce::uint8*>(data), numBytes};

    // The header, found as JUCE finds it (a RIFF wrapper may come first).
    juce::uint32 tag = 0;
    if (!in.readBigEndian(tag, 4))
        return 0;
    if (!isTag(tag, "MThd"))
    {
        if (!isTag(tag, "RIFF"))
            return 0;
        bool found = false;
        for (int i = 0; i < 8 && !found; ++i)
        {
            if (!in.readBigEndian(tag, 4))
                return 0;
            found = isTag(tag, "MThd");
        }
        if (!found)
            return 0;
    }
    juce::uint32 headerLength = 0, fileType = 0, numTracks = 0, timeFormat = 0;
    if (!in.readBigEndian(headerLength, 4) || headerLength > in.size || !in.readBigEndian(fileType, 2) ||
        fileType > 2 || !in.readBigEndian(numTracks, 2) || (fileType == 0 && numTracks != 1) ||
        !in.readBigEndian(timeFormat, 2))
        return 0;

    // JUCE takes the track count as a signed 16-bit number.
    juce::int64 events = 0;
    for (int track = 0; track < (int) (juce::int16) numTracks; ++track)
    {
        juce::uint32 type = 0, chunkSize = 0;
        if (!in.readBigEndian(type, 4) || !in.readBigEndian(chunkSize, 4) || in.size < chunkSize)
            break;
        if (isTag(type, "MTrk"))
            events += countTrackEvents(in.data, (int) chunkSize);
        in.data += chunkSize;
        in.size -= chunkSize;
    }
    return events;
}
