#include "parameters/Parameter.h"

#include "parameters/ValueFormats.h"

Parameter::Parameter (int parameterIndex, const juce::String& parameterName)
    : name (parameterName), index (parameterIndex)
{
}

Parameter::~Parameter()
{
    cancelPendingUpdate();
}

juce::String Parameter::getText() const
{
    return ValueFormats::formatText (*this);
}

void Parameter::copyAttributesTo (Parameter& target) const
{
    target.unit = unit;
    target.formatter = formatter;
    target.automatable = automatable;
    target.meta = meta;
    target.affectLatency = affectLatency;
    target.format = format;
}

void Parameter::addSyncListener (Listener* listener)
{
    jassert (listener != nullptr);
    if (listener != nullptr)
        syncListeners.addIfNotAlreadyThere (listener);
}

void Parameter::removeSyncListener (Listener* listener)
{
    syncListeners.removeFirstMatchingValue (listener);
}

void Parameter::addAsyncListener (Listener* listener)
{
    jassert (listener != nullptr);
    if (listener != nullptr)
        asyncListeners.addIfNotAlreadyThere (listener);
}

void Parameter::removeAsyncListener (Listener* listener)
{
    asyncListeners.removeFirstMatchingValue (listener);
}

void Parameter::callListeners (juce::Array<Listener*>& listeners, Parameter& parameter, Event event)
{
    // Last added first. A listener may remove itself or others while being
    // called: afterwards the walk continues below the listener just called,
    // found again by identity, so that a removal further down the list
    // neither skips a listener nor calls one twice. If it removed itself, the
    // position is limited to the list's current size.
    for (int i = listeners.size(); --i >= 0;)
    {
        auto* listener = listeners.getUnchecked (i);
        switch (event)
        {
            case Event::changed:
                listener->parameterChanged (parameter);
                break;
            case Event::gestureStarted:
                listener->parameterGestureStarted (parameter);
                break;
            case Event::gestureEnded:
                listener->parameterGestureEnded (parameter);
                break;
        }

        if (i >= listeners.size() || listeners.getUnchecked (i) != listener)
        {
            const auto moved = listeners.indexOf (listener);
            i = moved >= 0 ? moved : juce::jmin (i, listeners.size());
        }
    }
}

void Parameter::notifyValueChanged()
{
    callListeners (syncListeners, *this, Event::changed);
    changePending.store (1);
    triggerFromAnyThread();
}

void Parameter::beginChangeGesture()
{
    if (gestureActive.exchange (1) != 0)
        return;

    callListeners (syncListeners, *this, Event::gestureStarted);
    gestureBeginPending.store (1);
    triggerFromAnyThread();
}

void Parameter::endChangeGesture()
{
    if (gestureActive.exchange (0) == 0)
        return;

    callListeners (syncListeners, *this, Event::gestureEnded);
    gestureEndPending.store (1);
    triggerFromAnyThread();
}

void Parameter::handleAsyncUpdate()
{
    // Any number of events since the last delivery give one call each, always
    // in the order changed, started, ended.
    if (changePending.exchange (0) != 0)
        callListeners (asyncListeners, *this, Event::changed);
    if (gestureBeginPending.exchange (0) != 0)
        callListeners (asyncListeners, *this, Event::gestureStarted);
    if (gestureEndPending.exchange (0) != 0)
        callListeners (asyncListeners, *this, Event::gestureEnded);
}
