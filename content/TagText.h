#pragma once

#include <juce_core/juce_core.h>

/** The text forms of tag lists in presets, tagging stores and filter files. */
namespace TagText
{
/** Splits at every separator character, keeping empty pieces between
    adjacent separators; an empty text gives no pieces. */
juce::StringArray splitKeepingEmpty(const juce::String& text, juce::juce_wchar separator);

/** Reads a tag list in either form: plain ("A|B") or grouped
    ("Type:A|B;Mood:C", labels dropped, tags of all groups in order). */
juce::StringArray parse(const juce::String& text);

/** The plain form written back to files: tags joined with "|". */
juce::String join(const juce::StringArray& tags);
} // namespace TagText
