/*
 * Turns a one-line TextEditor into a search field that listens to itself. Typing, Return and
 * Escape arrive through its own Listener overrides and are passed on to onChange, onReturn and the
 * clearing path. textChanged is the one place that shows the clear button exactly while text is
 * present. setText and clearAndReturn change the text without the editor's notification and then
 * call textChanged themselves. The placeholder colour and the cross images come from the shared
 * theme and are rebuilt on look-and-feel and theme changes.
 */
#include "browser/sources/SearchInput.h"

#include "browser/sources/BrowserIcons.h"
#include "skin/theme/DefaultLookAndFeel.h"

SearchInput::SearchInput(const juce::String& placeholderText) : placeholder(placeholderText)
{
    setMultiLine(false);
    setReturnKeyStartsNewLine(false);
    // Return and Escape are kept here, where the listener callbacks handle them.
    setEscapeAndReturnKeysConsumed(true);
    addListener(this);
    clearButton.setWantsKeyboardFocus(false);
    clearButton.setClickingTogglesState(false);
    clearButton.onClick = [this] { clearAndReturn(); };
    addChildComponent(clearButton);
    updateColours();
}

SearchInput::~SearchInput()
{
    removeListener(this);
}

void SearchInput::setText(const juce::String& text, bool notify)
{
    // The base setText is called without notification, so the listener does not fire; the notify
    // argument alone decides whether textChanged runs.
    juce::TextEditor::setText(text, false);
    // The button is updated even when notify is false, so it never shows for an empty field.
    clearButton.setVisible(getText().isNotEmpty());
    if (notify)
        textChanged();
}

void SearchInput::resized()
{
    const auto side = (int) (0.7f * (float) getHeight());
    const auto margin = (getHeight() - side) / 2;
    // For a height of 20, side is 14 and margin is 3, so the button sits at width - 17 and the
    // right border is 19.
    clearButton.setBounds(getWidth() - (side + margin), margin, side, side);
    // Keep the typed text clear of the button. setBorder lays the editor out
    // again (calling resized), so only a changed border is set.
    const juce::BorderSize<int> border(1, 5, 1, side + margin + 2);
    if (getBorder() != border)
        setBorder(border);
    else
        juce::TextEditor::resized();
}

void SearchInput::lookAndFeelChanged()
{
    juce::TextEditor::lookAndFeelChanged();
    updateColours();
}

void SearchInput::focusLost(FocusChangeType cause)
{
    juce::TextEditor::focusLost(cause);
    // Moving the caret to the start makes a long query show its beginning once the field is left.
    setCaretPosition(0);
    if (onFocusLost)
        onFocusLost();
}

bool SearchInput::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress(juce::KeyPress::downKey))
    {
        moveKeyboardFocusToSibling(true);
        return true;
    }
    return juce::TextEditor::keyPressed(key);
}

void SearchInput::textEditorTextChanged(juce::TextEditor&)
{
    textChanged();
}

void SearchInput::textEditorReturnKeyPressed(juce::TextEditor&)
{
    if (onReturn)
        onReturn();
}

void SearchInput::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    clearAndReturn();
}

void SearchInput::clearAndReturn()
{
    // setText also clears the undo history: Escape is not an edit to undo into.
    juce::TextEditor::setText({}, false);
    // Called by hand because the base setText above was told not to notify.
    textChanged();
    if (onReturn)
        onReturn();
}

void SearchInput::textChanged()
{
    clearButton.setVisible(getText().isNotEmpty());
    if (onChange)
        onChange();
}

void SearchInput::updateColours()
{
    setTextToShowWhenEmpty(placeholder, theme->getColour(14));
    const auto colour = theme->getColour(GlobalGuiTheme::textColour);
    crossImage = BrowserIcons::create(BrowserIcons::Kind::cross, colour);
    crossOverImage = BrowserIcons::create(BrowserIcons::Kind::cross, theme->getColour(GlobalGuiTheme::buttonTextColour));
    // The hover image uses the button-text colour, so the cross lights up under the mouse.
    clearButton.setImages(crossImage.get(), crossOverImage.get());
    // No fill behind the cross, whichever colour ids the look and feel reads.
    for (const auto id : { (int) juce::DrawableButton::backgroundColourId, DefaultLookAndFeel::drawableButtonBackgroundColourId })
        clearButton.setColour(id, juce::Colours::transparentBlack);
    repaint();
}
