/*
 * Filters text-editor input by stripping every character of a fixed forbidden set; subclasses
 * supply the sets for file names and for tag and group names.
 */
#include "windows/dialogs/CharactersInputFilter.h"

CharactersInputFilter::CharactersInputFilter(const juce::String& forbiddenCharacters) : forbidden(forbiddenCharacters)
{
}

void CharactersInputFilter::setCallback(std::function<void()> callback)
{
    onForbidden = std::move(callback);
}

bool CharactersInputFilter::containsForbidden(const juce::String& text) const
{
    return text.containsAnyOf(forbidden);
}

juce::String CharactersInputFilter::filterNewText(juce::TextEditor&, const juce::String& newInput)
{
    // Clean input passes unchanged without a callback. Otherwise the callback fires once per
    // insertion, however many characters are dropped.
    if (!containsForbidden(newInput))
        return newInput;
    if (onForbidden)
        onForbidden();
    return newInput.removeCharacters(forbidden);
}

FileNameInputFilter::FileNameInputFilter() : CharactersInputFilter("\\/:*?\"<>|") {}

TagAndGroupNamesInputFilter::TagAndGroupNamesInputFilter() : CharactersInputFilter("|;,/\\'\"<>") {}
