/*
 * Lays out and paints a knob's printed scale: ticks spread evenly from startAngle to its mirror
 * angle, value texts at the top and at both ends, and an optional caption underneath. The
 * constructor reads the attributes and then calls relayout. updateLayout computes every shape in
 * the control's coordinates, collects their union and turns it into the insets by which the
 * container grows. paintDecoration shifts by those insets and draws only the stored geometry.
 */
#include "skin/decorations/CircularScaleContainer.h"

#include "skin/LayoutValues.h"
#include "skin/decorations/ScaleLayout.h"

namespace
{
constexpr float longThickness = 3.0f, shortThickness = 1.2f;
// The ring adds 8 pixels to the radius, which is 16 across the diameter.
constexpr float ringDepth = 8.0f; // the ticks show this far beyond the knob
constexpr float textBoxWidth = 60.0f;
constexpr float textGap = 2.0f;
const float sin30 = 0.5f;
const float cos30 = std::sqrt(3.0f) * 0.5f;
} // namespace

CircularScaleContainer::CircularScaleContainer(const juce::ValueTree& node, juce::Component& control)
    : Container(control)
{
    pattern = ScaleLayout::readPattern(node.hasProperty("scale") ? node["scale"].toString()
                                                                 : juce::String("-....-....-"));
    // The angle is clamped, so 30 becomes 0 and -200 becomes -180.
    if (node.hasProperty("angle"))
        startAngle = (float) juce::jlimit(-180, 0, LayoutValues::intAttribute(node, "angle"));
    minText = LayoutValues::textAttribute(node, "min");
    midText = LayoutValues::textAttribute(node, "mid");
    maxText = LayoutValues::textAttribute(node, "max");
    caption = ScaleLayout::readCaption(LayoutValues::textAttribute(node, "label"));
    if (node.hasProperty("txtCol"))
        textColour = LayoutValues::readColour(node["txtCol"].toString());
    relayout();
}

juce::BorderSize<int> CircularScaleContainer::getInsets() const
{
    return insets;
}

void CircularScaleContainer::updateLayout()
{
    const float w = (float) getControl().getWidth();
    const float h = (float) getControl().getHeight();
    const float d = juce::jmin(w, h);
    const juce::Point<float> centre(w * 0.5f, h * 0.5f);
    // For example, a 64 by 48 control gives d = 48 and radius = (48 + 16) / 2 = 32, so each tick
    // runs from 24 to 32 from the centre.
    radius = (d + 2.0f * ringDepth) * 0.5f;
    auto parts = juce::Rectangle<float>(0.0f, 0.0f, w, h);

    // Only the ring outside the knob is drawn: a knob image with transparent
    // corners must not show spokes running to its centre.
    ticks.clear();
    const int count = pattern.length();
    // The sweep runs from startAngle to -startAngle, symmetric about straight up; the default -150
    // gives 300 degrees.
    const float span = std::abs(2.0f * startAngle);
    for (int i = 0; i < count; ++i)
    {
        // With the default 11 positions, the step is 300 / 10 = 30 degrees; a one-tick pattern
        // puts its only tick at startAngle.
        const float degrees = startAngle + (count > 1 ? (float) i * span / (float) (count - 1) : 0.0f);
        const float a = juce::degreesToRadians(degrees);
        // Angles are clockwise from straight up, and screen y grows downward, which is why the y
        // component is -cos.
        const juce::Point<float> direction(std::sin(a), -std::cos(a));
        const float thickness = ScaleLayout::isLongTick(pattern, i) ? longThickness : shortThickness;
        ticks.push_back({ { centre + direction * (d * 0.5f), centre + direction * radius }, thickness });
        // Each tick's box is grown by half its thickness so the stroke's width is covered.
        parts = parts.getUnion(juce::Rectangle<float>(ticks.back().line.getStart(), ticks.back().line.getEnd())
                                   .expanded(thickness * 0.5f));
    }

    const auto font = ScaleLayout::valueFont();
    const float fontHeight = std::ceil(font.getHeight());
    texts.clear();
    if (midText.isNotEmpty())
    {
        // The mid text sits centred above the outer tick ends, in a box at least 60 pixels wide.
        const float width = juce::jmax(textBoxWidth, std::ceil(font.getStringWidthFloat(midText)) + 2.0f);
        texts.push_back({ midText, { centre.x - width * 0.5f, centre.y - radius - textGap - fontHeight, width, fontHeight },
                          juce::Justification::centred });
    }
    // The tops of the end-text boxes sit 5 pixels above the outer points of the end ticks.
    const float endY = centre.y + radius * cos30 - 5.0f;
    if (minText.isNotEmpty())
        texts.push_back({ minText,
                          { centre.x - radius * sin30 - textGap - textBoxWidth, endY, textBoxWidth, fontHeight },
                          juce::Justification::centredRight });
    if (maxText.isNotEmpty())
        texts.push_back({ maxText, { centre.x + radius * sin30 + textGap, endY, textBoxWidth, fontHeight },
                          juce::Justification::centredLeft });
    for (const auto& text : texts)
        parts = parts.getUnion(text.box);

    captionBox = {};
    if (! caption.isEmpty())
    {
        const auto captionFont = ScaleLayout::captionFont();
        float width = 120.0f;
        for (const auto& line : caption)
            width = juce::jmax(width, std::ceil(captionFont.getStringWidthFloat(line)) + 2.0f);
        const float height = std::ceil(captionFont.getHeight()) * (float) caption.size();
        // The caption goes below everything laid out so far, including the end texts.
        captionBox = { centre.x - width * 0.5f, parts.getBottom() + textGap, width, height };
        parts = parts.getUnion(captionBox);
    }

    // The union can reach past the control on any side, and it becomes the border the container
    // adds around the control.
    insets = ScaleLayout::insetsToFit(parts, { (int) w, (int) h });
}

void CircularScaleContainer::paintDecoration(juce::Graphics& g)
{
    // The geometry is stored in control coordinates, and the control sits at (left, top) inside
    // the container.
    g.addTransform(juce::AffineTransform::translation((float) insets.getLeft(), (float) insets.getTop()));
    g.setColour(textColour);
    for (const auto& tick : ticks)
        g.drawLine(tick.line, tick.thickness);

    g.setFont(ScaleLayout::valueFont());
    for (const auto& text : texts)
        g.drawText(text.text, text.box, text.justification, false);

    if (! captionBox.isEmpty())
    {
        g.setFont(ScaleLayout::captionFont());
        // Up to one line per caption entry is allowed, with a minimum horizontal scale of 1.0, so
        // the text is never squeezed.
        g.drawFittedText(caption.joinIntoString("\n"), captionBox.toNearestInt(), juce::Justification::centred,
                         caption.size(), 1.0f);
    }
}
