// Buttons, labels, text editors and combo boxes of DefaultLookAndFeel.
#include "skin/theme/DefaultLookAndFeel.h"

#include "skin/theme/ColourContrast.h"
#include "skin/theme/EmbeddedFonts.h"

namespace
{
// This is the corner radius shared by button, text-editor, combo-box and drawable-button
// backgrounds, so they all match.
constexpr float cornerSize = 4.0f;

// "15 % darker" divides each colour channel by 1.15, alpha unchanged.
juce::Colour pressed(juce::Colour c)
{
    // For example, a channel value of 200 becomes roundToInt(173.9) = 174. Dividing can never
    // exceed 255, so no clamping is needed.
    const auto scale = [](juce::uint8 v) { return (juce::uint8) juce::roundToInt((float) v / 1.15f); };
    return juce::Colour(scale(c.getRed()), scale(c.getGreen()), scale(c.getBlue()), c.getAlpha());
}

// Only underline and italic are copied over. Bold is chosen by the caller when it picks the face,
// as getLabelFont does.
juce::Font withStyleOf(juce::Font font, const juce::Font& style)
{
    font.setUnderline(style.isUnderlined());
    font.setItalic(style.isItalic());
    return font;
}
} // namespace

void DefaultLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                              const juce::Colour& backgroundColour, bool isHighlighted, bool isDown)
{
    auto colour = backgroundColour;
    // Pressed takes precedence over hover. Hover mixes in 6% of the theme's text colour, which
    // lightens a dark theme's buttons and darkens a light theme's.
    if (isDown)
        colour = pressed(colour);
    else if (isHighlighted)
        colour = colour.interpolatedWith(theme->getColour(GlobalGuiTheme::textColour), 0.06f);
    g.setColour(colour.withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f));
    g.fillRoundedRectangle(button.getLocalBounds().toFloat(), cornerSize);
}

juce::Font DefaultLookAndFeel::getTextButtonFont(juce::TextButton& button, int buttonHeight)
{
    // A button whose secondary-text colour is not transparent counts as framed, and 2 pixels of
    // its height are set aside for the frame.
    const bool framed = ! button.findColour(secondaryTextColourId).isTransparent();
    const int usable = buttonHeight - (framed ? 2 : 0);
    // For example, a framed 24-pixel button has 22 usable pixels and gets a font of 0.8 × 22 =
    // 17.6. jmax keeps the height at least 1 on tiny buttons.
    return EmbeddedFonts::book(juce::jmax(1.0f, getTextButtonFontRatio() * (float) usable));
}

void DefaultLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const int height = button.getHeight();
    // With the default ratio, a 24-pixel button leaves 12 pixels free on each side.
    // getTextButtonWidthToFitText adds exactly these two insets.
    const int inset = juce::roundToInt(getTextButtonInsetRatio() * (float) height);
    const bool on = button.getToggleState();
    auto colour = button.findColour(on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    // The theme's button text is red-brown, which all but vanishes on the
    // orange "on" colour (and is faint on the dark theme's buttons): where it
    // would be unreadable, the theme's text colour or black/white takes over.
    const auto background =
        button.findColour(on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);
    // Backgrounds that are half transparent or less are left alone, and the button's own text
    // colour is used as set.
    if (background.getFloatAlpha() > 0.5f)
        colour = ColourContrast::readableOn(colour, background, theme->getColour(GlobalGuiTheme::textColour));
    g.setColour(colour.withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f));
    g.setFont(getTextButtonFont(button, height));
    // The text stays on one line. A too-long label is squeezed to 80% width before it is
    // shortened.
    g.drawFittedText(button.getButtonText(), button.getLocalBounds().reduced(inset, 0),
                     juce::Justification::centred, 1, 0.8f);
}

int DefaultLookAndFeel::getTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight)
{
    const auto font = getTextButtonFont(button, buttonHeight);
    // For example, a 60-pixel text on a 24-pixel button needs 84 pixels. That is the text plus the
    // two default insets of 0.5 × height.
    return juce::roundToInt(font.getStringWidthFloat(button.getButtonText())) + buttonHeight;
}

