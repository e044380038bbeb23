/*
 * Draws dialog buttons from the current theme and marks the default button through a property
 * stored on the button itself. The mark travels with the button, so any DialogButtonLF instance
 * can read it.
 */
#include "windows/dialogs/DialogButtonLF.h"

namespace
{
const juce::Identifier defaultButtonProperty("dialogDefaultButton");
constexpr float corner = 4.0f;
constexpr int textIndex = 22;
} // namespace

void DialogButtonLF::setDefaultButton(juce::Button& button, bool isDefault)
{
    button.getProperties().set(defaultButtonProperty, isDefault);
}

bool DialogButtonLF::isDefaultButton(const juce::Button& button)
{
    // A button never marked has no property, which reads as false.
    return (bool) button.getProperties()[defaultButtonProperty];
}

void DialogButtonLF::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                          bool isHighlighted, bool isDown)
{
    auto& t = getTheme();
    const auto area = button.getLocalBounds().toFloat().reduced(0.5f);
    const auto text = t.getColour(textIndex);
    auto fill = t.getColour(GlobalGuiTheme::textEditorBackgroundColour);
    // Pressed and hovered states blend the field toward the text colour by 18 % and 8 %, so the
    // change follows whatever the theme's colours are.
    if (isDown)
        fill = fill.interpolatedWith(text, 0.18f);
    else if (isHighlighted)
        fill = fill.interpolatedWith(text, 0.08f);
    // Disabled buttons draw their fill and outline at 45 % opacity.
    const auto alpha = button.isEnabled() ? 1.0f : 0.45f;

    g.setColour(fill.withMultipliedAlpha(alpha));
    g.fillRoundedRectangle(area, corner);
    const auto isDefault = isDefaultButton(button);
    g.setColour((isDefault ? t.getColour(GlobalGuiTheme::highlightColour)
                           : t.getColour(GlobalGuiTheme::textEditorOutlineColour))
                    .withMultipliedAlpha(alpha));
    // The default button's 2-pixel outline is inset by another half pixel so the thicker stroke
    // stays inside the bounds.
    g.drawRoundedRectangle(area.reduced(isDefault ? 0.5f : 0.0f), corner, isDefault ? 2.0f : 1.0f);
    // A focused default button gets no extra ring, because its accent outline already marks it.
    if (button.hasKeyboardFocus(false) && !isDefault)
    {
        g.setColour(t.getColour(GlobalGuiTheme::highlightColour).withAlpha(0.6f));
        g.drawRoundedRectangle(area, corner, 1.0f);
    }
}

void DialogButtonLF::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto height = button.getHeight();
    const auto inset = juce::roundToInt(getTextButtonInsetRatio() * (float) height);
    g.setColour(getTheme().getColour(textIndex).withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.4f));
    g.setFont(getTextButtonFont(button, height));
    // The text stays on one line and may be squeezed to 80 % of its width before it is cut short.
    g.drawFittedText(button.getButtonText(), button.getLocalBounds().reduced(inset, 0), juce::Justification::centred,
                     1, 0.8f);
}
