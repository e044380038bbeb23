#include "skin/ComponentFactory.h"

namespace ComponentFactory
{
juce::Component* create (const juce::ValueTree& node, Skin& skin)
{
    juce::ignoreUnused (node, skin);
    return nullptr;
}
} // namespace ComponentFactory
