/*
 * Lays out and paints a printed scale beside a slider: ticks, value texts, an optional caption and
 * an optional background, all in the control's coordinates. The constructor reads and clamps the
 * layout attributes, then requests a layout. updateLayout rebuilds every rectangle, unions them
 * into one bounding box and turns the overhang beyond the control into insets. paintDecoration
 * translates by those insets so the control's origin lines up, then draws the stored rectangles
 * and texts.
 */
#include "skin/decorations/LinearScaleContainer.h"

#include "skin/LayoutValues.h"
#include "skin/decorations/ScaleLayout.h"

namespace
{
constexpr float longTick = 12.0f, shortTick = 9.0f, tickThickness = 2.0f;
constexpr float halfValueBox = 30.0f; // value boxes above and below: 60 wide, centred on the tick
constexpr float scaleTextGap = 2.0f;

LinearScaleContainer::Side sideFrom(const juce::String& text)
{
    if (text == "left")
        return LinearScaleContainer::Side::left;
    if (text == "right")
        return LinearScaleContainer::Side::right;
    if (text == "top")
        return LinearScaleContainer::Side::top;
    // Any other text, including an empty attribute, puts the scale at the bottom.
    return LinearScaleContainer::Side::bottom;
}
} // namespace

LinearScaleContainer::LinearScaleContainer(const juce::ValueTree& node, juce::Component& control)
    : Container(control)
{
    pattern = ScaleLayout::readPattern(LayoutValues::textAttribute(node, "scale"));
    valueTexts = ScaleLayout::readValues(LayoutValues::textAttribute(node, "values"));
    caption = ScaleLayout::readCaption(LayoutValues::textAttribute(node, "label"));
    side = sideFrom(LayoutValues::textAttribute(node, "position"));
    padding = ScaleLayout::clampSides(LayoutValues::readFourSides(LayoutValues::textAttribute(node, "padding")));
    backgroundInset =
        ScaleLayout::clampSides(LayoutValues::readFourSides(LayoutValues::textAttribute(node, "bkgInset")));
    drawBackground = LayoutValues::boolAttribute(node, "bkgState");
    // The colours keep their defaults of black text and a transparent background unless the node
    // sets them.
    if (node.hasProperty("txtCol"))
        textColour = LayoutValues::readColour(node["txtCol"].toString());
    if (node.hasProperty("bkgCol"))
        backgroundColour = LayoutValues::readColour(node["bkgCol"].toString());
    relayout();
}

juce::BorderSize<int> LinearScaleContainer::getInsets() const
{
    return insets;
}

float LinearScaleContainer::positionOf(int index, int count, float start, float end) const
{
    // Positions are spread evenly from start to end inclusive. Start 10, end 110 and count 5 give
    // 10, 35, 60, 85, 110. A single position sits at start.
    return count > 1 ? start + (float) index * (end - start) / (float) (count - 1) : start;
}

