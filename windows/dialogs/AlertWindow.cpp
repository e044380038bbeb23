/*
 * Builds an in-editor alert from a message label and a row of buttons, each button paired by index
 * with a result code in codes. show() scales and sizes the alert and hands it to the editor's
 * front window as a modal window over a cover, then posts an async update that moves focus. Every
 * way of answering ends in closeWith: a button, Escape, Return, the close box, or the front window
 * closing it from outside. The closed flag makes closeWith run only once, and it tells the caller
 * last because the caller may delete the alert.
 */
#include "windows/dialogs/AlertWindow.h"

#include "windows/ScaledGUI.h"
#include "skin/theme/EmbeddedFonts.h"

namespace T7R
{
namespace
{
constexpr int messageFontHeight = 16; // one step above the 15-pixel bold title
// The message label shows at most this many lines, however long the text.
constexpr int messageLines = 10;
constexpr int buttonRowGap = 12; // space between the message and the buttons
constexpr int minimumButtonWidth = 72; // short words still give a comfortable target
} // namespace

/** Tab and shift-tab cycle through the alert's focusable parts only. */
class AlertWindow::FocusTraverser : public juce::ComponentTraverser
{
public:
    explicit FocusTraverser(AlertWindow& a) : alert(a) {}

    juce::Component* getDefaultComponent(juce::Component*) override
    {
        // Focus starts on the default button when there is one. Otherwise it goes to the first
        // focusable part (the prefix components, then visible enabled buttons), or nowhere when
        // there is none.
        return alert.defaultButton != nullptr ? alert.defaultButton : firstOrNull();
    }
    juce::Component* getNextComponent(juce::Component* current) override { return step(current, 1); }
    juce::Component* getPreviousComponent(juce::Component* current) override { return step(current, -1); }
    std::vector<juce::Component*> getAllComponents(juce::Component*) override
    {
        std::vector<juce::Component*> all;
        for (auto* c : order())
            all.push_back(c);
        return all;
    }

private:
    // Rebuilt on every call, so buttons hidden or disabled since the last move drop out of the
    // cycle. The subclass prefix comes first, then the buttons in the order they were added.
    juce::Array<juce::Component*> order()
    {
        auto list = alert.getFocusOrderPrefix();
        for (auto* b : alert.buttons)
            if (b->isVisible() && b->isEnabled())
                list.add(b);
        return list;
    }
    juce::Component* firstOrNull()
    {
        const auto list = order();
        return list.isEmpty() ? nullptr : list.getFirst();
    }
    juce::Component* step(juce::Component* current, int direction)
    {
        const auto list = order();
        if (list.isEmpty())
            return nullptr;
        // A component outside the list, such as the alert itself, moves focus to the first entry.
        // Adding list.size() keeps the index non-negative before the modulo: with three entries,
        // stepping back from index 0 gives (0 - 1 + 3) % 3 = 2, the last one, and stepping forward
        // from 2 wraps to 0.
        const auto index = list.indexOf(current);
        if (index < 0)
            return list.getFirst();
        return list[(index + direction + list.size()) % list.size()];
    }

