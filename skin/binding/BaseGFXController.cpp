/*
 * Reads a strip control's geometry and image from an XML element or a layout node and stores both.
 * applyGeometry is the shared path: it sets the state count, loads the strip, then stores the size
 * and position. Derived controls are told of changes through imageChanged, sizeChanged and
 * positionChanged. The XML path also runs GUIController's parameter binding. The node path reads
 * only geometry and strip.
 */
#include "skin/binding/BaseGFXController.h"

#include "skin/LayoutValues.h"
#include "skin/Skin.h"

BaseGFXController::~BaseGFXController() = default;

void BaseGFXController::initFromXml (const juce::XmlElement* element, Skin* skin)
{
    GUIController::initFromXml (element, skin);
    if (element == nullptr)
        return;

    const auto* gfx = element->getChildByName ("gfx");
    applyGeometry (LayoutValues::readInt (element->getStringAttribute ("x")),
                   LayoutValues::readInt (element->getStringAttribute ("y")),
                   LayoutValues::readInt (element->getStringAttribute ("w")),
                   LayoutValues::readInt (element->getStringAttribute ("h")),
                   gfx != nullptr ? gfx->getStringAttribute ("resource") : juce::String(),
                   gfx != nullptr && gfx->hasAttribute ("framesNum")
                       ? LayoutValues::readInt (gfx->getStringAttribute ("framesNum"))
                       : 1,
                   skin);
}

void BaseGFXController::initFromNode (const juce::ValueTree& node, Skin& skin)
{
    const auto gfx = node.getChildWithName ("gfx");
    const auto text = [] (const juce::ValueTree& n, const char* name) { return n.getProperty (name).toString(); };
    // On a node without a "gfx" child, gfx is an invalid tree whose properties read as empty, so
    // the resource is empty and no image loads.
    applyGeometry (LayoutValues::readInt (text (node, "x")), LayoutValues::readInt (text (node, "y")),
                   LayoutValues::readInt (text (node, "w")), LayoutValues::readInt (text (node, "h")),
                   text (gfx, "resource"),
                   gfx.hasProperty ("framesNum") ? LayoutValues::readInt (text (gfx, "framesNum")) : 1, &skin);
}

void BaseGFXController::applyGeometry (int newX, int newY, int newW, int newH, const juce::String& resource,
                                       int framesNum, Skin* skin)
{
    // framesNum of 0 or below still gives one state.
    stateCount = juce::jmax (1, framesNum);
    if (resource.isNotEmpty() && skin != nullptr)
        if (setImage (skin->getImage (resource), stateCount))
            imageChanged();

    // A loaded strip has already set the size from its frame size in imageChanged, so the layout's
    // "w" and "h" only count without an image.
    if (! hasImage())
        storeSize (newW, newH);

    if (newX != x || newY != y)
    {
        x = newX;
        y = newY;
        positionChanged();
    }
}

void BaseGFXController::imageChanged()
{
    if (! hasImage())
        return;
    // The strip's frame count replaces framesNum. A 2048-pixel tall, 32-wide strip cut into 64
    // frames gives 64 states and a size of 32 by 32.
    stateCount = getStrip().getNumFrames();
    storeSize (getStrip().getFrameWidth(), getStrip().getFrameHeight());
}

void BaseGFXController::storeSize (int newW, int newH)
{
    // Callers may store the same size again, and sizeChanged fires only on a real change.
    if (newW == width && newH == height)
        return;
    width = newW;
    height = newH;
    sizeChanged();
}
