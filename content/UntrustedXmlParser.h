#pragma once

#include <juce_core/juce_core.h>

#include <string_view>

/** The XML parser behind UntrustedText: libexpat streams the document and
    the element tree is built with an explicit stack, so no document, however
    deep, can overflow the call stack. Every limit is counted by the parser
    itself while it reads (the markup it counts is the markup it builds).

    Only elements, attributes, text, comments and CDATA after an optional XML
    declaration are accepted: a DOCTYPE (and with it every entity and external
    reference), any processing instruction (and any other "<?", even in a
    comment) and every entity other than the five predefined ones refuse the
    document; character references are read. Text after the root element is
    ignored, markup there refuses the document. */
namespace UntrustedXmlParser
{
/** What a document may cost. */
struct Budget
{
    juce::int64 maxBytes = 0;
    int maxDepth = 0;
    /** Elements, attributes and text nodes together. */
    juce::int64 maxNodes = 0;
};

/** How much of the tree to build. */
enum class Build
{
    everything,
    outerElementOnly, ///< the root with its attributes; the rest is still parsed and checked
    nothing           ///< only check (and count the depth)
};

struct Outcome
{
    /** The root element; null when the document was refused (or nothing was built). */
    std::unique_ptr<juce::XmlElement> root;
    /** True when the whole document was read within the budget. */
    bool accepted = false;
    /** The deepest element nesting met before the parser stopped. */
    int deepest = 0;
};

/** Parses UTF-8 text. A character reference to a character XML does not
    allow (a control character or a lone surrogate, which JUCE's writer puts
    into files as "&#1;" or "&#55296;") reads as U+FFFD instead of refusing
    the file: such files were written by earlier versions. */
Outcome parse(std::string_view utf8, const Budget& budget, Build build);
} // namespace UntrustedXmlParser
