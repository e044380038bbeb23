#pragma once

#include "windows/dialogs/DialogButtonLF.h"
#include "windows/dialogs/WindowComponent.h"
#include "windows/FrontWindow.h"

namespace T7R
{
/** A message or question drawn inside the editor over a dimming cover, with
    buttons from a fixed vocabulary. Its answer arrives as
    Caller::alertWindowClosed(alert, code); the caller owns the alert and
    deletes it then (or earlier, without a callback, to replace it). */
class AlertWindow : public WindowComponent, public juce::AsyncUpdater, public FrontWindow::Callback
{
public:
    /** Result codes; a button's code picks its default text. 0 is also the
        answer to Escape without an escape button and to a countdown that ran
        out. */
    enum Result
    {
        cancel = 0,
        no = 1,
        yes = 2,
        ok = 3,
        overwrite = 4,
        saveAs = 5,
        discard = 6,
        replace = 7,
        skip = 8,
        noToAll = 9,
        yesToAll = 10,
        replaceAll = 11,
        skipAll = 12,
        rename = 13
    };

    /** Hears how an alert was answered. */
    class Caller
    {
    public:
        virtual ~Caller() = default;
        /** The alert closed with result; the alert may be deleted from here. */
        virtual void alertWindowClosed(AlertWindow* alert, int result) = 0;
    };

    /** The word of a result code ("Cancel" ... "Rename"); empty above 13. */
    static juce::String getButtonText(int code);

    static constexpr int buttonHeight = 25;
    static constexpr int buttonGap = 10;
    static constexpr int messageWidth = 300;

    AlertWindow(Caller* caller, const juce::String& title, const juce::String& message);
    ~AlertWindow() override;

    /** Adds a button answering code, with text or the code's word. The escape
        button is pressed by Escape and the close box; the default button by
        Return, and it has the focus when the alert opens. */
    juce::TextButton* addButton(int code, bool isEscapeButton, bool isDefaultButton, const juce::String& text = {});

    /** Scales the alert to the GUI scale, sizes it and shows it centred as a
        modal window over the cover of parent's editor (the caller itself when
        parent is null and the caller is a component). Returns false when no
        editor holds parent: nothing is shown then. */
    bool show(juce::Component* parent);

    /** Closes the alert and reports result to the caller (once). */
    void closeWith(int result);

    /** Replaces the message text (the size stays). */
    void setMessage(const juce::String& message);
    juce::String getMessage() const { return message.getText(); }

    int getNumButtons() const noexcept { return buttons.size(); }
    juce::TextButton* getButton(int index) const noexcept { return buttons[index]; }
    /** The first button answering code, or null. */
    juce::TextButton* getButtonForCode(int code) const;
    juce::TextButton* getDefaultButton() const noexcept { return defaultButton; }
    juce::TextButton* getEscapeButton() const noexcept { return escapeButton; }
    Caller* getCaller() const noexcept { return caller; }

    void getContentSize(int& width, int& height) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void buttonClicked(juce::Button* button) override;
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

protected:
    /** Called by closeWith before the caller hears the result. */
    virtual void closing() {}
    /** Extra content between message and buttons (height added to the content). */
    virtual int getExtraContentHeight() { return 0; }
    /** Lays out extra content in area (the width of the content area). */
    virtual void layoutExtraContent(juce::Rectangle<int> area) { juce::ignoreUnused(area); }
    /** Components that take focus before the buttons. */
    virtual juce::Array<juce::Component*> getFocusOrderPrefix() { return {}; }
    /** Gives focus to the default button, else to the alert. */
    void handleAsyncUpdate() override;

    void closeButtonPressed() override;
    void themeColoursChanged() override;
    void layoutContent() override;

    MultiLineText message;

private:
    class FocusTraverser;
    void frontWindowClosed(juce::Component* window, juce::Component* clicked) override;

    DialogButtonLF buttonLookAndFeel;
    Caller* caller = nullptr;
    juce::OwnedArray<juce::TextButton> buttons;
    juce::Array<int> codes;
    juce::TextButton* escapeButton = nullptr;
    juce::TextButton* defaultButton = nullptr;
    bool closed = false;
    int messageHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AlertWindow)
};

/** A message with one "OK" button (escape and default). */
AlertWindow* showMessageBox(AlertWindow::Caller* caller, const juce::String& title, const juce::String& message,
                            juce::Component* parent = nullptr);

/** A question with "Cancel" (escape) and "OK" (default). */
AlertWindow* showQuestion(AlertWindow::Caller* caller, const juce::String& title, const juce::String& message,
                          juce::Component* parent = nullptr);
} // namespace T7R
