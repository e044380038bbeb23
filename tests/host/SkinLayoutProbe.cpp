/*
 * Reads a skin's single layout XML and answers where a named component sits on the editor. The
 * constructor parses the file once. boundsOf searches the tree depth-first in document order, so
 * the first element with the name wins, and adds the position of each enclosing panel. When the
 * layout gives no width or height, the size comes from the element's image strip. getPanelBounds
 * reads only the size of the top-level Panel.
 */
#include "SkinLayoutProbe.h"

namespace mirelund::test
{
namespace
{
// A missing attribute reads as 0, so an element without w and h gives an empty rectangle, which
// boundsOf takes as a cue to measure the image instead.
juce::Rectangle<int> placementOf (const juce::XmlElement& element)
{
    return { element.getIntAttribute ("x"), element.getIntAttribute ("y"), element.getIntAttribute ("w"),
             element.getIntAttribute ("h") };
}

/** The element named `name` under `parent`, with the offset of the panels it sits in. */
const juce::XmlElement* findNamed (const juce::XmlElement& parent, const juce::String& name, juce::Point<int>& offset)
{
    for (auto* child : parent.getChildIterator())
    {
        if (child->getStringAttribute ("name") == name)
            return child;
        // Panels hold their components in <controls>, placed relative to the panel.
        auto inner = offset;
        // Only a child with an x attribute and a <controls> child shifts the offset. The offset
        // goes back to the caller only when the name is found below that child, so a branch that
        // fails leaves it untouched.
        if (child->hasAttribute ("x") && child->getChildByName ("controls") != nullptr)
            inner += placementOf (*child).getPosition();
        if (auto* found = findNamed (*child, name, inner))
        {
            offset = inner;
            return found;
        }
    }
    return nullptr;
}
} // namespace

SkinLayoutProbe::SkinLayoutProbe (const juce::File& skinSourceFolder) : folder (skinSourceFolder)
{
    const auto layouts = folder.findChildFiles (juce::File::findFiles, false, "*.t7rgui");
    // With no layout file or with several, nothing is parsed and isValid is false.
    if (layouts.size() == 1)
        layout = juce::XmlDocument::parse (layouts.getFirst());
    if (layout != nullptr && ! layout->hasTagName ("PluginEditor"))
        layout.reset();
}

juce::Rectangle<int> SkinLayoutProbe::getPanelBounds() const
{
    auto* panel = layout != nullptr ? layout->getChildByName ("Panel") : nullptr;
    // withZeroOrigin keeps the panel's width and height and drops its position.
    return panel != nullptr ? placementOf (*panel).withZeroOrigin() : juce::Rectangle<int>();
}

juce::Rectangle<int> SkinLayoutProbe::boundsOf (const juce::String& name) const
{
    if (layout == nullptr)
        return {};
    juce::Point<int> offset;
    auto* element = findNamed (*layout, name, offset);
    if (element == nullptr)
        return {};
    auto bounds = placementOf (*element);
    if (bounds.isEmpty())
        bounds.setSize (sizeFromImage (*element).getWidth(), sizeFromImage (*element).getHeight());
    // A control at (10, 20) inside one panel at (100, 50) comes out at (110, 70).
    return bounds + offset;
}

juce::Rectangle<int> SkinLayoutProbe::sizeFromImage (const juce::XmlElement& element) const
{
    auto resource = element.getStringAttribute ("img");
    if (resource.isEmpty())
        if (auto* gfx = element.getChildByName ("gfx"))
            resource = gfx->getStringAttribute ("resource");
    if (resource.isEmpty())
        return {};
    const auto image = juce::ImageFileFormat::loadFrom (folder.getChildFile (resource));
    if (! image.isValid())
        return {};
    // The frame count is the number between the last underscore and the first dot, so
    // "Knob_64.png" 3200 pixels tall gives frames 50 high. A name with no number there yields 0,
    // and jmax turns that into a single frame.
    const auto frames = juce::jmax (1, resource.fromLastOccurrenceOf ("_", false, false).upToFirstOccurrenceOf (".", false, false).getIntValue());
    return { image.getWidth(), image.getHeight() / frames };
}
} // namespace mirelund::test
