/*
 * Keeps a controller bound to at most one parameter. setParameter moves the async listener
 * registration and mirrors the value at once, parameterChanged passes later values to
 * updateFromParameter, and the destructor unregisters. Listener calls all go through
 * callListeners.
 */
#include "skin/binding/GUIController.h"

#include "parameters/ParameterManager.h"
#include "skin/LayoutValues.h"
#include "skin/Skin.h"

GUIController::~GUIController()
{
    if (parameter != nullptr)
        parameter->removeAsyncListener (this);
}

void GUIController::parameterChanged (Parameter& p)
{
    if (! updateSuspended)
        updateFromParameter (&p);
}

void GUIController::setEventValue (const juce::String& eventName, int value)
{
    juce::ignoreUnused (eventName, value);
}

void GUIController::updateFromParameter (Parameter* p)
{
    juce::ignoreUnused (p);
}

void GUIController::initFromXml (const juce::XmlElement* element, Skin* skin)
{
    if (element == nullptr)
        return;
    // A missing "paramReset" leaves reset enabled; only a present value that reads false disables
    // it.
    resetEnabled = ! element->hasAttribute ("paramReset")
                   || LayoutValues::readBool (element->getStringAttribute ("paramReset"));

    auto* manager = skin != nullptr ? skin->getParameterManager() : nullptr;
    if (manager == nullptr)
        return;
    // Each matching link rebinds, so when several name known parameters, the last one stays bound.
    if (auto* links = element->getChildByName ("links"))
        for (auto* link : links->getChildWithTagNameIterator ("link"))
            if (link->getStringAttribute ("as") == "connectedTo")
                if (auto* p = manager->getParameter (link->getStringAttribute ("param")))
                    setParameter (p);
}

void GUIController::setParameter (Parameter* p)
{
    // Rebinding the same parameter would register the listener twice, so it returns early.
    if (p == parameter)
        return;
    if (parameter != nullptr)
        parameter->removeAsyncListener (this);
    parameter = p;
    if (parameter != nullptr)
    {
        parameter->addAsyncListener (this);
        // The control shows the parameter's value right away instead of waiting for its next
        // change.
        updateFromParameter (parameter);
    }
}

void GUIController::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void GUIController::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

template <typename Call>
void GUIController::callListeners (Call&& call)
{
    // Backwards, so a listener may remove itself while being told.
    for (auto i = listeners.size(); --i >= 0;)
        if (auto* listener = listeners[i])
            call (*listener);
}

void GUIController::notifyListeners()
{
    callListeners ([this] (Listener& l) { l.guiControllerValueChanged (*this); });
}

void GUIController::notifyGestureStarted()
{
    callListeners ([this] (Listener& l) { l.guiControllerGestureStarted (*this); });
}

void GUIController::notifyGestureEnded()
{
    callListeners ([this] (Listener& l) { l.guiControllerGestureEnded (*this); });
}

void GUIController::notifyEvent (int value)
{
    callListeners ([this, value] (Listener& l) { l.guiControllerEvent (*this, value); });
}
