/*
 * Maps 1180-based coordinates to one skin width through factor = width / 1180, e.g. 0.8 at 944.
 * Plain rectangles are placed by their rounded edges. Strip controls take the strip's frame size
 * and keep their scaled centre. Children of sub-panels are then shifted by their panel's origin.
 */
#include "tools/skinbuilder/SkinGeometry.h"

using namespace PanelDescription;

SkinGeometry::SkinGeometry(int skinWidth) : width(skinWidth), factor(skinWidth / (double) baseWidth) {}

int SkinGeometry::px(double base) const
{
    // At 1475 the factor is 1.25, so a base coordinate of 100 becomes 125.
    return juce::roundToInt(base * factor);
}

juce::Rectangle<int> SkinGeometry::panelBounds() const
{
    return {0, 0, width, px(baseHeight)};
}

juce::Rectangle<int> SkinGeometry::scaled(juce::Rectangle<int> base) const
{
    const auto left = px(base.getX());
    const auto top = px(base.getY());
    // At 944 a box from x 13 to 26 gives left round(10.4)=10 and right round(20.8)=21, a width of
    // 11. A neighbour starting at 26 also begins at 21, so the two still touch.
    return {left, top, px(base.getRight()) - left, px(base.getBottom()) - top};
}

juce::Rectangle<int> SkinGeometry::frameSize(const Strip& strip) const
{
    // Segmented strips keep whole, equal segments so every segment's edge is
    // a pixel edge and the switch's click positions match the drawing.
    if (strip.art == Art::segments || strip.art == Art::segmentToggle)
    {
        // For three items of width 100 at 944, each segment is round(26.67)=27, giving a frame
        // width of 81 where px(100) alone would give 80.
        const auto count = strip.items.size();
        const auto segment = px(strip.width / (double) count);
        return {0, 0, segment * count, px(strip.height)};
    }
    return {0, 0, px(strip.width), px(strip.height)};
}

juce::Rectangle<int> SkinGeometry::controlBounds(const Control& control) const
{
    const auto* strip = findStrip(control.strip);
    if (strip == nullptr)
        return scaled(control.bounds);

    const auto size = frameSize(*strip);
    // The centre is scaled in doubles and the strip's whole-pixel size is placed around it, so
    // every control sharing a strip is the same size.
    const auto centre = control.bounds.toDouble().getCentre() * factor;
    return size.withPosition(juce::roundToInt(centre.x - size.getWidth() / 2.0),
                             juce::roundToInt(centre.y - size.getHeight() / 2.0));
}

juce::Point<int> SkinGeometry::panelOrigin(const juce::String& panelName) const
{
    // The main panel sits at (0,0). An unknown panel name asserts in debug builds and otherwise
    // also falls back to (0,0).
    if (panelName.isEmpty())
        return {};
    const auto* panel = findControl(panelName);
    jassert(panel != nullptr);
    return panel != nullptr ? controlBounds(*panel).getPosition() : juce::Point<int>();
}

juce::Rectangle<int> SkinGeometry::boundsInParent(const Control& control) const
{
    return controlBounds(control) - panelOrigin(control.parent);
}

juce::Rectangle<int> SkinGeometry::captionInParent(const Caption& caption) const
{
    return scaled(caption.bounds) - panelOrigin(caption.parent);
}
