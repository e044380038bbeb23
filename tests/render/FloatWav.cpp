/*
 * Writes and reads 32-bit IEEE float WAV files using only JUCE streams. `write` emits a fixed
 * 44-byte header (RIFF, a 16-byte fmt chunk, data) and then little-endian interleaved floats.
 * `read` walks the RIFF chunks, keeps the fmt fields and decodes the first data chunk. It drops
 * the sample rate, so the caller must know it.
 */
#include "FloatWav.h"

namespace FloatWav
{
bool write(const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    // FileOutputStream appends to an existing file, so stale bytes would otherwise follow the new
    // ones.
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (!out.openedOk())
        return false;
    const auto channels = audio.getNumChannels();
    // For example, 12000 stereo frames give 96000 bytes, and the RIFF size below becomes 96036:
    // "WAVE", the fmt chunk and the data chunk header come to 36 bytes.
    const auto dataBytes = (juce::uint32)(audio.getNumSamples() * channels * 4);
    out.write("RIFF", 4);
    out.writeInt((int) (36 + dataBytes));
    out.write("WAVEfmt ", 8);
    out.writeInt(16);
    out.writeShort(3); // WAVE_FORMAT_IEEE_FLOAT
    out.writeShort((short) channels);
    out.writeInt((int) sampleRate);
    out.writeInt((int) sampleRate * channels * 4);
    out.writeShort((short) (channels * 4));
    out.writeShort(32);
    out.write("data", 4);
    out.writeInt((int) dataBytes);
    // Frame-major order interleaves the channels: L0 R0 L1 R1 and so on.
    for (int i = 0; i < audio.getNumSamples(); ++i)
        for (int ch = 0; ch < channels; ++ch)
            out.writeFloat(audio.getSample(ch, i));
    out.flush();
    return out.getStatus().wasOk();
}

juce::AudioBuffer<float> read(const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData(bytes) || bytes.getSize() < 12)
        return {};
    juce::MemoryInputStream in(bytes, false);
    char tag[5] = {};
    in.read(tag, 4);
    if (juce::String(tag) != "RIFF")
        return {};
    in.readInt();
    in.read(tag, 4);
    if (juce::String(tag) != "WAVE")
        return {};

    int channels = 0, bits = 0, format = 0;
    while (!in.isExhausted())
    {
        in.read(tag, 4);
        const auto size = (juce::uint32) in.readInt();
        // RIFF pads odd-sized chunks, so after a 15-byte body the next chunk begins 16 bytes on.
        const auto next = in.getPosition() + size + (size & 1);
        if (juce::String(tag) == "fmt ")
        {
            // The cast keeps the extensible tag as 0xfffe rather than a negative short.
            format = (juce::uint16) in.readShort();
            channels = in.readShort();
            in.readInt();
            in.readInt();
            in.readShort();
            bits = in.readShort();
            if (format == 0xfffe && size >= 40) // extensible: the sub-format's first two bytes
            {
                in.readShort();
                in.readShort();
                in.readInt();
                format = (juce::uint16) in.readShort();
            }
        }
        else if (juce::String(tag) == "data")
        {
            // A data chunk seen before any fmt chunk leaves format at 0 and is refused.
            if (format != 3 || bits != 32 || channels < 1)
                return {};
            // Bytes of a partial trailing frame are dropped.
            const auto frames = (int) (size / (juce::uint32)(channels * 4));
            juce::AudioBuffer<float> audio(channels, frames);
            for (int i = 0; i < frames; ++i)
                for (int ch = 0; ch < channels; ++ch)
                    audio.setSample(ch, i, in.readFloat());
            return audio;
        }
        // Also skips any fmt bytes beyond those read here.
        in.setPosition(next);
    }
    return {};
}
} // namespace FloatWav