    AlertWindow& alert;
};

juce::String AlertWindow::getButtonText(int code)
{
    // Indexed by Result value, so the order must match the enum: code 3 gives OK and code 13 gives
    // Rename.
    static const char* const words[] = { "Cancel",    "No",         "Yes",         "OK",       "Overwrite",
                                         "SaveAs",    "Discard",    "Replace",     "Skip",     "No To All",
                                         "Yes To All", "Replace All", "Skip All", "Rename" };
    // Negative codes and codes past the table give an empty string, so a button added with such a
    // code and no text has no label.
    if (code < 0 || code >= (int) std::size(words))
        return {};
    return words[code];
}

AlertWindow::AlertWindow(Caller* callerToUse, const juce::String& title, const juce::String& text)
    : WindowComponent(title), caller(callerToUse)
{
    message.setText(text, juce::dontSendNotification);
    message.setMaximumLines(messageLines);
    message.setFont(EmbeddedFonts::book((float) messageFontHeight));
    message.setJustificationType(juce::Justification::topLeft);
    addAndMakeVisible(message);
    setWantsKeyboardFocus(true);
    // Called once here so the message colour and the button look follow the theme before the alert
    // is first shown.
    themeColoursChanged();
}

AlertWindow::~AlertWindow()
{
    // The pending focus update is cancelled so it cannot run on an alert being destroyed. The
    // buttons are also detached from buttonLookAndFeel so none still refers to it.
    cancelPendingUpdate();
    closed = true; // a deleted alert reports nothing; its registry forgets it
    for (auto* b : buttons)
        b->setLookAndFeel(nullptr);
}

juce::TextButton* AlertWindow::addButton(int code, bool isEscapeButton, bool isDefaultButton, const juce::String& text)
{
    // buttons and codes grow together, so index i in one matches index i in the other;
    // getButtonForCode and buttonClicked rely on that pairing.
    auto* button = buttons.add(std::make_unique<juce::TextButton>(text.isNotEmpty() ? text : getButtonText(code)));
    codes.add(code);
    button->setLookAndFeel(&buttonLookAndFeel);
    button->setWantsKeyboardFocus(true);
    button->addListener(this);
    // A later escape button replaces the earlier pointer, so only the last one Escape reaches
    // counts.
    if (isEscapeButton)
        escapeButton = button;
    if (isDefaultButton)
    {
        if (defaultButton != nullptr)
            DialogButtonLF::setDefaultButton(*defaultButton, false);
        defaultButton = button;
        DialogButtonLF::setDefaultButton(*button, true);
    }
    addAndMakeVisible(button);
    return button;
}

juce::TextButton* AlertWindow::getButtonForCode(int code) const
{
    // indexOf finds the first match, so when two buttons answer the same code the earlier one is
    // returned.
    const auto index = codes.indexOf(code);
    return index >= 0 ? buttons[index] : nullptr;
}

void AlertWindow::setMessage(const juce::String& text)
{
    message.setText(text, juce::dontSendNotification);
    message.repaint();
}

void AlertWindow::getContentSize(int& width, int& height)
{
    int buttonsWidth = 0;
    // Each button is sized to its text at buttonHeight and widened to at least minimumButtonWidth.
    // buttonGap is added between neighbours, so buttons of 72, 80 and 72 pixels give 224 + 2 × 10
    // = 244.
    for (auto* b : buttons)
    {
        b->changeWidthToFitText(buttonHeight);
        b->setSize(juce::jmax(minimumButtonWidth, b->getWidth()), buttonHeight);
        buttonsWidth += b->getWidth();
    }
    buttonsWidth += buttonGap * juce::jmax(0, buttons.size() - 1);

    const auto hasMessage = message.getText().isNotEmpty();
    // The content is as wide as the wider of the message width measured against messageWidth and
    // the button row. The message height is measured at that message width, with jmax keeping the
    // width above zero.
    const auto textWidth = hasMessage ? message.getWidthForWidth(messageWidth) : 0;
    width = juce::jmax(textWidth, buttonsWidth);
    messageHeight = hasMessage ? message.getHeightForWidth(juce::jmax(textWidth, 1)) : 0;
    // Height stacks the message, any subclass extra content and, only when there are buttons, the
    // gap plus one row. A 40-pixel message with buttons and no extra content gives 40 + 0 + 12 +
    // 25 = 77.
    height = messageHeight + getExtraContentHeight() + (buttons.isEmpty() ? 0 : buttonRowGap + buttonHeight);
}

void AlertWindow::layoutContent()
{
    auto area = getContentArea();
    // messageHeight is normally left by getContentSize. If it is still zero for a non-empty
    // message, it is measured at the content area's width instead.
    if (messageHeight == 0 && message.getText().isNotEmpty())
        messageHeight = message.getHeightForWidth(area.getWidth());
    message.setBounds(area.removeFromTop(messageHeight));
    const auto extra = getExtraContentHeight();
    layoutExtraContent(area.removeFromTop(extra));

    // Buttons in one row at the bottom right, in the order they were added.
    auto row = getContentArea().removeFromBottom(buttonHeight);
    // The row comes from a fresh content area, so the buttons sit at the very bottom however much
    // room the message and extra content used. Their widths are the ones getContentSize set.
    int total = 0;
    for (auto* b : buttons)
        total += b->getWidth();
    total += buttonGap * juce::jmax(0, buttons.size() - 1);
    // Starting at the right edge minus the total right-aligns the row: in a 400-pixel area at x 0
    // with buttons totalling 244, the first button starts at 156.
    auto x = row.getRight() - total;
    for (auto* b : buttons)
    {
        b->setBounds(x, row.getY(), b->getWidth(), buttonHeight);
        x += b->getWidth() + buttonGap;
    }
}

bool AlertWindow::show(juce::Component* parent)
{
    // With no parent the caller is tried as a component; a caller that is not a component leaves
    // parent null.
    if (parent == nullptr)
        parent = dynamic_cast<juce::Component*>(caller);
    auto* front = FrontWindow::findFor(parent);
    // Without a front window nothing is shown and no focus update is posted.
    if (front == nullptr)
        return false;
    ScaledGUI::getInstance()->applyScale(*this);
    sizeToContent();
    front->show(this, this, FrontWindow::modalWithCover);
    // Focus moves later, in handleAsyncUpdate, which does nothing unless the alert is showing by
    // then.
    triggerAsyncUpdate();
    return true;
}

void AlertWindow::handleAsyncUpdate()
{
    if (closed || !isShowing())
        return;
    // A disabled default button is passed over, and the alert itself takes focus so it still
    // receives Escape and Return.
    if (defaultButton != nullptr && defaultButton->isEnabled())
        defaultButton->grabKeyboardFocus();
    else
        grabKeyboardFocus();
}

void AlertWindow::closeWith(int result)
{
    // closed is set before anything else, so any second call does nothing and the caller hears
    // exactly one answer.
    if (closed)
        return;
    closed = true;
    cancelPendingUpdate();
    hideFrontWindow(this, this);
    closing();
    // The caller is told last, after hiding and closing(), so nothing touches members once it may
    // have deleted the alert.
    if (caller != nullptr)
        caller->alertWindowClosed(this, result); // may delete this
}

void AlertWindow::frontWindowClosed(juce::Component*, juce::Component*)
{
    // Closed from outside (the editor closed every window): the caller still
    // hears an answer, the same as Escape without an escape button.
    closeWith(cancel);
}

void AlertWindow::buttonClicked(juce::Button* button)
{
    // Compared as plain buttons: the frame's close box is no TextButton.
    for (int i = 0; i < buttons.size(); ++i)
        if (static_cast<juce::Button*>(buttons[i]) == button)
        {
            closeWith(codes[i]);
            return;
        }
    // Any other button goes to the base class.
    WindowComponent::buttonClicked(button);
}

void AlertWindow::closeButtonPressed()
{
    // The close box and Escape act as a click on the escape button, so its listeners and its code
    // apply; without one the answer is cancel.
    if (escapeButton != nullptr)
        escapeButton->triggerClick();
    else
        closeWith(cancel);
}

bool AlertWindow::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        closeButtonPressed();
        return true;
    }
    // Return is consumed whenever there is a default button, even a disabled one; without a
    // default button it is passed on.
    if (key == juce::KeyPress::returnKey && defaultButton != nullptr)
    {
        if (defaultButton->isEnabled())
            defaultButton->triggerClick();
        return true;
    }
    return false;
}

