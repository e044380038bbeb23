#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include "parameters/RealtimeAsyncUpdater.h"

#include <atomic>
#include <memory>

class ParameterFormatter;

/** A value the user, the host or a preset can change.

    Each kind holds its value in its own form as single 32-bit atomics, so the
    audio thread, host threads and the message thread may read and set values
    concurrently. A change notifies the synchronous listeners on the changing
    thread and then, once per message-loop cycle, the asynchronous listeners
    on the message thread. */
class Parameter : public RealtimeAsyncUpdater
{
public:
    /** Receives value changes and gesture begin/end of a parameter. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The value changed. Synchronous listeners: on the changing thread, keep it short. */
        virtual void parameterChanged (Parameter& parameter) = 0;
        /** A user gesture (e.g. a knob drag) began. */
        virtual void parameterGestureStarted (Parameter& parameter) { juce::ignoreUnused (parameter); }
        /** The user gesture ended. */
        virtual void parameterGestureEnded (Parameter& parameter) { juce::ignoreUnused (parameter); }
    };

    /** Starts with empty unit, no formatter, all flags false and format 0. */
    Parameter (int index, const juce::String& name);
    ~Parameter() override;

    /** Delivers pending changes and gestures to the asynchronous listeners (message thread). */
    void handleAsyncUpdate() override;

    /** A new parameter of the same class with the same unit, formatter, flags,
        format, range, items and value, but the given index and name. Listeners
        are not copied. Hand the result to the parameter manager. */
    virtual std::unique_ptr<Parameter> clone (int newIndex, const juce::String& newName) const = 0;

    /** The real value (the kind's natural number). One atomic load. */
    virtual float getValue() const = 0;
    /** The value mapped into [0, 1], as hosts and most controls see it. */
    virtual float getNormalisedValue() const = 0;
    /** The value as an integer (floats are truncated toward zero). */
    virtual int getIntValue() const = 0;
    /** The value read as a switch. */
    virtual bool getBoolValue() const = 0;
    /** The plain value text (no unit, no format) stored in presets and the state. Allocates. */
    virtual juce::String getValueText() const = 0;
    /** The value as a var: double for floats, int for integers, bool for switches, text for strings. */
    virtual juce::var getValueAsVar() const = 0;

    /** Sets the real value; it is clamped into the range. Notifies only on change. */
    virtual void setValue (float newValue, bool notify) = 0;
    /** Sets the value from [0, 1]; out-of-range input is clamped. Notifies only on change. */
    virtual void setNormalisedValue (float newNormalisedValue, bool notify) = 0;
    /** Sets the value from an integer. Notifies only on change. */
    virtual void setIntValue (int newValue, bool notify) = 0;
    /** Sets a switch, or a numeric kind to its maximum (true) or minimum (false). */
    virtual void setBoolValue (bool newValue, bool notify) = 0;
    /** The inverse of getValueText; used when presets and the state are loaded. Allocates. */
    virtual void setValueFromText (const juce::String& text, bool notify) = 0;
    /** Takes another parameter's value in this kind's natural form. */
    virtual void setValueFrom (const Parameter& other, bool notify) = 0;

    /** The formatted display text: format code, formatter or plain text + unit. Allocates. */
    juce::String getText() const;

    const juce::String& getName() const noexcept { return name; }
    const juce::String& getUnit() const noexcept { return unit; }
    int getIndex() const noexcept { return index; }
    /** Only automatable parameters are exposed to the host. */
    bool isAutomatable() const noexcept { return automatable; }
    /** Reported to the host as a meta parameter. */
    bool isMetaParameter() const noexcept { return meta; }
    /** A change makes the plug-in recompute its latency. */
    bool affectsLatency() const noexcept { return affectLatency; }
    /** The value format code; 0 means none (the formatter or the plain text is used). */
    int getFormat() const noexcept { return format; }
    ParameterFormatter* getFormatter() const noexcept { return formatter; }

    /** The configuration setters below are for the definition reader: call them
        before the parameter is shared between threads. */
    void setFormatter (ParameterFormatter* newFormatter) noexcept { formatter = newFormatter; }
    void setUnit (const juce::String& newUnit) { unit = newUnit; }
    void setAutomatable (bool shouldBeAutomatable) noexcept { automatable = shouldBeAutomatable; }
    void setMetaParameter (bool shouldBeMeta) noexcept { meta = shouldBeMeta; }
    void setAffectsLatency (bool shouldAffectLatency) noexcept { affectLatency = shouldAffectLatency; }
    void setFormat (int newFormat) noexcept { format = newFormat; }

    /** Listener registration: message thread only, no duplicates, absent ones ignored.
        The lists do not own their listeners; remove a listener before deleting it. */
    void addSyncListener (Listener* listener);
    void removeSyncListener (Listener* listener);
    void addAsyncListener (Listener* listener);
    void removeAsyncListener (Listener* listener);

    /** Marks the start of a user gesture; a second call before the end is ignored. */
    void beginChangeGesture();
    /** Marks the end of a user gesture; ignored when none is active. */
    void endChangeGesture();
    /** True between beginChangeGesture and endChangeGesture. */
    bool isGestureActive() const noexcept { return gestureActive.load() != 0; }

    /** Calls the synchronous listeners on this thread, then schedules one
        asynchronous delivery. The setters call it after an actual change. */
    void notifyValueChanged();

protected:
    /** Copies unit, formatter, flags and format into a clone. */
    void copyAttributesTo (Parameter& target) const;

private:
    enum class Event
    {
        changed,
        gestureStarted,
        gestureEnded
    };
    static void callListeners (juce::Array<Listener*>& listeners, Parameter& parameter, Event event);

    juce::String name;
    juce::String unit;
    ParameterFormatter* formatter = nullptr;
    int index = -1;
    bool automatable = false;
    bool meta = false;
    bool affectLatency = false;
    int format = 0;

    juce::Array<Listener*> syncListeners;
    juce::Array<Listener*> asyncListeners;

    std::atomic<int> gestureActive { 0 };
    std::atomic<int> changePending { 0 };
    std::atomic<int> gestureBeginPending { 0 };
    std::atomic<int> gestureEndPending { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Parameter)
};
