/*
 * Fills browser buttons with a flat rounded rectangle in their background colour. Hover and press
 * shift it toward a contrasting colour, a disabled button is drawn at half alpha, and a
 * transparent colour draws nothing.
 */
#include "browser/sources/ContentBrowserLAF.h"

void ContentBrowserLAF::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                             const juce::Colour& backgroundColour, bool isHighlighted, bool isDown)
{
    if (backgroundColour.isTransparent())
        return;
    auto colour = backgroundColour;
    if (isDown || isHighlighted)
        colour = colour.contrasting(isDown ? 0.15f : 0.07f);
    if (!button.isEnabled())
        colour = colour.withMultipliedAlpha(0.5f);
    g.setColour(colour);
    g.fillRoundedRectangle(button.getLocalBounds().toFloat().reduced(0.5f), 3.0f);
}
