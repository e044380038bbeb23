/*
 * Runs a name prompt on top of AlertWindow: a single-line field, an error line, and Cancel and OK
 * buttons whose OK is enabled only while isTextValid holds. Typed or pasted text first passes
 * LimitingFilter, which strips control characters, applies the caller's CharactersInputFilter and
 * cuts to maximumLength. That filter's callback raises a flag which the change handler turns into
 * the not-allowed message. Every change re-checks validity, picks the error text and updates OK;
 * Return clicks OK only when valid, Escape clicks Cancel. The caller's filter is borrowed, and its
 * callback is cleared in the destructor.
 */
#include "windows/dialogs/InputTextWindow.h"

#include "skin/theme/EmbeddedFonts.h"

namespace T7R
{
namespace
{
constexpr int fieldGap = 8; // between the message and the field
constexpr int fieldHeight = 26; // the 15-pixel dialog font with its border and indents
constexpr int errorGap = 4;
} // namespace

/** Applies the caller's character filter, drops control characters (a pasted
    line break or tab has no place in a name) and keeps the text within the
    maximum length. */
class InputTextWindow::LimitingFilter : public juce::TextEditor::InputFilter
{
public:
    explicit LimitingFilter(InputTextWindow& w) : window(w) {}

    juce::String filterNewText(juce::TextEditor& ed, const juce::String& newInput) override
    {
        juce::String text;
        for (auto p = newInput.getCharPointer(); !p.isEmpty(); ++p)
        {
            const auto c = *p;
            // Drops everything below space, and DEL, before the caller's filter sees the text.
            if (c >= 0x20 && c != 0x7f)
                text += juce::String::charToString(c);
        }
        if (window.filter != nullptr)
            text = window.filter->filterNewText(ed, text);
        // Characters that survive the edit: the current count minus the selection being replaced.
        // Example: with a limit of 128, 126 characters and 4 selected, kept is 122 and at most 6
        // new characters go in.
        const auto kept = ed.getTotalNumChars() - ed.getHighlightedRegion().getLength();
        const auto room = juce::jmax(0, window.maximumLength - kept);
        return text.substring(0, room);
    }

private:
    InputTextWindow& window;
};

InputTextWindow::InputTextWindow(Caller* callerToUse, const juce::String& title, const juce::String& message,
                                 const juce::String& initial, const juce::StringArray& names,
                                 const juce::String& error, bool isCaseSensitive, CharactersInputFilter* inputFilter)
    : AlertWindow(callerToUse, title, message),
      forbiddenNames(names),
      caseSensitive(isCaseSensitive),
      errorText(error),
      initialText(initial),
      filter(inputFilter),
      limitingFilter(std::make_unique<LimitingFilter>(*this))
{
    addButton(cancel, true, false);
    addButton(ok, false, true);

    // The initial text is cut to the limit here, before the input filter is attached.
    editor.setText(initial.substring(0, maximumLength), juce::dontSendNotification);
    editor.addListener(this);
    editor.setIndents(3, 3);
    // false: the editor does not take ownership; limitingFilter holds the filter.
    editor.setInputFilter(limitingFilter.get(), false);
    editor.setSelectAllWhenFocused(true);
    addAndMakeVisible(editor);

    if (filter != nullptr)
    {
        // Composed once from the filter's forbidden characters.
        notAllowedText = composeNotAllowedText(*filter);
        filter->setCallback([this] { forbiddenCharacterTyped = true; });
    }

    errorLabel.setJustificationType(juce::Justification::topLeft);
    errorLabel.setBorderSize({});
    errorLabel.setFont(EmbeddedFonts::book(13.0f));
    addChildComponent(errorLabel);

    themeColoursChanged();
    // The buttons exist by now, so OK starts enabled or disabled to match the initial text while
    // the error line stays hidden.
    updateValidity();
}

InputTextWindow::~InputTextWindow()
{
    // The filter outlives this window; its callback must not point here.
    if (filter != nullptr)
        filter->setCallback({});
    // Detach the filter before limitingFilter is destroyed with the other members.
    editor.setInputFilter(nullptr, false);
    editor.removeListener(this);
}

juce::String InputTextWindow::composeNotAllowedText(const CharactersInputFilter& f)
{
    juce::String text("Characters not allowed:");
    for (auto p = f.getForbiddenCharacters().getCharPointer(); !p.isEmpty(); ++p)
        text << " " << juce::String::charToString(*p);
    return text;
}

juce::String InputTextWindow::getText() const
{
    return keepWhitespace ? editor.getText() : editor.getText().trim();
}

void InputTextWindow::setKeepWhitespace(bool keep)
{
    keepWhitespace = keep;
    updateValidity();
}

void InputTextWindow::setMaximumLength(int characters)
{
    maximumLength = juce::jmax(1, characters);
    if (editor.getTotalNumChars() > maximumLength)
        editor.setText(editor.getText().substring(0, maximumLength), juce::dontSendNotification);
    updateValidity();
}

void InputTextWindow::setValidator(std::function<juce::String(const juce::String&)> check)
{
    validator = std::move(check);
    // Runs the change handler so the error line and OK reflect the new check right away.
    textEditorTextChanged(editor);
}

bool InputTextWindow::isTextValid() const
{
    const auto text = getText();
    if (text.isEmpty())
        return false;
    // The validator runs before the initial-text exemption, so it can refuse even the unchanged
    // initial text.
    if (validator != nullptr && validator(text).isNotEmpty())
        return false;
    // Exact comparison: with caseSensitive false, initial text Bass and Bass forbidden, Bass is
    // accepted but bass is refused.
    if (text == initialText)
        return true;
    return caseSensitive ? !forbiddenNames.contains(text) : !forbiddenNames.contains(text, true);
}

void InputTextWindow::textEditorTextChanged(juce::TextEditor&)
{
    // The field keeps what was typed (spaces between words must survive the
    // keystroke that types them); validity and getText() use the trimmed form.
    if (forbiddenCharacterTyped)
    {
        // The not-allowed message wins over any other error for this change, and the flag is
        // cleared for the next one.
        showNotAllowed();
    }
    else if (isTextValid())
    {
        errorLabel.setVisible(false);
    }
    else
    {
        const auto text = getText();
        // The validator's reason comes before errorText; empty text leaves the line visible but
        // blank.
        const auto refusal = validator != nullptr && text.isNotEmpty() ? validator(text) : juce::String();
        errorLabel.setText(refusal.isNotEmpty() ? refusal : text.isNotEmpty() ? errorText : juce::String(),
                           juce::dontSendNotification);
        errorLabel.setVisible(true);
    }
    updateValidity();
}

void InputTextWindow::showNotAllowed()
{
    errorLabel.setText(notAllowedText, juce::dontSendNotification);
    errorLabel.setVisible(true);
    forbiddenCharacterTyped = false;
}

void InputTextWindow::updateValidity()
{
    if (auto* okButton = getButtonForCode(ok))
        okButton->setEnabled(isTextValid());
}

void InputTextWindow::textEditorReturnKeyPressed(juce::TextEditor&)
{
    // Return does nothing while the text is invalid, matching the disabled OK button.
    if (isTextValid())
        if (auto* okButton = getButtonForCode(ok))
            okButton->triggerClick();
}

void InputTextWindow::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    if (auto* cancelButton = getButtonForCode(cancel))
        cancelButton->triggerClick();
}

