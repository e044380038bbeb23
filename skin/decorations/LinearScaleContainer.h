#pragma once

#include "skin/decorations/ContainedComponent.h"

#include <vector>

/** A printed scale along one side of a slider ("LinearScale" decorations):
    a band of long and short ticks, value texts at the tick positions, an
    optional background behind the control and an optional caption. */
class LinearScaleContainer : public ContainedComponent::Container
{
public:
    /** Side of the control the scale runs along. */
    enum class Side
    {
        left,
        right,
        top,
        bottom
    };

    /** A value text and the box it is drawn in (control coordinates). */
    struct ValueText
    {
        juce::String text;
        juce::Rectangle<float> box;
        juce::Justification justification { juce::Justification::centred };
    };

    /** Reads "scale", "values", "position", "padding", "txtCol", "bkgState",
        "bkgCol", "bkgInset" and "label" from the "Container" node. */
    LinearScaleContainer(const juce::ValueTree& containerNode, juce::Component& control);

    Side getSide() const noexcept { return side; }
    /** The tick rectangles in the control's coordinates. */
    const std::vector<juce::Rectangle<float>>& getTicks() const noexcept { return ticks; }
    /** The value texts in the control's coordinates. */
    const std::vector<ValueText>& getValueTexts() const noexcept { return values; }
    /** The caption's box in the control's coordinates (empty without caption). */
    juce::Rectangle<float> getCaptionBox() const noexcept { return captionBox; }
    /** Depth of the tick band: 12 with long ticks, 9 with short ones only, 0 without ticks. */
    int getBandDepth() const noexcept { return bandDepth; }

    juce::BorderSize<int> getInsets() const override;
    void updateLayout() override;
    void paintDecoration(juce::Graphics& g) override;

private:
    float positionOf(int index, int count, float start, float end) const;

    juce::String pattern;
    juce::StringArray valueTexts, caption;
    Side side = Side::bottom;
    juce::BorderSize<int> padding, backgroundInset;
    juce::Colour textColour { juce::Colours::black };
    juce::Colour backgroundColour { juce::Colours::transparentBlack };
    bool drawBackground = false;

    std::vector<juce::Rectangle<float>> ticks;
    std::vector<ValueText> values;
    juce::Rectangle<float> captionBox, backgroundBox;
    juce::BorderSize<int> insets;
    int bandDepth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LinearScaleContainer)
};
