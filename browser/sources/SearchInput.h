#pragma once

#include "browser/sources/ThemeFollower.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The browser's one-line search field: a placeholder while empty, a clear
    button while not, Escape (or the clear button) empties it. */
class SearchInput : public juce::TextEditor, private juce::TextEditor::Listener
{
public:
    explicit SearchInput(const juce::String& placeholder);
    ~SearchInput() override;

    /** Called after every text change, typed or set with notification. */
    std::function<void()> onChange;
    /** Called on Return, and after Escape emptied the field. */
    std::function<void()> onReturn;
    /** Called after the field lost the keyboard focus. */
    std::function<void()> onFocusLost;

    /** Replaces the text; with notify, the change handling (and onChange) runs. */
    void setText(const juce::String& text, bool notify);
    using juce::TextEditor::getText;

    /** The clear button (visible exactly while the text is not empty). */
    juce::DrawableButton& getClearButton() noexcept { return clearButton; }

    void resized() override;
    void lookAndFeelChanged() override;
    void focusLost(FocusChangeType) override;
    /** Down moves the focus on to the results, as Tab does (one line has nowhere to go down to). */
    bool keyPressed(const juce::KeyPress& key) override;

private:
    void textEditorTextChanged(juce::TextEditor&) override;
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    void clearAndReturn();
    void textChanged();
    void updateColours();

    juce::String placeholder;
    juce::DrawableButton clearButton{ "clear", juce::DrawableButton::ImageFitted };
    std::unique_ptr<juce::Drawable> crossImage, crossOverImage;
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    ThemeFollower themeFollower{ [this] { updateColours(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SearchInput)
};