int InputTextWindow::getExtraContentHeight()
{
    // 8 + 26 + 4 + 16 = 54 pixels below the message.
    return fieldGap + fieldHeight + errorGap + errorLineHeight;
}

void InputTextWindow::layoutExtraContent(juce::Rectangle<int> area)
{
    area.removeFromTop(fieldGap);
    editor.setBounds(area.removeFromTop(fieldHeight));
    area.removeFromTop(errorGap);
    errorLabel.setBounds(area.removeFromTop(errorLineHeight));
}

void InputTextWindow::handleAsyncUpdate()
{
    // Puts the caret in the field with all text selected, but only if the window is showing when
    // the update arrives.
    if (isShowing())
    {
        editor.grabKeyboardFocus();
        editor.selectAll();
    }
}

void InputTextWindow::themeColoursChanged()
{
    AlertWindow::themeColoursChanged();
    const auto textColour = getTextColour();
    // Read-only text uses the window text colour at 60 % alpha.
    editor.setTextColours(textColour, textColour.withMultipliedAlpha(0.6f));
    editor.setColour(juce::TextEditor::backgroundColourId, theme->getColour(GlobalGuiTheme::textEditorBackgroundColour));
    editor.setColour(juce::TextEditor::outlineColourId, theme->getColour(GlobalGuiTheme::textEditorOutlineColour));
    editor.setColour(juce::TextEditor::focusedOutlineColourId, theme->getColour(GlobalGuiTheme::highlightColour));
    editor.setColour(juce::TextEditor::highlightColourId,
                     theme->getColour(GlobalGuiTheme::highlightColour).withAlpha(0.35f));
    editor.setColour(juce::CaretComponent::caretColourId, textColour);
    errorLabel.setColour(juce::Label::textColourId, getErrorColour());
}

//==============================================================================
InputTextWindow* showTextInput(AlertWindow::Caller* caller, const juce::String& title, const juce::String& message,
                               const juce::String& initialText, const juce::StringArray& forbiddenNames,
                               const juce::String& errorText, bool caseSensitive, CharactersInputFilter* filter,
                               juce::Component* parent)
{
    auto* window = new InputTextWindow(caller, title, message, initialText, forbiddenNames, errorText, caseSensitive,
                                       filter);
    // Shown over parent; the returned pointer is the only handle to the heap window.
    window->show(parent);
    return window;
}
} // namespace T7R