void DefaultLookAndFeel::drawDrawableButton(juce::Graphics& g, juce::DrawableButton& button, bool, bool)
{
    // The toggle state, not the pressed or hover state, picks between the two colour IDs. A
    // transparent colour leaves only the image showing.
    const auto background = button.findColour(button.getToggleState() ? drawableButtonBackgroundOnColourId
                                                                       : drawableButtonBackgroundColourId);
    if (! background.isTransparent())
    {
        g.setColour(background.withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f));
        g.fillRoundedRectangle(button.getLocalBounds().toFloat(), cornerSize);
    }
    // The image is the button's own child drawable; only a text style needs drawing here.
    if (button.getStyle() == juce::DrawableButton::ImageAboveTextLabel)
        LookAndFeel_V2::drawDrawableButton(g, button, false, false);
}

void DefaultLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted,
                                          bool isDown)
{
    // For example, a 16-pixel button gets a 12-pixel font and a 13.2-pixel tick box, placed at y =
    // 1.4. The text then starts 13 + 10 = 23 pixels in.
    const float fontSize = juce::jmin(15.0f, (float) button.getHeight() * 0.75f);
    const float tickWidth = fontSize * 1.1f;

    drawTickBox(g, button, 4.0f, ((float) button.getHeight() - tickWidth) * 0.5f, tickWidth, tickWidth,
                button.getToggleState(), button.isEnabled(), isHighlighted, isDown);

    g.setColour(button.findColour(juce::ToggleButton::textColourId)
                    .withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f));
    g.setFont(EmbeddedFonts::book(fontSize));
    g.drawFittedText(button.getButtonText(),
                     button.getLocalBounds().withTrimmedLeft(juce::roundToInt(tickWidth) + 10).withTrimmedRight(2),
                     juce::Justification::centredLeft, 10);
}

void DefaultLookAndFeel::drawTickBox(juce::Graphics& g, juce::Component& component, float x, float y, float w,
                                     float h, bool ticked, bool isEnabled, bool isHighlighted, bool)
{
    const juce::Rectangle<float> box(x, y, w, h);
    const float alpha = isEnabled ? 1.0f : 0.5f;

    // The box uses the text-editor background and outline colours found through the component, so
    // tick boxes match text fields in every theme.
    g.setColour(component.findColour(juce::TextEditor::backgroundColourId).withMultipliedAlpha(alpha));
    g.fillRoundedRectangle(box, 3.0f);
    g.setColour((isHighlighted ? theme->getColour(GlobalGuiTheme::highlightColour)
                               : component.findColour(juce::TextEditor::outlineColourId))
                    .withMultipliedAlpha(alpha));
    g.drawRoundedRectangle(box.reduced(0.5f), 3.0f, 1.0f);

    if (ticked)
    {
        // The tick's own size matters little here. The transform rescales it, keeping proportions,
        // into the box minus 0.2 × h on each side.
        const auto tick = getTickShape(h * 0.75f);
        g.setColour(component.findColour(isEnabled ? juce::ToggleButton::tickColourId
                                                   : juce::ToggleButton::tickDisabledColourId));
        g.fillPath(tick, tick.getTransformToScaleToFit(box.reduced(h * 0.2f), true));
    }
}

juce::Path DefaultLookAndFeel::getTickShape(float height)
{
    // A check mark as a closed outline (short stroke down, long stroke up) in
    // a 10 x 10 box, scaled to the height asked for.
    juce::Path tick;
    tick.startNewSubPath(0.0f, 5.4f);
    tick.lineTo(1.4f, 4.0f);
    tick.lineTo(3.6f, 6.2f);
    tick.lineTo(8.6f, 1.2f);
    tick.lineTo(10.0f, 2.6f);
    tick.lineTo(3.6f, 9.0f);
    tick.closeSubPath();
    // For example, a height of 20 scales by 2, so the path spans 0..20 across and 1.2..18 down.
    tick.applyTransform(juce::AffineTransform::scale(height / 10.0f));
    return tick;
}

juce::Font DefaultLookAndFeel::getLabelFont(juce::Label& label)
{
    const auto border = label.getBorderSize();
    const bool outlined = ! label.findColour(juce::Label::outlineColourId).isTransparent();
    // The vertical border is taken, but at least 2 pixels when the label has a visible outline.
    const int margin = juce::jmax(border.getTopAndBottom(), outlined ? 2 : 0);
    // For example, a 20-pixel label with a 1 + 1 border gets 0.8 × 18 = 14.4. jmax keeps the
    // height at least 1 on very short labels.
    const float height = juce::jmax(1.0f, 0.8f * (float) (label.getHeight() - margin));
    const auto& own = label.getFont();
    return withStyleOf(own.isBold() ? EmbeddedFonts::bold(height) : EmbeddedFonts::book(height), own);
}

