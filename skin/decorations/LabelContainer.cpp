/*
 * Places a caption label above, below, left or right of a control and reserves room for it as
 * container insets. The constructor reads the placement, offset, text colour and text from the
 * layout node, then hands the text to setLabelText, which trims the lines and asks for a new
 * layout. updateLayout derives the insets from the line count and the control's size, then
 * positions the label inside the enlarged container. The label shows only when it has text and
 * decorations are visible.
 */
#include "skin/decorations/LabelContainer.h"

#include "skin/LayoutValues.h"
#include "skin/theme/EmbeddedFonts.h"

namespace
{
// The caption's text hugs the control: it is justified towards it.
int textJustificationFor(int placement)
{
    // Text is justified towards the control. A caption on top gets centredBottom text, left gets
    // centredRight, right gets centredLeft, and bottom or anything else gets centredTop.
    switch (placement)
    {
    case juce::Justification::centredTop:
        return juce::Justification::centredBottom;
    case juce::Justification::centredLeft:
        return juce::Justification::centredRight;
    case juce::Justification::centredRight:
        return juce::Justification::centredLeft;
    default:
        return juce::Justification::centredTop;
    }
}

int placementFrom(const juce::String& keyword)
{
    // Only the four centred edge placements are accepted. An empty keyword, a combined flag set or
    // any other value falls back to centredBottom.
    const int flags = LayoutValues::readJustification(keyword);
    for (int allowed : { (int) juce::Justification::centredTop, (int) juce::Justification::centredBottom,
                         (int) juce::Justification::centredLeft, (int) juce::Justification::centredRight })
        if (flags == allowed && keyword.isNotEmpty())
            return flags;
    return juce::Justification::centredBottom;
}
} // namespace

juce::Font LabelContainer::LF::getLabelFont(juce::Label& captionLabel)
{
    const auto& own = captionLabel.getFont();
    // With lineHeight 16 the font is 12.8 high, which leaves space inside each line. Only the bold
    // flag of the label's own font is carried over.
    constexpr float height = 0.8f * (float) lineHeight;
    return own.isBold() ? EmbeddedFonts::bold(height) : EmbeddedFonts::book(height);
}

LabelContainer::LabelContainer(const juce::ValueTree& node, juce::Component& control)
    : Container(control)
{
    placement = placementFrom(LayoutValues::textAttribute(node, "justification"));
    // The offset is clamped to -1024..1024, so an offset of 5000 becomes 1024.
    offset = juce::jlimit(-maximumOffset, maximumOffset, LayoutValues::intAttribute(node, "offset"));

    // The look-and-feel comes from a SharedResourcePointer and is detached again in the
    // destructor.
    label.setLookAndFeel(&lookAndFeel.get());
    label.setInterceptsMouseClicks(false, false);
    // With no border, the text area equals the bounds set in updateLayout.
    label.setBorderSize({});
    label.setJustificationType(textJustificationFor(placement));
    LayoutValues::applyColour(node, "txtCol", label, juce::Label::textColourId);
    addChildComponent(label);

    // This runs last so the label is fully configured before the first layout and visibility
    // update.
    setLabelText(LayoutValues::textAttribute(node, "label"));
}

LabelContainer::~LabelContainer()
{
    label.setLookAndFeel(nullptr);
}

void LabelContainer::setLabelText(const juce::String& text)
{
    auto lines = LayoutValues::readTextList(text);
    // Lines past maximumLines are dropped, and a shorter list is left untouched.
    lines.removeRange(maximumLines, lines.size());
    // Empty input stays empty, so numLines returns 0 and no insets are reserved.
    label.setText(text.isEmpty() ? juce::String() : lines.joinIntoString("\n"), juce::dontSendNotification);
    relayout();
    updateVisibility();
}

int LabelContainer::numLines() const
{
    if (label.getText().isEmpty())
        return 0;
    return juce::StringArray::fromLines(label.getText()).size();
}

juce::BorderSize<int> LabelContainer::getInsets() const
{
    return insets;
}

void LabelContainer::updateLayout()
{
    const int lines = numLines();
    if (lines == 0)
    {
        insets = {};
        return;
    }

    const int w = getControl().getWidth();
    const int h = getControl().getHeight();
    const int textHeight = lineHeight * lines;
    // This is the room on each side when the control is narrower than the caption. A 60-wide
    // control gets (120 - 60) / 2 = 30 left and right.
    const int sideWidth = w < minimumLabelWidth ? (minimumLabelWidth - w) / 2 : 0;
    const int sideHeight = h < textHeight ? (textHeight - h) / 2 : 0;
    // Band depth for a top or bottom caption is the offset (not below -h), plus gap, plus text
    // height. With offset 0 and one line it is 0 + 4 + 16 = 20. A negative offset pulls the
    // caption over the control, and the result never drops below 0.
    const int across = juce::jmax(0, juce::jmax(-h, offset) + gap + textHeight);
    const int along = juce::jmax(0, juce::jmax(-w, offset) + gap + minimumLabelWidth);

    // BorderSize takes top, left, bottom, right. The caption's side gets the band, and the two
    // perpendicular sides are padded so the caption stays centred.
    switch (placement)
    {
    case juce::Justification::centredTop:
        insets = { across, sideWidth, 0, sideWidth };
        break;
    case juce::Justification::centredLeft:
        insets = { sideHeight, along, sideHeight, 0 };
        break;
    case juce::Justification::centredRight:
        insets = { sideHeight, 0, sideHeight, along };
        break;
    default:
        insets = { 0, sideWidth, across, sideWidth };
        break;
    }

    const int containerWidth = w + insets.getLeftAndRight();
    const int containerHeight = h + insets.getTopAndBottom();
    // The label is at least minimumLabelWidth wide, and along the caption's side it spans the
    // whole container.
    const int labelWidth = juce::jmax(minimumLabelWidth, containerWidth);
    const int labelHeight = juce::jmax(textHeight, containerHeight);
    switch (placement)
    {
    case juce::Justification::centredTop:
        label.setBounds(0, 0, labelWidth, textHeight);
        break;
    case juce::Justification::centredLeft:
        label.setBounds(0, 0, minimumLabelWidth, labelHeight);
        break;
    case juce::Justification::centredRight:
        // Right captions are anchored to the container's far edge.
        label.setBounds(containerWidth - minimumLabelWidth, 0, minimumLabelWidth, labelHeight);
        break;
    default:
        // Bottom captions are anchored to the container's bottom edge.
        label.setBounds(0, containerHeight - textHeight, labelWidth, textHeight);
        break;
    }
}

void LabelContainer::updateVisibility()
{
    label.setVisible(label.getText().isNotEmpty() && isDecorationVisible());
}
