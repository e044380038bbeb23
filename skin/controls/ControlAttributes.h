#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** The layout value syntax (LayoutValues) with the defaults the controls
    need when an attribute is absent. Layout text is untrusted: positions and
    sizes are limited so that a hostile value cannot ask for a gigantic
    component. */
namespace ControlAttributes
{
/** Largest coordinate or size a layout may give a control, in pixels. */
inline constexpr int maxCoordinate = 16384;

/** The attribute's text, or the fallback when absent. */
juce::String text(const juce::ValueTree& node, const juce::Identifier& name, const juce::String& fallback = {});
/** The leading decimal integer; the fallback when absent. */
int integer(const juce::ValueTree& node, const juce::Identifier& name, int fallback = 0);
/** An integer limited to [-maxCoordinate, maxCoordinate] (positions and sizes). */
int coordinate(const juce::ValueTree& node, const juce::Identifier& name, int fallback = 0);
/** True for "true" in any case or a non-zero integer; the fallback when absent. */
bool boolean(const juce::ValueTree& node, const juce::Identifier& name, bool fallback = false);
/** Hexadecimal ARGB, non-hex characters skipped; false (colour untouched) when absent. */
bool colour(const juce::ValueTree& node, const juce::Identifier& name, juce::Colour& result);
/** Sets the component's colour ID from the attribute when present. */
void applyColour(juce::Component& component, const juce::ValueTree& node, const juce::Identifier& name, int colourId);
/** A justification keyword; empty or unknown text gives topLeft. */
juce::Justification justification(const juce::String& keyword);
/** The attribute read as a justification keyword, or the fallback when absent. */
juce::Justification justification(const juce::ValueTree& node, const juce::Identifier& name,
                                  juce::Justification fallback);

/** Name, "x" and "y" of a control. */
void applyNameAndPosition(juce::Component& component, const juce::ValueTree& node);
} // namespace ControlAttributes
