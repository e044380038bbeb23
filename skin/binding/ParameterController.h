#pragma once

#include "parameters/Parameter.h"

#include <juce_data_structures/juce_data_structures.h>

class ParameterManager;

/** Binds an image control or display to the parameters its layout node names.

    Controls never own values: a user change is written into the parameter
    (inside a begin/end gesture for drags, so hosts record automation), and
    the parameter's asynchronous notification brings the value back into the
    control on the message thread through updateFromParameter. Changes made by
    the host or the audio side therefore never touch a control directly.

    All of it runs on the message thread. The parameters must outlive the
    controller (the plug-in deletes the editor before its parameters). */
class ParameterController : public Parameter::Listener
{
public:
    /** Told after the control wrote a user change into its parameter. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The control wrote a user change into its parameter. */
        virtual void parameterControllerValueChanged (ParameterController& controller) = 0;
    };

    ParameterController() = default;
    /** Unregisters from every bound parameter. */
    ~ParameterController() override;

    /** Calls updateFromParameter (message thread, asynchronous delivery). */
    void parameterChanged (Parameter& parameter) override;
    void parameterGestureStarted (Parameter&) override {}
    void parameterGestureEnded (Parameter&) override {}
    /** Whether the control can show this parameter's kind; all by default. */
    virtual bool acceptsParameter (Parameter* parameter);
    /** Mirrors the parameter's value into the control without writing back. Nothing by default. */
    virtual void updateFromParameter (Parameter* parameter);
    /** A parameter was bound; controls adapt their range here. Nothing by default. */
    virtual void parameterAdded (Parameter* parameter);
    /** A parameter was refused (null, not accepted or already bound). Nothing by default. */
    virtual void parameterRejected (Parameter* parameter);

    /** Binds the parameter named in the node's "param" attribute; returns whether one was bound. */
    bool bindFromNode (const juce::ValueTree& node, ParameterManager* manager);
    /** For a node of type "parameters": binds each "param" child's "name", in order. */
    void bindFromParametersNode (const juce::ValueTree& node, ParameterManager* manager);

    /** Binds p (see the class comment); false when null, refused or already bound. */
    bool addParameter (Parameter* p);
    /** The bound parameter at a position (0 is the primary), or null. */
    Parameter* getParameter (int index = 0) const;
    /** Number of bound parameters. */
    int getNumParameters() const noexcept { return parameters.size(); }
    /** True when p is bound. */
    bool isBound (const Parameter* p) const;

    /** Writes a real value with notification into p (null = the primary); an unbound p is ignored. */
    void setParameterValue (float value, Parameter* p = nullptr);
    /** Writes a normalised value with notification (null = the primary); an unbound p is ignored. */
    void setParameterNormalisedValue (float normalisedValue, Parameter* p = nullptr);
    /** Writes an integer with notification (null = the primary); an unbound p is ignored. */
    void setParameterIntValue (int value, Parameter* p = nullptr);
    /** Writes a switch with notification (null = the primary); an unbound p is ignored. */
    void setParameterBoolValue (bool value, Parameter* p = nullptr);

    /** Starts a change gesture on p or the primary (a drag began). */
    void beginGesture (Parameter* p = nullptr);
    /** Ends the change gesture on p or the primary (the drag ended). */
    void endGesture (Parameter* p = nullptr);

    /** Tells every listener, the most recently added first, that the user changed a value. */
    void notifyListeners();
    /** Adds a listener once; it is not owned. */
    void addListener (Listener* listener);
    /** Removes a listener; absent ones are ignored. */
    void removeListener (Listener* listener);

    /** Whether the editor's reset-to-default gesture acts on this control. */
    bool isResetEnabled() const noexcept { return resetEnabled; }
    void setResetEnabled (bool shouldReset) noexcept { resetEnabled = shouldReset; }

private:
    /** The bound parameter p stands for (null = the primary), or null when p is not bound. */
    Parameter* target (Parameter* p) const;

    bool resetEnabled = true;
    juce::Array<Parameter*> parameters;
    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE (ParameterController)
};