std::unique_ptr<juce::ComponentTraverser> AlertWindow::createKeyboardFocusTraverser()
{
    return std::make_unique<FocusTraverser>(*this);
}

void AlertWindow::themeColoursChanged()
{
    // The buttons take the theme of the editor the alert is shown in.
    buttonLookAndFeel.followTheme(&theme.get());
    message.setColour(juce::Label::textColourId, getTextColour());
    message.repaint();
    // The buttons are only repainted: they read their colours from buttonLookAndFeel when drawn.
    for (auto* b : buttons)
        b->repaint();
}

//==============================================================================
AlertWindow* showMessageBox(AlertWindow::Caller* caller, const juce::String& title, const juce::String& message,
                            juce::Component* parent)
{
    // The alert is created with new and returned to the caller, who owns it. If show finds no
    // editor it stays hidden but is still returned.
    auto* alert = new AlertWindow(caller, title, message);
    alert->addButton(AlertWindow::ok, true, true);
    alert->show(parent);
    return alert;
}

AlertWindow* showQuestion(AlertWindow::Caller* caller, const juce::String& title, const juce::String& message,
                          juce::Component* parent)
{
    auto* alert = new AlertWindow(caller, title, message);
    // Cancel is added first, so it sits left of OK in the right-aligned row.
    alert->addButton(AlertWindow::cancel, true, false);
    alert->addButton(AlertWindow::ok, false, true);
    alert->show(parent);
    return alert;
}
} // namespace T7R
