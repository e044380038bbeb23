#pragma once

#include "windows/dialogs/AlertWindow.h"
#include "windows/dialogs/CharactersInputFilter.h"

namespace T7R
{
/** A name prompt: the message, a text field, an error line under it and
    "Cancel" / "OK". "OK" is enabled only for a valid name: not empty, and not
    one of the forbidden names unless it is the initial text. Forbidden
    characters of the filter are dropped as they are typed or pasted and the
    error line says which characters are not allowed. */
class InputTextWindow : public AlertWindow, private juce::TextEditor::Listener
{
public:
    static constexpr int errorLineHeight = 16;
    static constexpr int defaultMaximumLength = 128;

    /** filter is not owned and must outlive the window (the fixed filters are
        usually static); null for none. */
    InputTextWindow(Caller* caller, const juce::String& title, const juce::String& message,
                    const juce::String& initialText, const juce::StringArray& forbiddenNames,
                    const juce::String& errorText, bool caseSensitive, CharactersInputFilter* filter);
    ~InputTextWindow() override;

    /** The entered text, trimmed of surrounding whitespace unless
        keepWhitespace is set. */
    juce::String getText() const;

    /** Keep leading and trailing whitespace in getText(). */
    void setKeepWhitespace(bool keep);

    /** The most characters the field takes (at least 1). */
    void setMaximumLength(int characters);
    int getMaximumLength() const noexcept { return maximumLength; }

    /** A further check of the (trimmed) text, for what a fixed list cannot
        say (a name that would be hidden or too long as a file name): returns
        why the text cannot be accepted, shown in the error line, or the
        empty text when it can. */
    void setValidator(std::function<juce::String(const juce::String&)> check);

    /** Whether the current text may be accepted. */
    bool isTextValid() const;

    /** The text field and the error line (for the editor's own checks). */
    TextEditorEx& getEditor() noexcept { return editor; }
    const juce::Label& getErrorLabel() const noexcept { return errorLabel; }

    /** "Characters not allowed:" followed by each forbidden character of the
        filter, each after a space. */
    static juce::String composeNotAllowedText(const CharactersInputFilter& filter);

protected:
    int getExtraContentHeight() override;
    void layoutExtraContent(juce::Rectangle<int> area) override;
    juce::Array<juce::Component*> getFocusOrderPrefix() override { return { &editor }; }
    void handleAsyncUpdate() override;
    void themeColoursChanged() override;

private:
    class LimitingFilter;
    void textEditorTextChanged(juce::TextEditor&) override;
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    void updateValidity();
    void showNotAllowed();

    std::function<juce::String(const juce::String&)> validator;
    juce::StringArray forbiddenNames;
    bool caseSensitive = false;
    juce::String errorText, initialText, notAllowedText;
    CharactersInputFilter* filter = nullptr;
    bool keepWhitespace = false;
    bool forbiddenCharacterTyped = false;
    int maximumLength = defaultMaximumLength;
    TextEditorEx editor;
    juce::Label errorLabel;
    std::unique_ptr<LimitingFilter> limitingFilter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(InputTextWindow)
};

/** Builds and shows a name prompt (see InputTextWindow); owned by the caller. */
InputTextWindow* showTextInput(AlertWindow::Caller* caller, const juce::String& title, const juce::String& message,
                               const juce::String& initialText, const juce::StringArray& forbiddenNames,
                               const juce::String& errorText, bool caseSensitive, CharactersInputFilter* filter,
                               juce::Component* parent = nullptr);
} // namespace T7R
