#include "browser/sources/IconButton.h"

IconButton::IconButton(std::unique_ptr<juce::Drawable> icon, const juce::String& name)
    : juce::DrawableButton(name, juce::DrawableButton::ImageFitted), sourceIcon(std::move(icon))
{
    setWantsKeyboardFocus(false);
    setClickingTogglesState(false);
    recolour();
}

void IconButton::resized()
{
    setEdgeIndent((int) (0.2f * (float) getHeight()));
    juce::DrawableButton::resized();
}

void IconButton::lookAndFeelChanged()
{
    recolour();
    juce::DrawableButton::lookAndFeelChanged();
}

void IconButton::recolour()
{
    setColour(backgroundColourId, theme->getColour(GlobalGuiTheme::buttonColour));
    setColour(backgroundOnColourId, theme->getColour(GlobalGuiTheme::highlightColour));
    if (sourceIcon == nullptr)
        return;
    const auto colour = theme->getColour(GlobalGuiTheme::buttonTextColour);
    normalImage = sourceIcon->createCopy();
    normalImage->replaceColour(juce::Colours::black, colour);
    overImage = sourceIcon->createCopy();
    overImage->replaceColour(juce::Colours::black, colour.contrasting(0.3f));
    setImages(normalImage.get(), overImage.get());
}
