#pragma once

#include <juce_core/juce_core.h>

/** Text that comes from outside (preset files, states, host chunks, CC maps,
    tagging and favourites files, filters, skin layouts, packages) on its way
    into JUCE's string and XML code: the one reading path for all of it.

    JUCE's UTF-8 iteration trusts its input: a string ending in a truncated
    multi-byte sequence makes the XML parser read past the end of the
    buffer. Everything read from outside therefore passes through here first:
    invalid sequences become U+FFFD, NUL bytes are dropped and a leading
    byte-order mark is skipped, so the rest of the program only ever sees
    valid UTF-8. XML is then read by a parser that cannot recurse (see
    UntrustedXmlParser) under limits it counts itself (see isAcceptableXml). */
namespace UntrustedText
{
/** Largest XML document accepted unless the reader asks for less. */
constexpr juce::int64 maxXmlBytes = 16 * 1024 * 1024;

/** Deepest element nesting accepted unless the reader asks for less. Much
    code over XML and value trees (JUCE's element destructor and copy, value
    tree conversion) recurses per level; every format read from outside nests
    a handful of levels. */
constexpr int maxXmlDepth = 64;

/** Most elements, attributes and text nodes of a document together: each
    costs a heap node, so a small file of empty elements cannot ask for
    gigabytes. Generous for libraries of a hundred thousand items. */
constexpr juce::int64 maxXmlNodes = 2000000;

/** The limits a reader holds its documents to. */
struct XmlLimits
{
    juce::int64 maxBytes = maxXmlBytes;
    int maxDepth = maxXmlDepth;
    juce::int64 maxNodes = maxXmlNodes;
};

/** Valid text from arbitrary bytes. */
juce::String fromBytes(const void* data, size_t numBytes);

/** Valid text from a memory block. */
juce::String fromBlock(const juce::MemoryBlock& block);

/** The file's text, or the empty text when it is missing, not a regular file
    (a FIFO or device would block or never end), unreadable or larger than
    maxBytes (counted while reading: read nothing rather than exhaust memory). */
juce::String fromFile(const juce::File& file, juce::int64 maxBytes);

/** True when parseXml would read the text: well-formed XML of at most
    maxBytes of UTF-8 and maxNodes nodes, no processing instruction (a
    leading XML declaration is fine), no DOCTYPE (so no entity is ever
    expanded and no other file is ever opened), and no element nested deeper
    than maxDepth. */
bool isAcceptableXml(const juce::String& text, XmlLimits limits = {});

/** The deepest element nesting of a text as the parser counts it; the count
    stops where the parser refuses the text or once it passes limit. */
int nestingDepth(const juce::String& text, int limit);

/** Parses valid text as an XML document; null when it is not one or not
    acceptable (see isAcceptableXml). */
std::unique_ptr<juce::XmlElement> parseXml(const juce::String& text, bool onlyReadOuterElement = false,
                                           XmlLimits limits = {});

/** Reads and parses an XML file from outside (a regular file within the
    limits); null when anything is wrong with it. */
std::unique_ptr<juce::XmlElement> readXmlFile(const juce::File& file, XmlLimits limits = {},
                                              bool onlyReadOuterElement = false);

/** Reads JUCE's binary XML container (AudioProcessor::copyXmlToBinary: the
    magic number, the text length, the UTF-8 text) from a host chunk, as
    AudioProcessor::getXmlFromBinary does but safe for any bytes. A length
    field claiming more than the chunk holds is a damaged chunk. */
std::unique_ptr<juce::XmlElement> xmlFromBinaryChunk(const void* data, int numBytes, XmlLimits limits = {});
} // namespace UntrustedText
