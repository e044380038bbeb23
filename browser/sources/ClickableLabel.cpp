/*
 * A label whose text colour follows the theme and switches to the button-text colour while a
 * clickable, enabled label is under the mouse; a press then calls onClick. Every colour change
 * goes through showHover, which lookAndFeelChanged also calls, so a theme switch takes the new
 * colours and keeps the current hover state.
 */
#include "browser/sources/ClickableLabel.h"

ClickableLabel::ClickableLabel(const juce::String& text) : juce::Label({}, text)
{
    setColour(textColourId, theme->getColour(GlobalGuiTheme::textColour));
    // A minimum scale of 1 keeps the text from being squeezed horizontally.
    setMinimumHorizontalScale(1.0f);
}

void ClickableLabel::setClickable(bool shouldBeClickable)
{
    clickable = shouldBeClickable;
    if (!clickable)
        showHover(false);
}

void ClickableLabel::mouseEnter(const juce::MouseEvent&)
{
    if (clickable && isEnabled())
        showHover(true);
}

void ClickableLabel::mouseExit(const juce::MouseEvent&)
{
    showHover(false);
}

void ClickableLabel::mouseDown(const juce::MouseEvent&)
{
    if (clickable && isEnabled() && onClick)
        onClick();
}

void ClickableLabel::lookAndFeelChanged()
{
    juce::Label::lookAndFeelChanged();
    showHover(clickable && isEnabled() && isMouseOver());
}

void ClickableLabel::showHover(bool hovering)
{
    setColour(textColourId,
              theme->getColour(hovering ? GlobalGuiTheme::buttonTextColour : GlobalGuiTheme::textColour));
}
