/*
 * Draws a tick box as a rounded square centred in the button, with a stroked tick while the button
 * is toggled on. Colours are read from the shared theme on every paint, so a theme change only
 * needs the repaint the follower asks for. A click does not toggle the button; the owner sets its
 * state.
 */
#include "browser/sources/SourceCheckBox.h"

SourceCheckBox::SourceCheckBox(const juce::String& sourceName) : juce::Button(sourceName)
{
    setWantsKeyboardFocus(false);
    setClickingTogglesState(false); // the owner flips the source and the tick follows it
    setTooltip("Include " + sourceName + " in the results");
}

void SourceCheckBox::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    // For a 20 by 20 button, side is 12 and the box sits at (4, 4).
    const auto side = (float) juce::jmin(getWidth(), getHeight()) * 0.6f;
    const auto box = getLocalBounds().toFloat().withSizeKeepingCentre(side, side);
    // A ticked, hovered or pressed box uses the button-text colour; any other box uses the icon
    // colour.
    const auto ink = theme->getColour(getToggleState() || highlighted || down ? GlobalGuiTheme::buttonTextColour
                                                                              : GlobalGuiTheme::iconColour);
    g.setColour(ink.withMultipliedAlpha(isEnabled() ? 1.0f : 0.5f));
    g.drawRoundedRectangle(box.reduced(0.5f), 2.0f, 1.2f);
    if (!getToggleState())
        return;
    juce::Path tick;
    // Tick points are fractions of side measured from the box edges, so the tick scales with the
    // button.
    tick.startNewSubPath(box.getX() + side * 0.22f, box.getCentreY());
    tick.lineTo(box.getX() + side * 0.43f, box.getBottom() - side * 0.24f);
    tick.lineTo(box.getRight() - side * 0.2f, box.getY() + side * 0.24f);
    g.strokePath(tick, juce::PathStrokeType(side * 0.16f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
