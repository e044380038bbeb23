#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** The value syntax every layout attribute shares. Layout texts come from
    skin packages, so every reader accepts any text: malformed values read as
    the documented fallback, never as an error. */
namespace LayoutValues
{
/** The leading decimal integer (optional sign); no digits read as 0. Values
    beyond the int range saturate instead of wrapping. */
int readInt (const juce::String& text);
/** True for "true" in any letter case or a non-zero integer. */
bool readBool (const juce::String& text);
/** 32-bit ARGB from the hexadecimal digits of the text, other characters
    skipped ("FF2A2A2A" and "0xFF2A2A2A" are the same colour). */
juce::Colour readColour (const juce::String& text);
/** Items separated by ";". */
juce::StringArray readTextList (const juce::String& text);
/** "top;left;bottom;right", or one integer for all four sides. */
juce::BorderSize<int> readFourSides (const juce::String& text);
/** The justification keyword's flags; empty or unknown text gives topLeft (9). */
int readJustification (const juce::String& text);

/** The node's attribute read as an integer (0 when missing). */
int intAttribute (const juce::ValueTree& node, const juce::Identifier& name);
/** The node's attribute read as a boolean (false when missing). */
bool boolAttribute (const juce::ValueTree& node, const juce::Identifier& name);
/** The node's attribute as text (empty when missing). */
juce::String textAttribute (const juce::ValueTree& node, const juce::Identifier& name);
/** Sets the component's colour for the ID when the node has the attribute;
    an absent attribute leaves the colour unchanged. */
void applyColour (const juce::ValueTree& node, const juce::Identifier& name, juce::Component& component,
                  int colourId);
} // namespace LayoutValues
