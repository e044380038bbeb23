#pragma once

#include "skin/binding/ParameterController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** A text button with a small icon beside its text (left, or right with
    setIconOnRight). The icon is recoloured to follow the text colour the
    look and feel gives each combination of toggle state, mouse-over and
    enablement. It is also a ParameterController, so a layout can bind it to
    a parameter like any other control. */
class TextButtonWithIcon : public juce::TextButton, public ParameterController
{
public:
    explicit TextButtonWithIcon(const juce::String& text = {});
    /** The icon must be drawn in black: the variants replace black by the text colours. */
    TextButtonWithIcon(const juce::String& text, std::unique_ptr<juce::Drawable> icon);
    ~TextButtonWithIcon() override;

    /** Replaces the icon (drawn in black; null for none) and rebuilds its variants. */
    void setIcon(std::unique_ptr<juce::Drawable> icon);
    /** Icon side over the button height (0.75 at first). */
    void setIconRatio(float ratio);
    float getIconRatio() const noexcept { return iconRatio; }
    /** Text height over the button height (0.65 at first). */
    void setFontRatio(float ratio);
    float getFontRatio() const noexcept { return fontRatio; }
    /** Puts the icon at the right edge and right-justifies the text. */
    void setIconOnRight(bool onRight);
    /** Draws the look and feel's button background behind icon and text (on at first). */
    void setBackgroundVisible(bool visible);

    /** Sizes the button to its text and icon for height h. */
    void fitWidth(int h);
    /** The width fitWidth would give for height h. */
    int getFittedWidth(int h) const;
    /** The font the text is drawn in at height h. */
    juce::Font getFontForHeight(int h) const;

    /** Where the icon is drawn, in local coordinates. */
    juce::Rectangle<int> getIconBounds() const noexcept { return iconBounds; }
    /** The variant shown now (null without an icon). */
    const juce::Drawable* getShownIcon() const;

    void paintButton(juce::Graphics&, bool isHighlighted, bool isDown) override;
    void resized() override;
    void lookAndFeelChanged() override;
    void colourChanged() override;

private:
    void rebuildVariants();
    void layoutIcon();

    std::unique_ptr<juce::Drawable> sourceIcon;
    std::array<std::unique_ptr<juce::Drawable>, 6> variants; // normal off/on, over off/on, disabled off/on
    float fontRatio = 0.65f, iconRatio = 0.75f;
    bool iconOnRight = false, backgroundVisible = true;
    juce::Rectangle<int> iconBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TextButtonWithIcon)
};
