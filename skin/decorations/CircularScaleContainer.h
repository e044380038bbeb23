#pragma once

#include "skin/decorations/ContainedComponent.h"

#include <vector>

/** A printed scale around a knob ("CircularScale" decorations): ticks on a
    ring just outside the knob, symmetric about straight up, the "min",
    "mid" and "max" texts at the ends and the top, and an optional caption
    below. */
class CircularScaleContainer : public ContainedComponent::Container
{
public:
    /** One tick: a radial line segment (control coordinates) and its thickness. */
    struct Tick
    {
        juce::Line<float> line;
        float thickness;
    };

    /** A text and its box in the control's coordinates. */
    struct Text
    {
        juce::String text;
        juce::Rectangle<float> box;
        juce::Justification justification { juce::Justification::centred };
    };

    /** Reads "scale", "angle", "min", "mid", "max", "txtCol" and "label"
        from the "Container" node. */
    CircularScaleContainer(const juce::ValueTree& containerNode, juce::Component& control);

    /** Start angle in degrees clockwise from straight up, in -180..0. */
    float getStartAngle() const noexcept { return startAngle; }
    /** The tick pattern in use (at most 32 positions). */
    const juce::String& getPattern() const noexcept { return pattern; }
    /** Ticks in the control's coordinates. */
    const std::vector<Tick>& getTicks() const noexcept { return ticks; }
    /** The min, mid and max texts that are not empty. */
    const std::vector<Text>& getTexts() const noexcept { return texts; }
    /** The caption's box (empty without caption). */
    juce::Rectangle<float> getCaptionBox() const noexcept { return captionBox; }
    /** Radius of the outer tick ends: (smaller control side + 16) / 2. */
    float getRadius() const noexcept { return radius; }

    juce::BorderSize<int> getInsets() const override;
    void updateLayout() override;
    void paintDecoration(juce::Graphics& g) override;

private:
    juce::String pattern;
    float startAngle = -150.0f;
    juce::String minText, midText, maxText;
    juce::StringArray caption;
    juce::Colour textColour { juce::Colours::black };

    std::vector<Tick> ticks;
    std::vector<Text> texts;
    juce::Rectangle<float> captionBox;
    juce::BorderSize<int> insets;
    float radius = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CircularScaleContainer)
};
