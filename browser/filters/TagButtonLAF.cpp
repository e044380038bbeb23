#include "browser/filters/TagButtonLAF.h"

juce::Font TagButtonLAF::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    return juce::Font((float) buttonHeight * 0.7f);
}

void TagButtonLAF::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // "All" sits on the highlight fill and reads in the tag text colour; "Any"
    // has no fill and reads in the ordinary text colour.
    auto colour = getTheme().getColour(button.getToggleState() ? 19 : GlobalGuiTheme::textColour);
    if (!button.isEnabled())
        colour = colour.withMultipliedAlpha(0.5f);
    g.setColour(colour);
    g.setFont(getTextButtonFont(button, button.getHeight()));
    g.drawFittedText(button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, 1, 1.0f);
}
