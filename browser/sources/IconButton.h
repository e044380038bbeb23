#pragma once

#include "browser/sources/ThemeFollower.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A small square button showing one icon, recoloured to the theme's
    button-text colour, with a hover variant. Used for the browser's pinned
    and favourite switches and other one-icon actions. */
class IconButton : public juce::DrawableButton
{
public:
    /** The icon must be drawn in black; the button recolours copies of it. */
    explicit IconButton(std::unique_ptr<juce::Drawable> icon, const juce::String& name = {});

    void resized() override;
    void lookAndFeelChanged() override;

private:
    void recolour();

    std::unique_ptr<juce::Drawable> sourceIcon;
    std::unique_ptr<juce::Drawable> normalImage, overImage;
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    ThemeFollower themeFollower{ [this] { recolour(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IconButton)
};
