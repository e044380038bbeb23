/*
 * Helpers shared by the scale containers. They clamp layout sides, trim patterns, value lists and
 * caption lists to their maximums, supply the two fonts, convert a parts bounding box into insets,
 * and lighten a colour.
 */
#include "skin/decorations/ScaleLayout.h"

#include "skin/LayoutValues.h"
#include "skin/theme/EmbeddedFonts.h"

namespace ScaleLayout
{
juce::BorderSize<int> clampSides(const juce::BorderSize<int>& sides)
{
    const auto clamp = [](int v) { return juce::jlimit(-maximumSide, maximumSide, v); };
    return { clamp(sides.getTop()), clamp(sides.getLeft()), clamp(sides.getBottom()), clamp(sides.getRight()) };
}

juce::String readPattern(const juce::String& text)
{
    // substring clips to the string's length, so shorter patterns stay whole.
    return text.substring(0, maximumTicks);
}

juce::StringArray readValues(const juce::String& text)
{
    if (text.isEmpty())
        return {};
    auto values = LayoutValues::readTextList(text);
    values.removeRange(maximumValues, values.size());
    return values;
}

juce::StringArray readCaption(const juce::String& text)
{
    if (text.isEmpty())
        return {};
    auto lines = LayoutValues::readTextList(text);
    lines.removeRange(maximumCaptionLines, lines.size());
    return lines;
}

bool isLongTick(const juce::String& pattern, int index)
{
    return pattern[index] == '-';
}

juce::Font valueFont()
{
    return EmbeddedFonts::book(valueFontHeight);
}

juce::Font captionFont()
{
    return EmbeddedFonts::book(captionFontHeight);
}

juce::BorderSize<int> insetsToFit(const juce::Rectangle<float>& parts, juce::Point<int> controlSize)
{
    if (parts.isEmpty())
        return {};
    // Rounding outward comes first. A part reaching y -11.5 gives an outer y of -12, so the top
    // inset is 12.
    const auto outer = parts.getSmallestIntegerContainer();
    return { juce::jmax(0, -outer.getY()), juce::jmax(0, -outer.getX()),
             juce::jmax(0, outer.getBottom() - controlSize.y), juce::jmax(0, outer.getRight() - controlSize.x) };
}

juce::Colour brighterByHalf(juce::Colour colour)
{
    // Black 0 becomes 255 - 255 / 1.5 = 85, white stays 255, and alpha is kept.
    const auto lift = [](juce::uint8 v) { return (juce::uint8) juce::roundToInt(255.0f - (255.0f - v) / 1.5f); };
    return juce::Colour(lift(colour.getRed()), lift(colour.getGreen()), lift(colour.getBlue()), colour.getAlpha());
}
} // namespace ScaleLayout
