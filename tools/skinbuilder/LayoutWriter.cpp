/*
 * Turns the panel description into the layout XML document of one skin. createLayout writes the
 * root with a stable id and the main panel. It then walks controls() in order, building each
 * element with createControl and hanging it under the controls child of its parent panel.
 * createControl picks the tag, writes the bounds and parameter, and adds attributes by element
 * kind. Colours come from the palette and sizes from the geometry, so each theme and width yields
 * its own document.
 */
#include "tools/skinbuilder/LayoutWriter.h"
#include "tools/skinbuilder/SkinFonts.h"

#include "skin/SkinFormat.h"

#include <juce_cryptography/juce_cryptography.h>

using namespace PanelDescription;

namespace LayoutWriter
{
namespace
{
const char* elementTag(Element element)
{
    // The presetName case leaves the switch and reaches the final return, so every enum value maps
    // to a tag.
    switch (element)
    {
    case Element::panel:
        return "Panel";
    case Element::knob:
        return "ImgKnob";
    case Element::switchControl:
        return "ImgSwitch";
    case Element::button:
        return "ImgButton";
    case Element::anim:
        return "ImgAnim";
    case Element::multiState:
        return "MultiStateButton";
    case Element::textDisplay:
        return "TextDisplay";
    case Element::presetName:
        break;
    }
    return "PresetNameDisplay";
}

void setBounds(juce::XmlElement& e, juce::Rectangle<int> r, bool withSize)
{
    e.setAttribute("x", r.getX());
    e.setAttribute("y", r.getY());
    if (withSize)
    {
        e.setAttribute("w", r.getWidth());
        e.setAttribute("h", r.getHeight());
    }
}

void writeDisplay(juce::XmlElement& e, const Control& c, const SkinPalette& palette, const SkinGeometry& geometry)
{
    const auto presetName = c.element == Element::presetName;
    e.setAttribute("justification", c.justification);
    // The placeholder attribute is written only when the control has one.
    if (c.placeholder.isNotEmpty())
        e.setAttribute("placeholder", c.placeholder);
    // Readouts get the readout colours, and every other display gets the pill colours.
    e.setAttribute("txtCol", colourText(c.readout ? palette.readoutText : palette.pillText));
    e.setAttribute("bkgCol", colourText(c.readout ? palette.readoutBackground : palette.pillBackground));
    auto* font = e.createNewChildElement("font");
    font->setAttribute("name", SkinFonts::bookResourceName);
    // The preset name uses a 16-unit font and other displays use the shared display text height.
    // Both are scaled by the geometry and rounded to whole pixels.
    font->setAttribute("height", juce::roundToInt(geometry.length(presetName ? 16.0f : displayTextHeight)));
}

std::unique_ptr<juce::XmlElement> createControl(const Control& c, const SkinPalette& palette,
                                                const SkinGeometry& geometry)
{
    auto e = std::make_unique<juce::XmlElement>(elementTag(c.element));
    e->setAttribute("name", c.name);
    // This is null for controls described without a strip, such as panels and displays.
    const auto* strip = findStrip(c.strip);
    const auto bounds = geometry.boundsInParent(c);
    // Only controls without a strip, plus multi-state buttons, get a width and height. Other image
    // controls get a position only.
    setBounds(*e, bounds, strip == nullptr || c.element == Element::multiState);
    if (c.param.isNotEmpty())
        e->setAttribute("param", c.param);

    switch (c.element)
    {
    case Element::panel:
        e->setAttribute("background", subPanelImageName(c.name));
        e->createNewChildElement("controls");
        break;
    case Element::multiState:
        e->setAttribute("style", "2D");
        e->setAttribute("states", strip->frames);
        e->createNewChildElement("gfx")->setAttribute("resource", stripFileName(*strip));
        // The frame count is written twice: once as the number of states and once as the gfx
        // child's frame count.
        e->getChildByName("gfx")->setAttribute("framesNum", strip->frames);
        break;
    case Element::textDisplay:
    case Element::presetName:
        writeDisplay(*e, c, palette, geometry);
        break;
    case Element::knob:
    case Element::switchControl:
    case Element::button:
    case Element::anim:
        e->setAttribute("img", stripFileName(*strip));
        break;
    }

    // Segment switches are horizontal and cannot be dragged, while every other switch is rotary.
    if (c.element == Element::switchControl && strip->art == Art::segments)
    {
        // One thumb per segment: the track runs from the first segment's
        // centre to the last one's, so a click selects the segment under it.
        e->setAttribute("style", "Horizontal");
        // Integer division of the frame width by the item count. A 240-wide Sync frame with four
        // items gives a 60-pixel thumb, and Length with six items gives 40.
        e->setAttribute("thumb", geometry.frameSize(*strip).getWidth() / strip->items.size());
        e->setAttribute("noDrag", "true");
    }
    else if (c.element == Element::switchControl)
        e->setAttribute("style", "Rotary");
    // Toggle and segmented flags are written only for buttons, and only when set.
    if (c.element == Element::button && c.toggle)
        e->setAttribute("toggle", "true");
    if (c.element == Element::button && c.segmented)
        e->setAttribute("segmented", "true");
    return e;
}
} // namespace

juce::String colourText(juce::Colour colour)
{
    // toDisplayString(true) includes the alpha byte, so an opaque colour is written as FF followed
    // by its six RGB digits, in upper case.
    return colour.toDisplayString(true).toUpperCase();
}

juce::String subPanelImageName(const juce::String& panelName)
{
    return panelName + ".png";
}

std::unique_ptr<juce::XmlElement> createLayout(const SkinPalette& palette, const SkinGeometry& geometry)
{
    auto root = std::make_unique<juce::XmlElement>(SkinFormat::layoutRootTag);
    root->setAttribute("application", "Mirelund");
    root->setAttribute("gui_ver", "0x" + juce::String::toHexString(SkinFormat::currentGuiVersion()));
    // A stable identity per theme and size, so rebuilding gives the same package.
    const juce::MD5 digest(("Mirelund skin " + palette.themeName + " " + juce::String(geometry.getWidth())).toUTF8());
    // The 16-byte MD5 of the theme name and width becomes the UUID, so the id changes only when
    // the theme or the width does.
    root->setAttribute("id", juce::Uuid(digest.getChecksumDataArray()).toDashedString());

    auto* main = root->createNewChildElement("Panel");
    main->setAttribute("name", mainPanelName);
    setBounds(*main, geometry.panelBounds(), true);
    main->setAttribute("background", backgroundFileName);
    auto* mainControls = main->createNewChildElement("controls");

    // Maps a parent name to the controls element that receives that parent's children. The empty
    // name stands for the main panel.
    std::map<juce::String, juce::XmlElement*> panels{{juce::String(), mainControls}};
    // The description lists the controls in reading order (sections in
    // signal order, left to right, L/M before its link and R/S): Tab follows it.
    int focusOrder = 0;
    for (const auto& c : controls())
    {
        // operator[] inserts a null entry for an unknown parent name, which the assertion catches.
        // For this lookup to work, a sub-panel has to appear before its children in the
        // description.
        auto* parent = panels[c.parent];
        jassert(parent != nullptr);
        // The element is released here because addChildElement takes ownership of it.
        auto* element = createControl(c, palette, geometry).release();
        // Pre-increment makes the first control's focus order 1, and later controls follow in
        // description order.
        element->setAttribute("focusOrder", ++focusOrder);
        parent->addChildElement(element);
        if (c.element == Element::panel)
            panels[c.name] = element->getChildByName("controls");
    }
    return root;
}
} // namespace LayoutWriter
