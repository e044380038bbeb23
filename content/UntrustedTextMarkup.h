#pragma once

#include <string_view>

/** A single linear pass over an XML document's markup, made before JUCE's
    parser sees a document from outside.

    JUCE's parser recurses once per nesting level (a deep document overflows
    the stack), loops forever on a processing instruction followed by text
    inside an element, expands entities declared in a DOCTYPE without bound
    and opens the files that external entities name. None of the formats read
    from outside uses anything but elements, attributes, text, comments and
    CDATA after an optional XML declaration, so the pass tells those apart and
    reports everything else. It works on UTF-8 bytes: every marker is ASCII,
    which no byte of a multi-byte sequence can equal. */
namespace UntrustedTextMarkup
{
/** What the pass found. */
struct Scan
{
    /** The deepest element nesting (a self-closing element counts as deep as
        an open one: the parser descends into it all the same). */
    int deepest = 0;
    /** False when the document declares a DOCTYPE or anything else with
        "<!" (other than a comment or CDATA), has a processing instruction
        other than a leading XML declaration, leaves a comment, CDATA section,
        tag or quote unterminated, closes more elements than it opens, leaves
        an element open at the end or has no element at all. */
    bool wellFormedMarkup = false;
    /** True when the pass stopped early because the nesting went past the limit. */
    bool tooDeep = false;
};

/** Scans the document; stops as soon as the nesting passes depthLimit. */
Scan scan(std::string_view text, int depthLimit) noexcept;
} // namespace UntrustedTextMarkup
