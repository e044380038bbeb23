#pragma once

#include "skin/decorations/ContainedComponent.h"

/** Picks the decoration class from a layout's "Container" element. */
namespace DecorationFactory
{
/** The container named by the node's "type" ("Frame", "Label",
    "LinearScale", "CircularScale", compared case-sensitively) wrapping
    `control`; null for an invalid node, a missing or unknown type. */
std::unique_ptr<ContainedComponent::Container> createContainer(const juce::ValueTree& containerNode,
                                                               juce::Component& control);
} // namespace DecorationFactory
