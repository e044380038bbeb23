/*
 * Implements the binding between a control and its parameters. addParameter is reached directly or
 * through bindFromNode and bindFromParametersNode; it filters a candidate through
 * acceptsParameter, records it, calls the parameterAdded and updateFromParameter hooks, then
 * registers as an async listener, so later parameterChanged callbacks also end in
 * updateFromParameter. Writes and gestures go through target, which maps a null argument to the
 * first bound parameter and an unbound one to nothing. The destructor undoes each listener
 * registration that addParameter made.
 */
#include "skin/binding/ParameterController.h"

#include "parameters/ParameterManager.h"

ParameterController::~ParameterController()
{
    // Every entry of parameters was registered exactly once by addParameter, so removing exactly
    // these keeps registration and removal balanced.
    for (auto* p : parameters)
        p->removeAsyncListener (this);
}

void ParameterController::parameterChanged (Parameter& parameter)
{
    updateFromParameter (&parameter);
}

bool ParameterController::acceptsParameter (Parameter* parameter)
{
    juce::ignoreUnused (parameter);
    return true;
}

void ParameterController::updateFromParameter (Parameter* parameter)
{
    juce::ignoreUnused (parameter);
}

void ParameterController::parameterAdded (Parameter* parameter)
{
    juce::ignoreUnused (parameter);
}

void ParameterController::parameterRejected (Parameter* parameter)
{
    juce::ignoreUnused (parameter);
}

bool ParameterController::bindFromNode (const juce::ValueTree& node, ParameterManager* manager)
{
    // Without a manager or a "param" property nothing is looked up; whatever getParameter returns
    // is left to addParameter to accept or refuse.
    if (manager == nullptr || ! node.hasProperty ("param"))
        return false;
    return addParameter (manager->getParameter (node.getProperty ("param").toString()));
}

void ParameterController::bindFromParametersNode (const juce::ValueTree& node, ParameterManager* manager)
{
    if (manager == nullptr || ! node.hasType ("parameters"))
        return;
    // Children of other types are skipped, and each "param" child is bound on its own, so a
    // refusal (null, not accepted, duplicate) affects only that child.
    for (const auto& child : node)
        if (child.hasType ("param"))
            addParameter (manager->getParameter (child.getProperty ("name").toString()));
}

bool ParameterController::addParameter (Parameter* p)
{
    // Refusing duplicates means a parameter never gets two listener registrations, which the
    // destructor relies on.
    if (p == nullptr || ! acceptsParameter (p) || parameters.contains (p))
    {
        parameterRejected (p);
        return false;
    }
    parameters.add (p);
    parameterAdded (p);
    // The control shows the current value at once instead of waiting for the first asynchronous
    // change.
    updateFromParameter (p);
    p->addAsyncListener (this);
    return true;
}

Parameter* ParameterController::getParameter (int index) const
{
    // juce::Array's operator[] returns a null pointer for an index out of range, including any
    // index while nothing is bound.
    return parameters[index];
}

bool ParameterController::isBound (const Parameter* p) const
{
    // contains compares against the non-const element type, hence the cast; the parameter itself
    // is not modified.
    return p != nullptr && parameters.contains (const_cast<Parameter*> (p));
}

Parameter* ParameterController::target (Parameter* p) const
{
    // E.g. with {A, B} bound: target(nullptr) is A, target(B) is B, target(C) is null; with none
    // bound getFirst gives null, so every setter and gesture does nothing.
    if (p == nullptr)
        return parameters.getFirst();
    return parameters.contains (p) ? p : nullptr;
}

void ParameterController::setParameterValue (float value, Parameter* p)
{
    if (auto* t = target (p))
        t->setValue (value, true);
}

void ParameterController::setParameterNormalisedValue (float normalisedValue, Parameter* p)
{
    if (auto* t = target (p))
        t->setNormalisedValue (normalisedValue, true);
}

void ParameterController::setParameterIntValue (int value, Parameter* p)
{
    if (auto* t = target (p))
        t->setIntValue (value, true);
}

void ParameterController::setParameterBoolValue (bool value, Parameter* p)
{
    if (auto* t = target (p))
        t->setBoolValue (value, true);
}

void ParameterController::beginGesture (Parameter* p)
{
    if (auto* t = target (p))
        t->beginChangeGesture();
}

void ParameterController::endGesture (Parameter* p)
{
    if (auto* t = target (p))
        t->endChangeGesture();
}

void ParameterController::notifyListeners()
{
    // Backwards, so a listener may remove itself while being told.
    for (auto i = listeners.size(); --i >= 0;)
        if (auto* listener = listeners[i])
            listener->parameterControllerValueChanged (*this);
}

void ParameterController::addListener (Listener* listener)
{
    // Null listeners are never stored and each is kept once, so notifyListeners calls each
    // listener once per notification.
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void ParameterController::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}
