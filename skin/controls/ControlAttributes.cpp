/*
 * Reads control attributes from layout nodes: each reader returns the given fallback when the
 * attribute is absent and otherwise passes the text to LayoutValues for parsing. coordinate clamps
 * what integer reads, both justification overloads share one keyword parser, and
 * applyNameAndPosition combines text and coordinate for the header every control reads.
 */
#include "skin/controls/ControlAttributes.h"

#include "skin/LayoutValues.h"

namespace ControlAttributes
{
juce::String text(const juce::ValueTree& node, const juce::Identifier& name, const juce::String& fallback)
{
    // Presence, not content, decides: an empty attribute yields empty text, not the fallback.
    return node.hasProperty(name) ? node[name].toString() : fallback;
}

int integer(const juce::ValueTree& node, const juce::Identifier& name, int fallback)
{
    return node.hasProperty(name) ? LayoutValues::intAttribute(node, name) : fallback;
}

int coordinate(const juce::ValueTree& node, const juce::Identifier& name, int fallback)
{
    // The fallback is clamped too; e.g. a value of 100000 becomes 16384 and -99999 becomes -16384.
    return juce::jlimit(-maxCoordinate, maxCoordinate, integer(node, name, fallback));
}

bool boolean(const juce::ValueTree& node, const juce::Identifier& name, bool fallback)
{
    return node.hasProperty(name) ? LayoutValues::boolAttribute(node, name) : fallback;
}

bool colour(const juce::ValueTree& node, const juce::Identifier& name, juce::Colour& result)
{
    if (!node.hasProperty(name))
        return false;
    // result is written only when the attribute is present, so a caller can pre-load a default.
    result = LayoutValues::readColour(node[name].toString());
    return true;
}

void applyColour(juce::Component& component, const juce::ValueTree& node, const juce::Identifier& name, int colourId)
{
    LayoutValues::applyColour(node, name, component, colourId);
}

juce::Justification justification(const juce::String& keyword)
{
    return juce::Justification(LayoutValues::readJustification(keyword));
}

juce::Justification justification(const juce::ValueTree& node, const juce::Identifier& name,
                                  juce::Justification fallback)
{
    return node.hasProperty(name) ? justification(node[name].toString()) : fallback;
}

void applyNameAndPosition(juce::Component& component, const juce::ValueTree& node)
{
    component.setName(text(node, "name"));
    // A missing "x" or "y" places the control at 0 on that axis.
    component.setTopLeftPosition(coordinate(node, "x"), coordinate(node, "y"));
}
} // namespace ControlAttributes
