#include "content/ScanIndexFormat.h"

#include "content/UntrustedText.h"

#include <juce_cryptography/juce_cryptography.h>

#include <cstring>

namespace
{
constexpr char magic[4] = { 'M', 'R', 'S', 'I' };
constexpr size_t digestBytes = 16;

/** ASCII without NULs is valid UTF-8 as it stands, and nearly every name
    and tag is made of it: no need for the general check. */
bool isPlainAscii(const char* bytes, size_t numBytes) noexcept
{
    for (size_t i = 0; i < numBytes; ++i)
        if (const auto byte = (unsigned char) bytes[i]; byte == 0 || byte >= 0x80)
            return false;
    return true;
}

// Every text is stored as the reader below accepts it: a text that is not
// valid UTF-8 (a string can hold a lone surrogate) is stored repaired, so one
// odd tag can never make the whole index unreadable and rebuilt on every scan.
void writeSizedText(juce::OutputStream& out, const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();
    const auto numBytes = text.getNumBytesAsUTF8();
    if (!isPlainAscii(bytes, numBytes))
    {
        const auto repaired = UntrustedText::fromBytes(bytes, numBytes);
        if (repaired.getNumBytesAsUTF8() != numBytes || std::memcmp(repaired.toRawUTF8(), bytes, numBytes) != 0)
        {
            writeSizedText(out, repaired);
            return;
        }
    }
    out.writeInt((int) numBytes);
    out.write(bytes, numBytes);
}

/** Bounds-checked reading over the bytes before the digest. */
class Reader
{
  public:
    Reader(const char* data, size_t size) : position(data), end(data + size) {}

    size_t remaining() const noexcept { return (size_t) (end - position); }

    bool readUInt32(juce::uint32& value)
    {
        if (remaining() < 4)
            return false;
        value = juce::ByteOrder::littleEndianInt(position);
        position += 4;
        return true;
    }

    bool readInt64(juce::int64& value)
    {
        if (remaining() < 8)
            return false;
        value = (juce::int64) juce::ByteOrder::littleEndianInt64(position);
        position += 8;
        return true;
    }

    /** A text of valid UTF-8 without NULs; anything else is damage, not something to repair. */
    bool readText(juce::String& text)
    {
        juce::uint32 numBytes = 0;
        if (!readUInt32(numBytes) || numBytes > remaining())
            return false;
        if (isPlainAscii(position, numBytes))
        {
            text = juce::String::fromUTF8(position, (int) numBytes);
        }
        else
        {
            // Valid only when nothing had to be replaced or dropped.
            text = UntrustedText::fromBytes(position, numBytes);
            if ((juce::uint32) text.getNumBytesAsUTF8() != numBytes
                || std::memcmp(text.toRawUTF8(), position, numBytes) != 0)
                return false;
        }
        position += numBytes;
        return true;
    }

    bool readMagic()
    {
        if (remaining() < sizeof(magic) || std::memcmp(position, magic, sizeof(magic)) != 0)
            return false;
        position += sizeof(magic);
        return true;
    }

  private:
    const char* position;
    const char* const end;
};

bool readRecord(Reader& reader, ScanIndexFormat::Record& record)
{
    juce::int64 size = 0, modified = 0, changed = 0, inode = 0;
    juce::uint32 numTags = 0;
    if (!reader.readText(record.fileName) || !reader.readInt64(size) || !reader.readInt64(modified)
        || !reader.readInt64(changed) || !reader.readInt64(inode) || !reader.readText(record.author)
        || !reader.readText(record.desc) || !reader.readUInt32(numTags))
        return false;

    // Each tag takes at least its length field: a count beyond that is damage.
    if (record.fileName.isEmpty() || size < 0 || numTags > reader.remaining() / 4)
        return false;
    record.stamp = { size, modified, changed, (juce::uint64) inode };
    record.tags.clearQuick();
    record.tags.ensureStorageAllocated((int) numTags);
    for (juce::uint32 i = 0; i < numTags; ++i)
    {
        juce::String tag;
        if (!reader.readText(tag))
            return false;
        record.tags.add(tag);
    }
    return true;
}
} // namespace

juce::MemoryBlock ScanIndexFormat::write(const Subject& subject, const juce::Array<Record>& records)
{
    juce::MemoryBlock bytes;
    {
        juce::MemoryOutputStream out(bytes, false);
        out.write(magic, sizeof(magic));
        out.writeInt((int) formatVersion);
        writeSizedText(out, subject.folderPath);
        writeSizedText(out, subject.extension);
        out.writeInt(records.size());
        for (const auto& record : records)
        {
            writeSizedText(out, record.fileName);
            out.writeInt64(record.stamp.size);
            out.writeInt64(record.stamp.modifiedNs);
            out.writeInt64(record.stamp.changedNs);
            out.writeInt64((juce::int64) record.stamp.inode);
            writeSizedText(out, record.author);
            writeSizedText(out, record.desc);
            out.writeInt(record.tags.size());
            for (const auto& tag : record.tags)
                writeSizedText(out, tag);
        }
    }
    const juce::MD5 digest(bytes.getData(), bytes.getSize());
    bytes.append(digest.getChecksumDataArray(), digestBytes);
    return bytes;
}

bool ScanIndexFormat::read(const juce::MemoryBlock& bytes, const Subject& subject, juce::Array<Record>& records)
{
    records.clearQuick();
    if (bytes.getSize() <= digestBytes || (juce::int64) bytes.getSize() > maxFileBytes)
        return false;

    // The digest catches a torn or bit-flipped file before any of it is believed.
    const auto payloadBytes = bytes.getSize() - digestBytes;
    const auto* data = static_cast<const char*>(bytes.getData());
    const juce::MD5 digest(data, payloadBytes);
    if (std::memcmp(digest.getChecksumDataArray(), data + payloadBytes, digestBytes) != 0)
        return false;

    Reader reader(data, payloadBytes);
    juce::uint32 version = 0, count = 0;
    juce::String folderPath, extension;
    if (!reader.readMagic() || !reader.readUInt32(version) || version != formatVersion
        || !reader.readText(folderPath) || !reader.readText(extension) || folderPath != subject.folderPath
        || extension != subject.extension || !reader.readUInt32(count))
        return false;

    // The smallest record is a one-byte name plus the fixed fields: a larger
    // count than the bytes can hold is damage, and reserving for it would
    // let the file choose how much memory is taken.
    constexpr size_t smallestRecord = 5 + 4 * 8 + 3 * 4;
    if (count > reader.remaining() / smallestRecord)
        return false;

    records.ensureStorageAllocated((int) count);
    for (juce::uint32 i = 0; i < count; ++i)
    {
        ScanIndexFormat::Record record;
        if (!readRecord(reader, record))
        {
            records.clearQuick();
            return false;
        }
        records.add(std::move(record));
    }
    if (reader.remaining() != 0)
    {
        records.clearQuick();
        return false;
    }
    return true;
}
