/*
 * Draws a JUCE text button with an icon beside its text, recoloured to match the button's state.
 * The source icon is copied into six variants, each with its black replaced by a colour derived
 * from the text colours. rebuildVariants reruns whenever the icon, the look and feel or the
 * colours change, and getShownIcon picks a variant from enablement, hover or press, and toggle
 * state. layoutIcon recomputes iconBounds on resize and on ratio or side changes. paintButton
 * draws the background, then the icon, then the text in whatever area is left after a strip is
 * reserved on the icon's side.
 */
#include "browser/sources/TextButtonWithIcon.h"

#include <cmath>

namespace
{
// The order is the index into both the variants array and the colours array in rebuildVariants: an
// off/on pair each for normal, over and disabled.
enum Variant
{
    normalOff,
    normalOn,
    overOff,
    overOn,
    disabledOff,
    disabledOn
};
} // namespace

TextButtonWithIcon::TextButtonWithIcon(const juce::String& text) : juce::TextButton(text) {}

TextButtonWithIcon::TextButtonWithIcon(const juce::String& text, std::unique_ptr<juce::Drawable> icon)
    : juce::TextButton(text)
{
    setIcon(std::move(icon));
}

TextButtonWithIcon::~TextButtonWithIcon() = default;

void TextButtonWithIcon::setIcon(std::unique_ptr<juce::Drawable> icon)
{
    sourceIcon = std::move(icon);
    rebuildVariants();
    repaint();
}

void TextButtonWithIcon::setIconRatio(float ratio)
{
    if (ratio == iconRatio)
        return;
    iconRatio = ratio;
    layoutIcon();
    repaint();
}

void TextButtonWithIcon::setFontRatio(float ratio)
{
    // Only the text depends on fontRatio, so there is no relayout here; iconBounds uses iconRatio
    // alone.
    fontRatio = ratio;
    repaint();
}

void TextButtonWithIcon::setIconOnRight(bool onRight)
{
    iconOnRight = onRight;
    layoutIcon();
    repaint();
}

void TextButtonWithIcon::setBackgroundVisible(bool visible)
{
    backgroundVisible = visible;
    repaint();
}

juce::Font TextButtonWithIcon::getFontForHeight(int h) const
{
    return juce::Font((float) h * fontRatio);
}

int TextButtonWithIcon::getFittedWidth(int h) const
{
    // Sums the text width, the icon side (truncated), a gap of one font height, a gap of three
    // quarters of a font height and 6 px. For example, h=30 at the default ratios gives text + 22
    // + 20 + 15 + 6 = text + 63.
    const auto textWidth = (int) std::ceil(getFontForHeight(h).getStringWidthFloat(getButtonText()));
    return textWidth + (int) (iconRatio * (float) h) + (int) std::ceil((float) h * fontRatio) +
           (int) std::ceil((float) h * fontRatio * 0.75f) + 6;
}

void TextButtonWithIcon::fitWidth(int h)
{
    setSize(getFittedWidth(h), h);
}

const juce::Drawable* TextButtonWithIcon::getShownIcon() const
{
    if (sourceIcon == nullptr)
        return nullptr;
    const auto on = getToggleState();
    // Disabled is tested first, so a disabled button under the mouse still shows a faded variant
    // rather than a hover variant.
    if (!isEnabled())
        return variants[on ? disabledOn : disabledOff].get();
    if (isOver() || isDown())
        return variants[on ? overOn : overOff].get();
    return variants[on ? normalOn : normalOff].get();
}

void TextButtonWithIcon::paintButton(juce::Graphics& g, bool isHighlighted, bool isDown)
{
    auto& lf = getLookAndFeel();
    if (backgroundVisible)
    {
        const auto background = findColour(getToggleState() ? buttonOnColourId : buttonColourId);
        lf.drawButtonBackground(g, *this, background, isHighlighted, isDown);
    }

    if (auto* icon = getShownIcon())
        icon->drawWithin(g, iconBounds.toFloat(), juce::RectanglePlacement::centred, 1.0f);

    const auto h = getHeight();
    // The reserved strip is the icon side, plus a gap of three quarters of the font height, plus
    // the 6 px edge inset layoutIcon uses. For example, h=30 gives 22 + 15 + 6 = 43 px removed on
    // the icon's side.
    const auto strip = (int) ((float) h * iconRatio) + (int) std::ceil((float) h * fontRatio * 0.75f) + 6;
    auto textArea = getLocalBounds();
    if (iconOnRight)
        textArea.removeFromRight(strip);
    else
        textArea.removeFromLeft(strip);

    auto colour = findColour(getToggleState() ? textColourOnId : textColourOffId);
    // Halving the alpha matches the disabled icon variants, so text and icon fade together.
    if (!isEnabled())
        colour = colour.withMultipliedAlpha(0.5f);
    g.setColour(colour);
    g.setFont(getFontForHeight(h));
    // One line at a minimum horizontal scale of 1.0 keeps the text unsqueezed on a single line.
    g.drawFittedText(getButtonText(), textArea,
                     iconOnRight ? juce::Justification::centredRight : juce::Justification::centredLeft, 1, 1.0f);
}

void TextButtonWithIcon::resized()
{
    layoutIcon();
}

void TextButtonWithIcon::lookAndFeelChanged()
{
    // The base class runs first; the variants are then rebuilt because findColour may now return
    // the new look and feel's text colours.
    juce::TextButton::lookAndFeelChanged();
    rebuildVariants();
}

void TextButtonWithIcon::colourChanged()
{
    rebuildVariants();
    repaint();
}

void TextButtonWithIcon::rebuildVariants()
{
    // Clearing every variant first means a null icon leaves all six null, which getShownIcon also
    // guards against.
    for (auto& variant : variants)
        variant.reset();
    if (sourceIcon == nullptr)
        return;

    const auto off = findColour(textColourOffId);
    const auto on = findColour(textColourOnId);
    // Hover brightens towards the text's contrast; disabled fades like the text does.
    const juce::Colour colours[] = { off, on, off.contrasting(0.25f), on.contrasting(0.25f), off.withMultipliedAlpha(0.5f),
                                     on.withMultipliedAlpha(0.5f) };
    for (size_t i = 0; i < variants.size(); ++i)
    {
        // Each variant is its own copy. replaceColour swaps only pure black, so any other colours
        // in the icon are kept.
        variants[i] = sourceIcon->createCopy();
        variants[i]->replaceColour(juce::Colours::black, colours[i]);
    }
}

void TextButtonWithIcon::layoutIcon()
{
    const auto h = getHeight();
    // The side is truncated and the margin centres the icon vertically. For example, h=30 gives
    // side 22 and margin 4, putting the icon at x=10 on the left or at width-28 on the right: 6 px
    // in from the edge.
    const auto side = (int) ((float) h * iconRatio);
    const auto margin = (h - side) / 2;
    iconBounds = iconOnRight ? juce::Rectangle<int>(getWidth() - side - 6, margin, side, side)
                             : juce::Rectangle<int>(margin + 6, margin, side, side);
}
