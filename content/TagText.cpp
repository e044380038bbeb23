/*
 * Reads and writes the text forms of tag lists. parse checks the form with isGroupedForm and
 * splits with splitKeepingEmpty; parseTyped trims the result of parse and drops empty tags; join
 * writes the plain form back, and isStorableTag tells which tags survive that round trip.
 */
#include "content/TagText.h"

juce::StringArray TagText::splitKeepingEmpty(const juce::String& text, juce::juce_wchar separator)
{
    juce::StringArray pieces;
    if (text.isEmpty())
        return pieces;

    auto start = text.getCharPointer();
    // Runs up to the terminating NUL, which closes the last piece: "A||B" gives "A", "", "B", and
    // "A|" gives "A", "".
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

namespace
{
// "Lead|Mood: Dark" has the label "Lead|Mood", which holds a "|", so it is plain.
// "Type:A|B;Mood:C" has the labels "Type" and "Mood", so it is grouped.
bool isGroupedForm(const juce::String& text)
{
    if (!text.containsChar(':'))
        return false;
    for (const auto& entry : TagText::splitKeepingEmpty(text, ';'))
        if (entry.containsChar(':') && entry.upToFirstOccurrenceOf(":", false, false).containsChar('|'))
            return false;
    return true;
}
} // namespace

juce::StringArray TagText::parse(const juce::String& text)
{
    if (!isGroupedForm(text))
        return splitKeepingEmpty(text, '|');

    // Grouped form: each ";"-separated entry is "label:tags"; a further ":"
    // inside an entry ends its tag text.
    juce::StringArray tags;
    for (const auto& entry : splitKeepingEmpty(text, ';'))
    {
        // An entry without ":" (for example the empty piece after a trailing ";") gives no tags.
        if (!entry.containsChar(':'))
            continue;
        // "Type:A|B:x" gives the tag text "A|B".
        const auto tagText = entry.fromFirstOccurrenceOf(":", false, false).upToFirstOccurrenceOf(":", false, false);
        tags.addArray(splitKeepingEmpty(tagText, '|'));
    }
    return tags;
}

juce::StringArray TagText::parseTyped(const juce::String& text)
{
    juce::StringArray tags;
    for (const auto& tag : parse(text))
        if (const auto trimmed = tag.trim(); trimmed.isNotEmpty())
            tags.add(trimmed);
    return tags;
}

juce::String TagText::join(const juce::StringArray& tags)
{
    return tags.joinIntoString("|");
}

bool TagText::isStorableTag(const juce::String& tag)
{
    return tag.isNotEmpty() && !tag.containsAnyOf("|:");
}
