#pragma once

#include <juce_core/juce_core.h>

#include <sys/stat.h>
#include <vector>

namespace mirelund::test
{
/** Damaged and hostile variants of a good XML document, for the table that
    every reader of outside XML runs: each variant must be refused whole,
    quickly, without touching another file. `good` must be a complete
    document whose root element ends it (as every writer of ours makes it). */
struct HostileXmlCase
{
    const char* what;
    juce::String text;
};

inline std::vector<HostileXmlCase> hostileVariantsOf (const juce::String& good)
{
    const auto rootEnd = good.lastIndexOf ("</");
    const auto head = good.substring (0, rootEnd), tail = good.substring (rootEnd);
    const auto nested = [] (int depth)
    { return juce::String::repeatedString ("<x>", depth) + juce::String::repeatedString ("</x>", depth); };
    // The document from its root element on, without the XML declaration,
    // for variants that put a DOCTYPE in front of it.
    auto bodyHead = head.trimStart();
    if (bodyHead.startsWith ("<?xml"))
        bodyHead = bodyHead.fromFirstOccurrenceOf ("?>", false, false).trimStart();
    const auto rootName = bodyHead.substring (1).upToFirstOccurrenceOf (" ", false, false)
                              .upToFirstOccurrenceOf (">", false, false).upToFirstOccurrenceOf ("/", false, false);
    const auto doctype = "<!DOCTYPE " + rootName + " [";
    const auto laughs = doctype + "<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>";
    return {
        { "100,000 levels deep", head + nested (100000) + tail },
        { "100,000 elements left open", head + juce::String::repeatedString ("<x>", 100000) + tail },
        { "one level past the limit", head + nested (64) + tail },
        { "larger than any document of ours", head + "<!--" + juce::String::repeatedString ("x", 17 * 1024 * 1024) + "-->" + tail },
        { "external entity naming a device", doctype + "<!ENTITY z SYSTEM \"/dev/zero\">]>" + bodyHead + "&z;" + tail },
        { "entity expansion", laughs + bodyHead + "&e;" + tail },
        { "processing instruction inside an element", head + "<?pi data?>text" + tail },
        { "processing instruction before the root", "<?php echo 1; ?>" + bodyHead + tail },
        // Nesting hidden from a scanner that reads quotes where a parser does
        // not: a quote in a closing tag, and one after an unquoted value.
        { "nesting behind a quote in a closing tag",
          head + "<x></x q=\"" + juce::String::repeatedString ("<x>", 100000) + "\">" + tail },
        { "nesting behind an unquoted attribute value",
          head + "<y a=1 \"" + juce::String::repeatedString ("<x>", 100000) + "\"></y>" + tail },
        { "nesting behind an unterminated comment", head + "<!-- " + nested (100000) + tail },
        { "undeclared entity", head + "<x>&bomb;</x>" + tail },
        { "truncated inside the closing tag", good.trimEnd().dropLastCharacters (3) },
        { "truncated halfway", good.substring (0, good.length() / 2) },
        { "binary garbage", juce::String::fromUTF8 ("\x01\x02<\xc3\x28\xff\xfe>") },
    };
}

/** Variants of a good document that every reader must still read as that
    document: markup-like text inside comments and CDATA is text, and nesting
    up to the reader's own depth limit (maxDepth, the root counting as one)
    is allowed. */
inline std::vector<HostileXmlCase> harmlessVariantsOf (const juce::String& good, int maxDepth = 64)
{
    const auto rootEnd = good.lastIndexOf ("</");
    const auto head = good.substring (0, rootEnd), tail = good.substring (rootEnd);
    const auto deepOpen = juce::String::repeatedString ("<x>", 100000);
    return {
        { "deep markup inside a comment", head + "<!-- " + deepOpen + " -->" + tail },
        { "deep markup inside CDATA", head + "<![CDATA[" + deepOpen + "]]>" + tail },
        { "a quote and a closing tag inside a comment", head + "<!-- </x q=\">\" " + deepOpen + " -->" + tail },
        { "nesting exactly at the limit",
          head + juce::String::repeatedString ("<x>", maxDepth - 1) + juce::String::repeatedString ("</x>", maxDepth - 1)
              + tail },
        { "predefined entities and character references", head + "<x a=\"&lt;&gt;&amp;&quot;&apos;&#65;&#x42;\"/>" + tail },
    };
}

/** Paths where a reader expects a file but finds another kind of thing: a
    FIFO (opening it for reading would wait for a writer forever), a folder,
    a device. Created in `folder`; the device is a link to /dev/zero. */
inline std::vector<std::pair<const char*, juce::File>> wrongKindsOfFile (const juce::File& folder,
                                                                         const juce::String& extension)
{
    const auto fifo = folder.getChildFile ("fifo" + extension);
    ::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600);
    const auto directory = folder.getChildFile ("folder" + extension);
    directory.createDirectory();
    const auto device = folder.getChildFile ("device" + extension);
    juce::File ("/dev/zero").createSymbolicLink (device, true);
    return { { "FIFO", fifo }, { "folder", directory }, { "device", device } };
}
} // namespace mirelund::test
