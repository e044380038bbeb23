#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A text-editor filter that drops a fixed set of characters from typed or
    pasted text and tells a callback when it dropped any. */
class CharactersInputFilter : public juce::TextEditor::InputFilter
{
public:
    explicit CharactersInputFilter(const juce::String& forbiddenCharacters);

    /** The characters this filter removes. */
    const juce::String& getForbiddenCharacters() const noexcept { return forbidden; }

    /** Called (without arguments) whenever new text held a forbidden
        character; an empty function removes the callback. */
    void setCallback(std::function<void()> callback);

    /** newInput without the forbidden characters. */
    juce::String filterNewText(juce::TextEditor& editor, const juce::String& newInput) override;

    /** Whether text holds any forbidden character. */
    bool containsForbidden(const juce::String& text) const;

private:
    juce::String forbidden;
    std::function<void()> onForbidden;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CharactersInputFilter)
};

/** The characters that file names cannot hold on common systems. */
class FileNameInputFilter : public CharactersInputFilter
{
public:
    FileNameInputFilter();
};

/** The characters that tag and group names cannot hold (they separate tags
    in the tagging files). */
class TagAndGroupNamesInputFilter : public CharactersInputFilter
{
public:
    TagAndGroupNamesInputFilter();
};
