#pragma once

#include "browser/sources/ClickableLabel.h"
#include "browser/sources/ThemeFollower.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The header row of a block in a browser pane: an expand toggle, the block
    title and any buttons the owner adds at the right. */
class PaneBlockHeader : public juce::Component
{
public:
    explicit PaneBlockHeader(const juce::String& title);
    ~PaneBlockHeader() override;

    /** Called after the expand toggle was clicked, with the new state. */
    std::function<void(bool expanded)> onExpandChanged;
    /** Called when the (clickable) title is pressed. */
    std::function<void()> onTitleClicked;

    /** Appends a component to the header row (not owned; it must outlive the header). */
    void addHeaderComponent(juce::Component* component);
    /** Sets the expand toggle without calling onExpandChanged. */
    void setExpanded(bool expanded);
    bool isExpanded() const { return expandButton.getToggleState(); }
    ClickableLabel& getTitleLabel() noexcept { return title; }
    juce::DrawableButton& getExpandButton() noexcept { return expandButton; }

    void resized() override;
    void lookAndFeelChanged() override;

protected:
    /** Edge indent of the header's square buttons for height h. */
    static int edgeIndentFor(int h, float ratio) { return juce::roundToInt((float) h * ratio); }

private:
    void updateImages();

    juce::DrawableButton expandButton{ "expand", juce::DrawableButton::ImageFitted };
    ClickableLabel title;
    juce::Array<juce::Component*> extras;
    std::unique_ptr<juce::Drawable> collapsedImage, expandedImage, expandedOverImage;
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    ThemeFollower themeFollower{ [this] { updateImages(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PaneBlockHeader)
};

/** The eye toggle of an activity header: open while the block is active. */
class ActivityButton : public juce::DrawableButton
{
public:
    ActivityButton();

    void lookAndFeelChanged() override;

private:
    void updateImages();

    std::unique_ptr<juce::Drawable> activeImage, inactiveImage;
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    ThemeFollower themeFollower{ [this] { updateImages(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ActivityButton)
};

/** A block header with an activity switch at the right: while inactive the
    block does not act (the filter block stops filtering) and the title is
    not clickable. */
class ActivityHeader : public PaneBlockHeader
{
public:
    explicit ActivityHeader(const juce::String& title);

    /** Called after the activity button was clicked. */
    std::function<void(ActivityHeader&)> onActivityChanged;

    bool isActive() const noexcept { return active; }
    /** Sets the state without calling onActivityChanged. */
    void setActive(bool shouldBeActive);
    ActivityButton& getActivityButton() noexcept { return activityButton; }

    void resized() override;

private:
    void applyActivity();

    ActivityButton activityButton;
    bool active = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ActivityHeader)
};
