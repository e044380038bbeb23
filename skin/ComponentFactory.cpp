#include "skin/ComponentFactory.h"

#include "skin/ComponentKinds.h"
#include "skin/Include.h"
#include "skin/Panel.h"
#include "skin/Skin.h"
#include "skin/ToolkitWidgets.h"
#include "skin/binding/GUIController.h"

namespace
{
// The controller-style kinds are built with their name and then read their
// element, as XML, through GUIController::initFromXml.
juce::Component* createController (const juce::ValueTree& node, Skin& skin)
{
    auto* component = createControllerKind (node.getType().toString(), node.getProperty ("name").toString());
    if (auto* controller = dynamic_cast<GUIController*> (component))
    {
        if (const auto element = node.createXml())
            controller->initFromXml (element.get(), &skin);
        if (auto* p = controller->getParameter())
            controller->updateFromParameter (p);
    }
    return component;
}
} // namespace

namespace ComponentFactory
{
juce::Component* create (const juce::ValueTree& node, Skin& skin)
{
    const auto type = node.getType().toString();

    // In table order; the first match decides. "RoomVisualizer" and
    // "ModulationMatrix" belong to other products and build nothing here.
    if (type == "Panel")
        return new Panel (node, skin);
    if (type == "Include")
        return new Include (node, skin);
    if (type != "CheckBox" && isSkinControlType (type))
        return createSkinControl (node, skin);
    if (isControllerKindType (type))
        return createController (node, skin);
    if (type == "CheckBox")
        return createSkinControl (node, skin);
    return ToolkitWidgets::create (node, skin);
}
} // namespace ComponentFactory
