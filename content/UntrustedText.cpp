#include "content/UntrustedText.h"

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

    if (length > available || bytes[1] < low || bytes[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (!isContinuation(bytes[i]))
            return 0;
    return length;
}
// JUCE's parser loops forever on a processing instruction inside an element
// that is followed by text ("<a><?x?>b"): it skips the instruction as
// whitespace, finds text, rolls back to before the instruction and starts
// over. None of our formats uses processing instructions past the leading
// XML declaration, so the others are taken out before parsing.
juce::String withoutInnerProcessingInstructions(const juce::String& text)
{
    auto keepUpTo = 0;
    if (text.trimStart().startsWith("<?xml"))
    {
        const auto declarationEnd = text.indexOf("?>");
        if (declarationEnd < 0)
            return text;
        keepUpTo = declarationEnd + 2;
    }

    auto next = text.indexOf(keepUpTo, "<?");
    if (next < 0)
        return text;

    juce::String result = text.substring(0, keepUpTo);
    auto position = keepUpTo;
    while (next >= 0)
    {
        const auto end = text.indexOf(next + 2, "?>");
        if (end < 0)
            break;
        result << text.substring(position, next);
        position = end + 2;
        next = text.indexOf(position, "<?");
    }
    return result + text.substring(position);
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

    juce::MemoryOutputStream valid(numBytes + 16);
    while (position < numBytes)
    {
        if (bytes[position] == 0)
        {
            ++position;
            continue;
        }
        const auto length = validSequenceLength(bytes + position, numBytes - position);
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
    if (!file.existsAsFile() || file.getSize() > maxBytes)
        return {};

    juce::FileInputStream in(file);
    if (in.failedToOpen())
        return {};
    juce::MemoryBlock block;
    if ((juce::int64) in.readIntoMemoryBlock(block, maxBytes + 1) > maxBytes)
        return {};
    return fromBlock(block);
}

std::unique_ptr<juce::XmlElement> UntrustedText::parseXml(const juce::String& text, bool onlyReadOuterElement)
{
    if (text.isEmpty())
        return nullptr;
    juce::XmlDocument document(withoutInnerProcessingInstructions(text));
    return document.getDocumentElement(onlyReadOuterElement);
}

std::unique_ptr<juce::XmlElement> UntrustedText::xmlFromBinaryChunk(const void* data, int numBytes)
{
    constexpr juce::uint32 magicXmlNumber = 0x21324356;
    if (data == nullptr || numBytes <= 8 || juce::ByteOrder::littleEndianInt(data) != magicXmlNumber)
        return nullptr;

    const auto declaredLength = (juce::int64) juce::ByteOrder::littleEndianInt(juce::addBytesToPointer(data, 4));
    const auto length = juce::jmin(declaredLength, (juce::int64) numBytes - 8);
    if (length <= 0)
        return nullptr;
    return parseXml(fromBytes(juce::addBytesToPointer(data, 8), (size_t) length));
}
