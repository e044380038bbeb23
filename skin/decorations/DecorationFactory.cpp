#include "skin/decorations/DecorationFactory.h"

namespace DecorationFactory
{
std::unique_ptr<ContainedComponent::Container> createContainer(const juce::ValueTree& containerNode,
                                                               juce::Component&)
{
    if (! containerNode.isValid())
        return nullptr;
    return nullptr;
}
} // namespace DecorationFactory
