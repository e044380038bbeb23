#pragma once

#include <juce_core/juce_core.h>

/** The text forms of tag lists in presets, tagging stores and filter files. */
namespace TagText
{
/** Splits at every separator character, keeping empty pieces between
    adjacent separators; an empty text gives no pieces. */
juce::StringArray splitKeepingEmpty(const juce::String& text, juce::juce_wchar separator);

/** Reads a tag list in either form: plain ("A|B") or grouped
    ("Type:A|B;Mood:C", labels dropped, tags of all groups in order).

    The text is grouped only when every label (the text before the first ":"
    of each ";"-separated entry) holds no "|": a plain list whose tags carry
    a ":" ("Lead|Mood: Dark|Bright", written before the tag prompt refused
    ":") then reads back as the tags it lists. Grouped texts as written so
    far have no "|" in their labels and read as before. */
juce::StringArray parse(const juce::String& text);

/** True when a single tag written with join reads back as itself: not
    empty, and no "|" or ":" (the separators of the two forms). */
bool isStorableTag(const juce::String& tag);

/** Tags typed into a prompt: the text read as parse does (a label of the
    grouped form "Mood: Dark" dropped), each tag trimmed, empty ones left out. */
juce::StringArray parseTyped(const juce::String& text);

/** The plain form written back to files: tags joined with "|". */
juce::String join(const juce::StringArray& tags);
} // namespace TagText
