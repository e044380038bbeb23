#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;

/** The plain toolkit widgets a layout may hold ("ComboBox", "Label",
    "ListBox", "Table", "TextButton", "TextEditor", "TreeView",
    "ColourEditor"). Each reads "name", "x", "y", "w" and "h" (the colour
    editor no size) and then its own attributes. "CheckBox" is a bound
    control and is built with the skin controls. */
namespace ToolkitWidgets
{
/** A new widget for the node (the caller owns it), or null for a type that is no toolkit widget. */
juce::Component* create (const juce::ValueTree& node, Skin& skin);
} // namespace ToolkitWidgets
