#pragma once

#include <juce_core/juce_core.h>

/** Text that comes from outside (preset files, packages, settings files,
    host chunks) on its way into JUCE's string and XML code.

    JUCE's UTF-8 iteration trusts its input: a string ending in a truncated
    multi-byte sequence makes the XML parser read past the end of the
    buffer. Everything read from outside therefore passes through here first:
    invalid sequences become U+FFFD, NUL bytes are dropped and a leading
    byte-order mark is skipped, so the rest of the program only ever sees
    valid UTF-8. */
namespace UntrustedText
{
/** Valid text from arbitrary bytes. */
juce::String fromBytes(const void* data, size_t numBytes);

/** Valid text from a memory block. */
juce::String fromBlock(const juce::MemoryBlock& block);

/** The file's text, or the empty text when it is missing, unreadable or
    larger than maxBytes (read nothing rather than exhaust memory). */
juce::String fromFile(const juce::File& file, juce::int64 maxBytes);

/** Parses valid text as an XML document; null when it is not one. */
std::unique_ptr<juce::XmlElement> parseXml(const juce::String& text, bool onlyReadOuterElement = false);

/** Reads JUCE's binary XML container (AudioProcessor::copyXmlToBinary: the
    magic number, the text length, the UTF-8 text) from a host chunk, as
    AudioProcessor::getXmlFromBinary does but safe for any bytes. */
std::unique_ptr<juce::XmlElement> xmlFromBinaryChunk(const void* data, int numBytes);
} // namespace UntrustedText
