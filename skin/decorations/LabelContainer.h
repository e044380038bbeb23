#pragma once

#include "skin/decorations/ContainedComponent.h"
#include "skin/theme/DefaultLookAndFeel.h"

/** A caption label beside a control ("Label" decorations): above, below,
    left or right of it, its text hugging the control, one or more lines. */
class LabelContainer : public ContainedComponent::Container
{
public:
    /** Height of one caption line. */
    static constexpr int lineHeight = 16;
    /** The caption is at least this wide (centred on narrower controls). */
    static constexpr int minimumLabelWidth = 120;
    /** Extra space between the control and the caption. */
    static constexpr int gap = 4;
    /** Lines read from a layout beyond this are dropped. */
    static constexpr int maximumLines = 16;
    /** Offsets from a layout are clamped to +-this. */
    static constexpr int maximumOffset = 1024;

    /** The caption font: one line fits in lineHeight. */
    class LF : public DefaultLookAndFeel
    {
    public:
        /** DejaVu Sans sized to a caption line, the label's style flags kept. */
        juce::Font getLabelFont(juce::Label&) override;
    };

    /** Reads "label", "justification", "offset" and "txtCol" from the
        "Container" node. */
    LabelContainer(const juce::ValueTree& containerNode, juce::Component& control);
    ~LabelContainer() override;

    /** Changes the caption (";" separates lines) and lays out again. */
    void setLabelText(const juce::String& text);

    /** The caption component. */
    juce::Label& getLabel() noexcept { return label; }

    /** Where the caption sits: centredTop, centredBottom, centredLeft or centredRight. */
    int getPlacement() const noexcept { return placement; }

    juce::BorderSize<int> getInsets() const override;
    void updateLayout() override;
    void updateVisibility() override;

private:
    int numLines() const;

    juce::SharedResourcePointer<LF> lookAndFeel;
    juce::Label label;
    juce::BorderSize<int> insets;
    int placement = juce::Justification::centredBottom;
    int offset = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LabelContainer)
};
