#pragma once

#include "parameters/Parameter.h"
#include "skin/binding/BlinkingComponent.h"

#include <juce_core/juce_core.h>

class Skin;

/** Binds a controller-style control ("MultiStateButton", "Display",
    "Rocker", ...) to one parameter, named through the "links" of its layout
    element, and reports drags, user changes and click events to listeners
    (the editor). Like every control it owns no value: it writes the
    parameter and is brought back by the parameter's asynchronous
    notification on the message thread. */
class GUIController : public Parameter::Listener, public BlinkingComponent
{
public:
    /** Told about drags, user changes and click events of a controller. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** A general notification; no control of this framework sends it. */
        virtual void guiControllerNotified (GUIController&) {}
        /** A drag on the control began. */
        virtual void guiControllerGestureStarted (GUIController&) {}
        /** The drag on the control ended. */
        virtual void guiControllerGestureEnded (GUIController&) {}
        /** The control wrote a user change into its parameter. */
        virtual void guiControllerValueChanged (GUIController&) {}
        /** The control fired one of its click events with this value. */
        virtual void guiControllerEvent (GUIController&, int value) { juce::ignoreUnused (value); }
    };

    GUIController() = default;
    /** Unregisters from the parameter. */
    ~GUIController() override;

    /** Calls updateFromParameter unless updates are suspended (message thread). */
    void parameterChanged (Parameter& parameter) override;
    void parameterGestureStarted (Parameter&) override {}
    void parameterGestureEnded (Parameter&) override {}
    /** The bound parameter, or null. */
    virtual Parameter* getParameter() const { return parameter; }
    /** Maps one of the control's event names to a value; nothing by default. */
    virtual void setEventValue (const juce::String& eventName, int value);
    /** Mirrors the parameter's value into the control without writing back. Nothing by default. */
    virtual void updateFromParameter (Parameter* p);
    /** Reads "paramReset" and binds the last "links/link" with as="connectedTo"
        whose "param" the skin's parameter manager knows. */
    virtual void initFromXml (const juce::XmlElement* element, Skin* skin);

    /** Binds p instead of the current parameter (null unbinds) and mirrors its value. */
    void setParameter (Parameter* p);

    /** Adds a listener once; it is not owned. */
    void addListener (Listener* listener);
    /** Removes a listener; absent ones are ignored. */
    void removeListener (Listener* listener);
    /** guiControllerValueChanged on every listener, the most recently added first. */
    void notifyListeners();
    /** guiControllerGestureStarted on every listener, the most recently added first. */
    void notifyGestureStarted();
    /** guiControllerGestureEnded on every listener, the most recently added first. */
    void notifyGestureEnded();
    /** guiControllerEvent with the value on every listener, the most recently added first. */
    void notifyEvent (int value);

    /** While set, parameter changes do not reach updateFromParameter (the
        control is being dragged and shows its own value). */
    void setUpdateSuspended (bool shouldSuspend) noexcept { updateSuspended = shouldSuspend; }
    bool isUpdateSuspended() const noexcept { return updateSuspended; }
    /** Whether the editor's reset-to-default gesture acts on this control. */
    bool isResetEnabled() const noexcept { return resetEnabled; }
    void setResetEnabled (bool shouldReset) noexcept { resetEnabled = shouldReset; }

private:
    template <typename Call>
    void callListeners (Call&& call);

    Parameter* parameter = nullptr;
    juce::Array<Listener*> listeners;
    bool resetEnabled = true;
    bool updateSuspended = false;

    JUCE_DECLARE_NON_COPYABLE (GUIController)
};
