/*
 * Draws a box from insets that track the border and the header. readFrame, setHeader,
 * setHeaderPosition and setBorder all end in recomputeInsets, which starts from the border and
 * raises the header's side to getHeaderSize. Painting reads the insets, not the border: it fills
 * the background, draws one band per side, then draws the header text, rotated on the left and
 * right sides. setHeaderJustification and setFillEnabled change only what is painted and do not
 * repaint.
 */
#include "skin/FrameComponent.h"

#include "skin/LayoutValues.h"

FrameComponent::FrameComponent() = default;

FrameComponent::FrameComponent (const juce::ValueTree& node)
{
    readFrame (node);
}

FrameComponent::~FrameComponent() = default;

void FrameComponent::readFrame (const juce::ValueTree& node)
{
    setName (LayoutValues::textAttribute (node, "name"));
    header = LayoutValues::textAttribute (node, "header");
    if (node.hasProperty ("hdrPos"))
        headerPosition = LayoutValues::readJustification (LayoutValues::textAttribute (node, "hdrPos"));
    if (node.hasProperty ("hdrJust"))
        headerJustification = LayoutValues::readJustification (LayoutValues::textAttribute (node, "hdrJust"));
    // A missing or empty "border" reads as 0 on every side, while absent hdrPos and hdrJust keep
    // their current values.
    border = LayoutValues::readFourSides (LayoutValues::textAttribute (node, "border"));
    LayoutValues::applyColour (node, "bkgCol", *this, backgroundColourId);
    LayoutValues::applyColour (node, "borderCol", *this, borderColourId);
    LayoutValues::applyColour (node, "textCol", *this, textColourId);
    recomputeInsets();
}

void FrameComponent::setHeader (const juce::String& text)
{
    header = text;
    recomputeInsets();
    repaint();
}

void FrameComponent::setHeaderPosition (int justificationFlags)
{
    headerPosition = justificationFlags;
    recomputeInsets();
    repaint();
}

void FrameComponent::setBorder (int top, int left, int bottom, int right)
{
    border = juce::BorderSize<int> (top, left, bottom, right);
    recomputeInsets();
    repaint();
}

void FrameComponent::recomputeInsets()
{
    insets = border;
    if (! hasHeader())
        return;
    const auto least = getHeaderSize();
    // Only an exact single side matches. Border top 5 with header size 20 gives a top inset of 20,
    // and border top 30 stays 30. A combined value such as 9 adds nothing, and paintHeader then
    // draws no text.
    switch (headerPosition)
    {
        case juce::Justification::top:
            insets.setTop (juce::jmax (insets.getTop(), least));
            break;
        case juce::Justification::bottom:
            insets.setBottom (juce::jmax (insets.getBottom(), least));
            break;
        case juce::Justification::left:
            insets.setLeft (juce::jmax (insets.getLeft(), least));
            break;
        case juce::Justification::right:
            insets.setRight (juce::jmax (insets.getRight(), least));
            break;
        default:
            break;
    }
}

juce::Colour FrameComponent::frameColour (int colourId, juce::Colour fallback) const
{
    // A colour neither the layout nor the look and feel gives falls back to
    // a neutral one instead of JUCE's black for unknown IDs.
    if (isColourSpecified (colourId) || getLookAndFeel().isColourSpecified (colourId))
        return findColour (colourId);
    return fallback;
}

void FrameComponent::paint (juce::Graphics& g)
{
    paintFrame (g);
}

void FrameComponent::paintFrame (juce::Graphics& g)
{
    const auto background = frameColour (backgroundColourId, juce::Colours::transparentBlack);
    // With the transparent fallback, a frame that has no background colour in the layout or the
    // look and feel fills nothing.
    if (fill && ! background.isTransparent())
        g.fillAll (background);

    const auto w = getWidth(), h = getHeight();
    const auto top = insets.getTop(), left = insets.getLeft(), bottom = insets.getBottom(), right = insets.getRight();
    // The bands use the insets, so on the header's side the band also covers the text area and the
    // text is drawn over it.
    if (top + left + bottom + right > 0)
    {
        g.setColour (frameColour (borderColourId, juce::Colours::grey));
        g.fillRect (0, 0, w, top);
        g.fillRect (0, 0, left, h);
        g.fillRect (0, h - bottom, w, bottom);
        g.fillRect (w - right, 0, right, h);
    }

    if (hasHeader())
        paintHeader (g);
}

void FrameComponent::paintHeader (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    const auto top = insets.getTop(), left = insets.getLeft(), bottom = insets.getBottom(), right = insets.getRight();
    const auto m = getHeaderMargin();
    const auto horizontal = headerPosition == juce::Justification::top || headerPosition == juce::Justification::bottom;
    const auto vertical = headerPosition == juce::Justification::left || headerPosition == juce::Justification::right;
    if (! horizontal && ! vertical)
        return;
    // Nothing fits when the insets across the header already fill the box.
    if ((horizontal && left + right >= w) || (vertical && top + bottom >= h))
        return;

    const auto sideInset = headerPosition == juce::Justification::top      ? top
                           : headerPosition == juce::Justification::bottom ? bottom
                           : headerPosition == juce::Justification::left   ? left
                                                                           : right;
    const auto f = 0.8f * (float) sideInset;
    if (f <= 0.0f)
        return;
    g.setColour (frameColour (textColourId, juce::Colours::black));
    g.setFont (g.getCurrentFont().withHeight (f));

    // f is 0.8 of the side inset and lead is 0.1 of it, so the text box sits centred in the band:
    // an inset of 20 gives f 16, lead 2 and a box from 2 to 18.
    const auto lead = (int) (0.125f * f);
    const auto boxHeight = (int) std::ceil (f);
    const juce::Justification justification (headerJustification);

    if (horizontal)
    {
        const auto y = headerPosition == juce::Justification::top ? lead : lead + h - bottom;
        // At each end the box keeps the larger of the margin and the side inset: w 200 with no
        // side borders and margin 4 gives x 4 and width 192.
        g.drawFittedText (header, juce::jmax (m, left), y, w - juce::jmax (2 * m, left + right), boxHeight, justification,
                          1);
        return;
    }

    // Along a side the text reads from bottom to top: rotated by 3 pi / 2
    // about the bottom-left corner (left side) or the top-right corner (right
    // side), so the box is laid out in the rotated frame.
    const auto length = h - juce::jmax (m, top) - juce::jmax (m, bottom);
    if (length <= 0)
        return;
    juce::Graphics::ScopedSaveState saved (g);
    constexpr auto angle = 4.712389f;
    if (headerPosition == juce::Justification::left)
    {
        // Under this rotation a point (x, y) lands at (y − h, h − x). The box origin (max(m,
        // bottom), h + lead) therefore ends at (lead, h − max(m, bottom)), and the text runs
        // upwards from just above the bottom inset.
        g.addTransform (juce::AffineTransform::rotation (angle, 0.0f, (float) h));
        g.drawFittedText (header, juce::jmax (m, bottom), h + lead, length, boxHeight, justification, 1);
    }
    else
    {
        // Here (x, y) lands at (w + y, w − x), so the origin ends at (w − right + lead, h − max(m,
        // bottom)), inside the right band.
        g.addTransform (juce::AffineTransform::rotation (angle, (float) w, 0.0f));
        g.drawFittedText (header, w - h + juce::jmax (m, bottom), lead - right, length, boxHeight, justification, 1);
    }
}