void LinearScaleContainer::updateLayout()
{
    const float w = (float) getControl().getWidth();
    const float h = (float) getControl().getHeight();
    const bool horizontal = side == Side::top || side == Side::bottom;
    const float start = (float) (horizontal ? padding.getLeft() : padding.getTop());
    const float end = horizontal ? w - (float) padding.getRight() : h - (float) padding.getBottom();
    // away is the padding on the scale's own side, the distance beyond the control edge at which
    // the tick band begins.
    const float away = (float) (side == Side::top      ? padding.getTop()
                                : side == Side::bottom ? padding.getBottom()
                                : side == Side::left   ? padding.getLeft()
                                                       : padding.getRight());

    // The band is 12 deep if any long tick appears, 9 with only short ticks, and 0 without a
    // pattern.
    bandDepth = pattern.isEmpty() ? 0 : (pattern.containsChar('-') ? (int) longTick : (int) shortTick);
    const float band = (float) bandDepth;
    // Positions cover the longer of the pattern and the value list. Extra values get positions
    // without ticks, and extra ticks get no text.
    const int count = juce::jmax(pattern.length(), valueTexts.size());

    const auto font = ScaleLayout::valueFont();
    const float fontHeight = std::ceil(font.getHeight());
    // Side value boxes share the width of the widest text, at least 1, so left-side texts
    // right-align into one column.
    float sideTextWidth = 1.0f;
    for (const auto& text : valueTexts)
        sideTextWidth = juce::jmax(sideTextWidth, std::ceil(font.getStringWidthFloat(text)));

    ticks.clear();
    values.clear();
    // The union starts from the control's own rectangle, so insets only grow for parts lying
    // outside it.
    auto parts = juce::Rectangle<float>(0.0f, 0.0f, w, h);
    for (int i = 0; i < count; ++i)
    {
        const float p = positionOf(i, count, start, end);
        if (i < pattern.length())
        {
            const float length = ScaleLayout::isLongTick(pattern, i) ? longTick : shortTick;
            // Every tick starts at the band's edge nearest the control.
            switch (side)
            {
            // Ticks are 2 thick and centred on p because they start one pixel before it.
            case Side::bottom: ticks.push_back({ p - 1.0f, h + away, tickThickness, length }); break;
            case Side::top: ticks.push_back({ p - 1.0f, -away - length, tickThickness, length }); break;
            case Side::right: ticks.push_back({ w + away, p - 1.0f, length, tickThickness }); break;
            case Side::left: ticks.push_back({ -away - length, p - 1.0f, length, tickThickness }); break;
            }
            parts = parts.getUnion(ticks.back());
        }
        // Empty entries keep their slot in the spacing but draw nothing.
        if (i < valueTexts.size() && valueTexts[i].isNotEmpty())
        {
            ValueText value;
            value.text = valueTexts[i];
            switch (side)
            {
            case Side::bottom:
                // A bottom value box sits below the band. With h 100, away 0 and band 12, its top
                // is at 100 + 0 + 12 + 2 = 114.
                value.box = { p - halfValueBox, h + away + band + scaleTextGap, 2.0f * halfValueBox, fontHeight };
                value.justification = juce::Justification::centredTop;
                break;
            case Side::top:
                value.box = { p - halfValueBox, -away - band - scaleTextGap - fontHeight, 2.0f * halfValueBox, fontHeight };
                value.justification = juce::Justification::centred;
                break;
            case Side::right:
                // Side texts are vertically centred on the tick position.
                value.box = { w + away + band + scaleTextGap, p - fontHeight * 0.5f, sideTextWidth, fontHeight };
                value.justification = juce::Justification::centredLeft;
                break;
            case Side::left:
                value.box = { -away - band - scaleTextGap - sideTextWidth, p - fontHeight * 0.5f, sideTextWidth, fontHeight };
                value.justification = juce::Justification::centredRight;
                break;
            }
            parts = parts.getUnion(value.box);
            values.push_back(value);
        }
    }

    captionBox = {};
    if (! caption.isEmpty())
    {
        const auto captionFont = ScaleLayout::captionFont();
        float captionWidth = 1.0f;
        // Caption width is the widest line plus 2, and at least 1.
        for (const auto& line : caption)
            captionWidth = juce::jmax(captionWidth, std::ceil(captionFont.getStringWidthFloat(line)) + 2.0f);
        const float captionHeight = std::ceil(captionFont.getHeight()) * (float) caption.size();
        // Beyond the values on a top scale; below everything else otherwise.
        const float y = side == Side::top ? parts.getY() - scaleTextGap - captionHeight : parts.getBottom() + scaleTextGap;
        // The caption is centred horizontally on the control whichever side the scale is on.
        captionBox = { w * 0.5f - captionWidth * 0.5f, y, captionWidth, captionHeight };
        parts = parts.getUnion(captionBox);
    }

    backgroundBox = {};
    if (drawBackground)
    {
        // The background is the control rectangle shrunk by bkgInset. Negative insets grow it past
        // the control, and an empty result adds nothing.
        backgroundBox = backgroundInset.subtractedFrom(juce::Rectangle<int>(0, 0, (int) w, (int) h)).toFloat();
        if (! backgroundBox.isEmpty())
            parts = parts.getUnion(backgroundBox);
    }

    // Parts left of or above the origin become left and top insets, and anything past w or h
    // becomes right and bottom insets.
    insets = ScaleLayout::insetsToFit(parts, { (int) w, (int) h });
}

void LinearScaleContainer::paintDecoration(juce::Graphics& g)
{
    // The stored rectangles use control coordinates, so shifting by the left and top insets puts
    // the control's origin where they expect it.
    g.addTransform(juce::AffineTransform::translation((float) insets.getLeft(), (float) insets.getTop()));

    if (! backgroundBox.isEmpty())
    {
        // A transparent background colour falls back to the text colour lightened by half.
        g.setColour(backgroundColour.isTransparent() ? ScaleLayout::brighterByHalf(textColour) : backgroundColour);
        g.fillRect(backgroundBox);
    }

    g.setColour(textColour);
    for (const auto& tick : ticks)
        g.fillRect(tick);

    g.setFont(ScaleLayout::valueFont());
    for (const auto& value : values)
        g.drawText(value.text, value.box, value.justification, false);

    if (! captionBox.isEmpty())
    {
        g.setFont(ScaleLayout::captionFont());
        // One line is allowed per caption entry, and a minimum horizontal scale of 1 means lines
        // are never squeezed sideways.
        g.drawFittedText(caption.joinIntoString("\n"), captionBox.toNearestInt(), juce::Justification::centred,
                         caption.size(), 1.0f);
    }
}
