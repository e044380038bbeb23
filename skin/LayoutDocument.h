#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Reads layout documents, which come from skin packages and so from
    outside: bounded in size and nesting before JUCE's recursive XML parser
    and value-tree conversion see them. */
namespace LayoutDocument
{
/** Largest layout text read from a package. */
inline constexpr juce::int64 maxLayoutBytes = 4 * 1024 * 1024;
/** Deepest element nesting accepted; real layouts stay far below it. */
inline constexpr int maxNestingDepth = 64;

/** The deepest element nesting of an XML text, counted without parsing (tags,
    comments, CDATA and quoted attribute values are told apart) as the
    outside-XML path counts it; stops counting once it passes limit. */
int nestingDepth (const juce::String& text, int limit);

/** The text parsed as XML and converted to a tree (tags become types,
    attributes properties); invalid when it is not XML, nests deeper than
    maxNestingDepth, declares a document type, or (when requiredRootTag is given) has another root. */
juce::ValueTree parse (const juce::String& text, const juce::String& requiredRootTag = {});

/** The first child of the given type, or an invalid tree. */
juce::ValueTree firstChildOfType (const juce::ValueTree& parent, const juce::Identifier& type);
} // namespace LayoutDocument
