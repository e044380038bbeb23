#include "skin/LayoutDocument.h"

#include "content/UntrustedText.h"

namespace LayoutDocument
{
int nestingDepth (const juce::String& text, int limit)
{
    auto depth = 0, deepest = 0;
    auto t = text.getCharPointer();

    const auto skipPast = [&t] (const char* terminator) {
        const auto length = (int) std::strlen (terminator);
        while (! t.isEmpty())
        {
            if (t.compareUpTo (juce::CharPointer_ASCII (terminator), length) == 0)
            {
                t += length;
                return;
            }
            ++t;
        }
    };

    while (! t.isEmpty())
    {
        if (*t != '<')
        {
            ++t;
            continue;
        }
        ++t;
        if (t.compareUpTo (juce::CharPointer_ASCII ("!--"), 3) == 0)
            skipPast ("-->");
        else if (t.compareUpTo (juce::CharPointer_ASCII ("![CDATA["), 8) == 0)
            skipPast ("]]>");
        else if (*t == '?' || *t == '!')
            skipPast (">");
        else if (*t == '/')
        {
            depth = juce::jmax (0, depth - 1);
            skipPast (">");
        }
        else
        {
            // An opening tag: find its end outside quoted attribute values,
            // and whether it closes itself.
            juce::juce_wchar quote = 0, previous = 0;
            while (! t.isEmpty())
            {
                const auto c = t.getAndAdvance();
                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    break;
                previous = c;
            }
            // A self-closing element is as deep as an open one, it just
            // leaves nothing open behind it.
            deepest = juce::jmax (deepest, depth + 1);
            if (previous != '/')
                ++depth;
            if (deepest > limit)
                return deepest;
        }
    }
    return deepest;
}

bool hasDocumentTypeDeclaration (const juce::String& text)
{
    // JUCE expands entities declared in a document type recursively and
    // without bounds (an entity naming itself never returns); layouts never
    // need one, so a layout that declares one is refused.
    return text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY");
}

juce::ValueTree parse (const juce::String& text, const juce::String& requiredRootTag)
{
    if (text.isEmpty() || hasDocumentTypeDeclaration (text)
        || nestingDepth (text, maxNestingDepth) > maxNestingDepth)
        return {};
    const auto root = UntrustedText::parseXml (text);
    if (root == nullptr || (requiredRootTag.isNotEmpty() && ! root->hasTagName (requiredRootTag)))
        return {};
    return juce::ValueTree::fromXml (*root);
}

juce::ValueTree firstChildOfType (const juce::ValueTree& parent, const juce::Identifier& type)
{
    return parent.getChildWithName (type);
}
} // namespace LayoutDocument
