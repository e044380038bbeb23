/*
 * Turns bytes from outside into valid UTF-8 text and passes that text to UntrustedXmlParser.
 * fromBytes skips a leading byte-order mark, drops NUL bytes and replaces each invalid byte with
 * U+FFFD. fromBlock, fromFile and xmlFromBinaryChunk all end in fromBytes. Every XML entry point
 * goes through parseText with the reader's limits and differs only in what the parser builds.
 */
#include "content/UntrustedText.h"

#include "content/RegularFile.h"
#include "content/UntrustedXmlParser.h"

#include <string_view>

namespace
{
bool isContinuation(juce::uint8 byte) noexcept
{
    return (byte & 0xc0) == 0x80;
}

// Length of the valid UTF-8 sequence starting at bytes[0], or 0 when the
// bytes there are not one (RFC 3629: no overlongs, surrogates or values
// above U+10FFFF).
size_t validSequenceLength(const juce::uint8* bytes, size_t available) noexcept
{
    const auto lead = bytes[0];
    if (lead < 0x80)
        return 1;

    size_t length = 0;
    // low and high bound the second byte only. The lead bytes E0, ED, F0 and F4 narrow that range
    // to shut out overlongs, surrogates and values above U+10FFFF; every later byte need only be a
    // continuation.
    juce::uint8 low = 0x80, high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
    {
        length = 3;
        if (lead == 0xe0)
            low = 0xa0;
        else if (lead == 0xed)
            high = 0x9f;
    }
    else if (lead >= 0xf0 && lead <= 0xf4)
    {
        length = 4;
        if (lead == 0xf0)
            low = 0x90;
        else if (lead == 0xf4)
            high = 0x8f;
    }
    else
        return 0;

    // The length test comes first, so no byte past the buffer is read. For example, a lone E2 as
    // the last byte gives 0.
    if (length > available || bytes[1] < low || bytes[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (!isContinuation(bytes[i]))
            return 0;
    return length;
}
} // namespace

juce::String UntrustedText::fromBytes(const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0)
        return {};

    auto* bytes = static_cast<const juce::uint8*>(data);
    size_t position = 0;
    if (numBytes >= 3 && bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf)
        position = 3;

    // Extra room, since the output can grow: each bad byte becomes three bytes of U+FFFD.
    juce::MemoryOutputStream valid(numBytes + 16);
    while (position < numBytes)
    {
        if (bytes[position] == 0)
        {
            ++position;
            continue;
        }
        const auto length = validSequenceLength(bytes + position, numBytes - position);
        // Each bad byte gets one replacement, and decoding starts again at the next byte. "E2 82
        // 41" gives U+FFFD, U+FFFD, "A": E2 82 lacks its third byte, then 82 is no lead byte.
        if (length == 0)
        {
            valid.write("\xef\xbf\xbd", 3); // U+FFFD REPLACEMENT CHARACTER
            ++position;
            continue;
        }
        valid.write(bytes + position, length);
        position += length;
    }
    return juce::String::fromUTF8(static_cast<const char*>(valid.getData()), (int) valid.getDataSize());
}

juce::String UntrustedText::fromBlock(const juce::MemoryBlock& block)
{
    return fromBytes(block.getData(), block.getSize());
}

juce::String UntrustedText::fromFile(const juce::File& file, juce::int64 maxBytes)
{
    // Regular files only: a FIFO or a device would block or never end.
    juce::MemoryBlock block;
    if (!RegularFile::read(file, block, maxBytes))
        return {};
    return fromBlock(block);
}

namespace
{
UntrustedXmlParser::Outcome parseText(const juce::String& text, UntrustedText::XmlLimits limits,
                                      UntrustedXmlParser::Build build)
{
    return UntrustedXmlParser::parse(std::string_view(text.toRawUTF8(), text.getNumBytesAsUTF8()),
                                     {limits.maxBytes, limits.maxDepth, limits.maxNodes}, build);
}
} // namespace

bool UntrustedText::isAcceptableXml(const juce::String& text, XmlLimits limits)
{
    return parseText(text, limits, UntrustedXmlParser::Build::nothing).accepted;
}

int UntrustedText::nestingDepth(const juce::String& text, int limit)
{
    // Only the depth changes; the byte and node limits keep their defaults, and Build::nothing
    // creates no elements.
    return parseText(text, {maxXmlBytes, limit, maxXmlNodes}, UntrustedXmlParser::Build::nothing).deepest;
}

std::unique_ptr<juce::XmlElement> UntrustedText::parseXml(const juce::String& text, bool onlyReadOuterElement,
                                                          XmlLimits limits)
{
    return parseText(text, limits,
                     onlyReadOuterElement ? UntrustedXmlParser::Build::outerElementOnly
                                          : UntrustedXmlParser::Build::everything)
        .root;
}

std::unique_ptr<juce::XmlElement> UntrustedText::readXmlFile(const juce::File& file, XmlLimits limits,
                                                             bool onlyReadOuterElement)
{
    // fromFile caps the read at limits.maxBytes. A missing, irregular or oversized file gives the
    // empty text, which the parser refuses, so the result is null.
    return parseXml(fromFile(file, limits.maxBytes), onlyReadOuterElement, limits);
}

std::unique_ptr<juce::XmlElement> UntrustedText::xmlFromBinaryChunk(const void* data, int numBytes, XmlLimits limits)
{
    constexpr juce::uint32 magicXmlNumber = 0x21324356;
    // An 8-byte header (magic number, then length) must be followed by at least one byte of text.
    if (data == nullptr || numBytes <= 8 || juce::ByteOrder::littleEndianInt(data) != magicXmlNumber)
        return nullptr;

    // JUCE writes the text and a terminating NUL after the length; a length
    // beyond the chunk means the chunk was cut short.
    const auto declaredLength = (juce::int64) juce::ByteOrder::littleEndianInt(juce::addBytesToPointer(data, 4));
    if (declaredLength <= 0 || declaredLength > (juce::int64) numBytes - 8 || declaredLength > limits.maxBytes)
        return nullptr;
    // Only declaredLength bytes after the header are read, so nothing beyond the counted text
    // reaches the parser.
    return parseXml(fromBytes(juce::addBytesToPointer(data, 8), (size_t) declaredLength), false, limits);
}
