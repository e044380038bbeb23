#include "content/TagText.h"

juce::StringArray TagText::splitKeepingEmpty(const juce::String& text, juce::juce_wchar separator)
{
    juce::StringArray pieces;
    if (text.isEmpty())
        return pieces;

    auto start = text.getCharPointer();
    for (auto p = start;; ++p)
    {
        const auto c = *p;
        if (c == separator || c == 0)
        {
            pieces.add(juce::String(start, p));
            if (c == 0)
                break;
            start = p + 1;
        }
    }
    return pieces;
}

juce::StringArray TagText::parse(const juce::String& text)
{
    if (!text.containsChar(':'))
        return splitKeepingEmpty(text, '|');

    // Grouped form: each ";"-separated entry is "label:tags"; a further ":"
    // inside an entry ends its tag text.
    juce::StringArray tags;
    for (const auto& entry : splitKeepingEmpty(text, ';'))
    {
        if (!entry.containsChar(':'))
            continue;
        const auto tagText = entry.fromFirstOccurrenceOf(":", false, false).upToFirstOccurrenceOf(":", false, false);
        tags.addArray(splitKeepingEmpty(tagText, '|'));
    }
    return tags;
}

juce::String TagText::join(const juce::StringArray& tags)
{
    return tags.joinIntoString("|");
}
