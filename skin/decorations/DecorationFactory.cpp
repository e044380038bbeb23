/*
 * Maps the "type" string of a "Container" node to the matching decoration class, constructed
 * around the given control.
 */
#include "skin/decorations/DecorationFactory.h"

#include "skin/decorations/CircularScaleContainer.h"
#include "skin/decorations/FrameContainer.h"
#include "skin/decorations/LabelContainer.h"
#include "skin/decorations/LinearScaleContainer.h"

namespace DecorationFactory
{
std::unique_ptr<ContainedComponent::Container> createContainer(const juce::ValueTree& node, juce::Component& control)
{
    // getChildWithName returns an invalid tree when a layout has no "Container" child, so such a
    // control gets no decoration.
    if (! node.isValid())
        return nullptr;

    const auto type = node["type"].toString();
    if (type == "Frame")
        return std::make_unique<FrameContainer>(node, control);
    if (type == "Label")
        return std::make_unique<LabelContainer>(node, control);
    if (type == "LinearScale")
        return std::make_unique<LinearScaleContainer>(node, control);
    if (type == "CircularScale")
        return std::make_unique<CircularScaleContainer>(node, control);
    // An unrecognised type is handled like a missing one: the control stays undecorated.
    return nullptr;
}
} // namespace DecorationFactory
