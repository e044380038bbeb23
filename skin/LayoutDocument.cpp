#include "skin/LayoutDocument.h"

#include "content/UntrustedText.h"

namespace LayoutDocument
{
int nestingDepth (const juce::String& text, int limit)
{
    return UntrustedText::nestingDepth (text, limit);
}

juce::ValueTree parse (const juce::String& text, const juce::String& requiredRootTag)
{
    // Size, nesting, DOCTYPE and entities are checked by the outside-XML
    // path before JUCE's recursive parser runs.
    const auto root = UntrustedText::parseXml (text, false, { maxLayoutBytes, maxNestingDepth });
    if (root == nullptr || (requiredRootTag.isNotEmpty() && ! root->hasTagName (requiredRootTag)))
        return {};
    return juce::ValueTree::fromXml (*root);
}

juce::ValueTree firstChildOfType (const juce::ValueTree& parent, const juce::Identifier& type)
{
    return parent.getChildWithName (type);
}
} // namespace LayoutDocument
