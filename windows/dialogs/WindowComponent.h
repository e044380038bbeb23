#pragma once

#include "windows/dialogs/DialogWidgets.h"
#include "skin/theme/FrameworkLookAndFeelMethods.h"
#include "skin/theme/ThemeLink.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A small window drawn inside the editor: a title bar with the title and a
    close button, a thin frame, and a content area for the subclass. Its
    colours follow the Light/Dark theme of the editor it is shown in; its title font comes from the
    look and feel (WindowComponent::LookAndFeelMethods). */
/** The close box's cross, 14 by 14, stroked in the given colour; every framed
    window draws its close button with it. */
std::unique_ptr<juce::Drawable> makeCloseCross(juce::Colour colour);

class WindowComponent : public juce::Component, public juce::Button::Listener
{
public:
    using LookAndFeelMethods = WindowLookAndFeelMethods;

    static constexpr int closeButtonSize = 34;
    static constexpr int minimumWidth = 250;
    static constexpr int minimumHeight = 80;

    explicit WindowComponent(const juce::String& title = {});
    ~WindowComponent() override;

    /** The size the content needs (0 by 0 here); sizeToContent adds the frame. */
    virtual void getContentSize(int& width, int& height);

    /** Sets the size to the content plus title bar, frame and margins, at
        least 250 by 80. */
    void sizeToContent();

    /** The area left for the content after the last resize. */
    juce::Rectangle<int> getContentArea() const noexcept { return contentArea; }

    /** Changes the title text. */
    void setTitle(const juce::String& title);
    juce::String getTitle() const { return titleLabel.getText(); }

    /** The window's own icon (empty unless a drawable is set). */
    Icon& getIcon() noexcept { return icon; }
    /** The frame's close button. */
    juce::DrawableButton& getCloseButton() noexcept { return closeButton; }

    /** Theme colours of the framed windows. */
    juce::Colour getBackgroundColour() const;
    juce::Colour getFrameColour() const;
    juce::Colour getTitleTextColour() const;
    juce::Colour getTextColour() const;
    juce::Colour getErrorColour() const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void lookAndFeelChanged() override;

protected:
    /** The frame's close button was clicked. */
    virtual void closeButtonPressed() {}
    /** The theme changed: recolour children that hold colours of their own. */
    virtual void themeColoursChanged() {}
    /** Lays out the content inside getContentArea(). */
    virtual void layoutContent() {}

    /** Recomputes the content area (and the frame's children). */
    void updateLayout();

    bool hasTitleBar = true;
    bool hasCloseButton = true;
    int border = 3;
    int titleBarHeight = 34;
    int marginTop = 10, marginLeft = 10, marginBottom = 10, marginRight = 10;

    ThemeLink theme { *this, [this] { themeSwitched(); } };

private:
    void themeSwitched();
    void recolourFrame();
    juce::Rectangle<int> frameDecorations() const;

    juce::Label titleLabel;
    juce::DrawableButton closeButton { "CloseButton", juce::DrawableButton::ImageFitted };
    Icon icon;
    juce::Rectangle<int> contentArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WindowComponent)
};
