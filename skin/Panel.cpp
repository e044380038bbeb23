/*
 * Builds a framed container from a layout node and owns the components the skin's factory makes
 * from its "controls" children. The panel's bounds are settled before any child is built, and the
 * destructor detaches the children before deleting them. addControllerListener walks the live
 * component tree rather than the owned list, so it also reaches controls nested inside other
 * components.
 */
#include "skin/Panel.h"

#include "skin/LayoutValues.h"
#include "skin/Skin.h"
#include "skin/controls/ControlAttributes.h"

Panel::Panel (const juce::ValueTree& node, Skin& skin) : FrameComponent (node)
{
    // Held to the limits every control's position and size have.
    const auto x = ControlAttributes::coordinate (node, "x");
    const auto y = ControlAttributes::coordinate (node, "y");

    if (node.hasProperty ("background"))
        background = skin.getImage (LayoutValues::textAttribute (node, "background"));

    auto w = ControlAttributes::coordinate (node, "w");
    auto h = ControlAttributes::coordinate (node, "h");
    // A loaded background overrides "w" and "h": a 300x150 image gives a 300x150 panel, with each
    // side capped at maxCoordinate. The fill is turned off because the image covers it.
    if (background.isValid())
    {
        w = juce::jmin (background.getWidth(), ControlAttributes::maxCoordinate);
        h = juce::jmin (background.getHeight(), ControlAttributes::maxCoordinate);
        setFillEnabled (false);
    }
    else
        setFillEnabled (true);
    // If either side is unusable, both sides are reset: w=0 and h=100 give a 200x200 panel.
    if (w <= 0 || h <= 0)
        w = h = defaultSide;
    setBounds (x, y, w, h);

    const auto controls = node.getChildWithName ("controls");
    for (const auto& child : controls)
        if (auto* component = skin.createComponent (child))
            if (! created.contains (component))
                addAndMakeVisible (created.add (component));
}

Panel::~Panel()
{
    // Children first out of the component tree, then deleted, last built first.
    removeAllChildren();
    while (! created.isEmpty())
        created.removeLast();
}

void Panel::paint (juce::Graphics& g)
{
    if (background.isValid())
        g.drawImage (background, getLocalBounds().toFloat());
    paintFrame (g);
}

namespace
{
void registerInSubtree (juce::Component& component, ParameterController::Listener* p, GUIController::Listener* gui)
{
    for (auto* child : component.getChildren())
    {
        if (auto* controller = dynamic_cast<ParameterController*> (child); controller != nullptr && p != nullptr)
            controller->addListener (p);
        if (auto* controller = dynamic_cast<GUIController*> (child); controller != nullptr && gui != nullptr)
            controller->addListener (gui);
        registerInSubtree (*child, p, gui);
    }
}
} // namespace

void Panel::addControllerListener (ParameterController::Listener* parameterListener,
                                   GUIController::Listener* guiListener)
{
    registerInSubtree (*this, parameterListener, guiListener);
}
