#include "browser/sources/IconButton.h"

#include "skin/theme/DefaultLookAndFeel.h"

IconButton::IconButton(std::unique_ptr<juce::Drawable> icon, const juce::String& name)
    : juce::DrawableButton(name, juce::DrawableButton::ImageFitted), sourceIcon(std::move(icon))
{
    setWantsKeyboardFocus(false);
    setClickingTogglesState(false);
    recolour();
}

void IconButton::resized()
{
    // setEdgeIndent lays the button out again (calling resized): only a
    // changed indent is set, or the two would call each other for ever.
    if (const auto indent = (int) (0.2f * (float) getHeight()); indent != getEdgeIndent())
        setEdgeIndent(indent);
    else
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
    // The framework's look and feel fills drawable buttons from colour ids of its own.
    setColour(DefaultLookAndFeel::drawableButtonBackgroundColourId, theme->getColour(GlobalGuiTheme::buttonColour));
    setColour(DefaultLookAndFeel::drawableButtonBackgroundOnColourId, theme->getColour(GlobalGuiTheme::highlightColour));
    if (sourceIcon == nullptr)
        return;
    const auto colour = theme->getColour(GlobalGuiTheme::buttonTextColour);
    normalImage = sourceIcon->createCopy();
    normalImage->replaceColour(juce::Colours::black, colour);
    overImage = sourceIcon->createCopy();
    overImage->replaceColour(juce::Colours::black, colour.contrasting(0.3f));
    setImages(normalImage.get(), overImage.get());
}
