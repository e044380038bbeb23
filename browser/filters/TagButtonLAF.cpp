#include "browser/filters/TagButtonLAF.h"

juce::Font TagButtonLAF::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    return juce::Font((float) buttonHeight * 0.7f);
}

void TagButtonLAF::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    auto colour = button.findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId);
    if (!button.isEnabled())
        colour = colour.withMultipliedAlpha(0.5f);
    g.setColour(colour);
    g.setFont(getTextButtonFont(button, button.getHeight()));
    g.drawFittedText(button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, 1, 1.0f);
}
