#pragma once

#include "browser/sources/ThemeFollower.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A label that acts like a link while it is clickable: the text takes the
    button-text colour under the mouse and a press calls onClick. Pane titles
    use it to open their menus. */
class ClickableLabel : public juce::Label
{
public:
    explicit ClickableLabel(const juce::String& text = {});

    /** Called on a mouse press while clickable and enabled. */
    std::function<void()> onClick;

    /** Whether presses call onClick; leaving the clickable state restores the text colour. */
    void setClickable(bool shouldBeClickable);
    bool isClickable() const noexcept { return clickable; }

    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    /** Picks up the theme's text colour after a theme switch. */
    void lookAndFeelChanged() override;

private:
    void showHover(bool hovering);

    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    bool clickable = false;
    ThemeFollower themeFollower{ [this] { lookAndFeelChanged(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ClickableLabel)
};
