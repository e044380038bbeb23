#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;

/** The table that turns a layout node into a component: the node type picks
    the class (compared case-sensitively, first match wins), the class reads
    its own attributes. Registration in the skin's directory is done by
    Skin::createComponent, which calls this. */
namespace ComponentFactory
{
/** A new component for the node (the caller owns it), or null when the
    node type is unknown. */
juce::Component* create (const juce::ValueTree& node, Skin& skin);
} // namespace ComponentFactory
