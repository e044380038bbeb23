#pragma once

#include "skin/decorations/ContainedComponent.h"

namespace mirelund::test
{
/** A stand-in control: placed from "x", "y", "w", "h" like a layout control
    and decorated from its "Container" child, as every skin control is. */
class DecoratedControl : public juce::Component, public ContainedComponent
{
public:
    explicit DecoratedControl(const juce::ValueTree& node)
    {
        setBounds(node["x"], node["y"], node["w"], node["h"]);
        initContainer(node, *this);
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::blue); }
};

/** A control node from XML text such as
    <ImgKnob x="100" y="50" w="40" h="40"><Container type="Label" label="Rate"/></ImgKnob>. */
inline juce::ValueTree controlNode(const juce::String& xml)
{
    return juce::ValueTree::fromXml(xml);
}
} // namespace mirelund::test