void DefaultLookAndFeel::fillTextEditorBackground(juce::Graphics& g, int width, int height,
                                                  juce::TextEditor& editor)
{
    const auto colour = editor.findColour(juce::TextEditor::backgroundColourId);
    // A transparent background draws nothing at all, so editors placed over other artwork stay
    // see-through.
    if (colour.isTransparent())
        return;
    g.setColour(colour.withMultipliedAlpha(editor.isEnabled() ? 1.0f : 0.5f));
    g.fillRoundedRectangle(0.0f, 0.0f, (float) width, (float) height, cornerSize);
}

void DefaultLookAndFeel::drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    auto colour = editor.findColour(juce::TextEditor::outlineColourId);
    if (colour.isTransparent())
        return;
    // The focus colour is used only while an editable editor has focus, and only if that colour is
    // set to something visible.
    if (editor.hasKeyboardFocus(true) && ! editor.isReadOnly())
    {
        const auto focused = editor.findColour(juce::TextEditor::focusedOutlineColourId);
        if (! focused.isTransparent())
            colour = focused;
    }
    g.setColour(colour.withMultipliedAlpha(editor.isEnabled() ? 1.0f : 0.5f));
    // The 0.5 inset centres the 1-pixel stroke on pixel rows and columns inside the bounds, which
    // keeps the edge sharp.
    g.drawRoundedRectangle(juce::Rectangle<float>(0.0f, 0.0f, (float) width, (float) height).reduced(0.5f),
                           cornerSize, 1.0f);
}

// The toolkit's button rectangle is ignored. The arrow always uses the fixed 20-pixel strip that
// positionComboBoxText leaves free.
void DefaultLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                      juce::ComboBox& box)
{
    const float alpha = box.isEnabled() ? 1.0f : 0.5f;
    const auto area = juce::Rectangle<float>(0.0f, 0.0f, (float) width, (float) height);

    g.setColour(box.findColour(juce::ComboBox::backgroundColourId).withMultipliedAlpha(alpha));
    g.fillRoundedRectangle(area, cornerSize);
    g.setColour(box.findColour(box.hasKeyboardFocus(true) ? juce::ComboBox::focusedOutlineColourId
                                                          : juce::ComboBox::outlineColourId)
                    .withMultipliedAlpha(alpha));
    g.drawRoundedRectangle(area.reduced(0.5f), cornerSize, 1.0f);

    // A small downward chevron centred in the 20 pixels the text leaves free.
    const auto arrowArea = juce::Rectangle<float>((float) width - 20.0f, 0.0f, 20.0f, (float) height);
    const auto c = arrowArea.getCentre();
    juce::Path arrow;
    // The chevron is 8 pixels wide and 4 pixels tall, centred on the strip's midpoint.
    arrow.startNewSubPath(c.x - 4.0f, c.y - 2.0f);
    arrow.lineTo(c.x, c.y + 2.0f);
    arrow.lineTo(c.x + 4.0f, c.y - 2.0f);
    g.setColour(box.findColour(juce::ComboBox::arrowColourId).withMultipliedAlpha(alpha));
    g.strokePath(arrow, juce::PathStrokeType(1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

juce::Font DefaultLookAndFeel::getComboBoxFont(juce::ComboBox& box)
{
    // For example, a 16-pixel box gets 13.6. Boxes taller than about 17.6 pixels stay at 15.
    return EmbeddedFonts::book(juce::jmin(15.0f, (float) box.getHeight() * 0.85f));
}

void DefaultLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // The label sits 1 pixel inside the outline and stops 1 pixel short of the arrow strip. jmax
    // stops tiny boxes from giving negative sizes.
    label.setBounds(1, 1, juce::jmax(0, box.getWidth() - 20 - 1), juce::jmax(0, box.getHeight() - 2));
    // The font is set here so the label shows the same size getComboBoxFont reports for the box.
    label.setFont(getComboBoxFont(box));
}
