#pragma once

#include "parameters/FloatParameter.h"
#include "parameters/IndexRange.h"
#include "parameters/Parameter.h"
#include "parameters/ParameterGroup.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

class ParameterFormatter;
class PresetValues;

/** Owns the plug-in's complete parameter set.

    Builds the set from a definition document (loadDefinition), adds the common
    framework parameters in its constructor, finds parameters by index and by
    name in constant time, records named groups, remembers default normalised
    values and moves values between parameters and presets. A product derives
    from it to supply value texts and hooks.

    Membership (the list and the maps) is guarded by a read/write lock; values
    are atomics inside the parameters. */
class ParameterManager
{
public:
    /** Indexes of the framework parameters every product has. */
    enum CommonIndex : int
    {
        presetNameIndex = 100000,
        settingsIndex = 100001,
        aboutIndex = 100002,
        presetPreviousIndex = 100003,
        presetNextIndex = 100004,
        presetBrowseIndex = 100005,
        presetInitIndex = 100006,
        presetReloadIndex = 100007,
        presetSaveIndex = 100008,
        firstCommonIndex = 100000,
        endOfCommonIndexes = 100009
    };

    /** Keeps a pointer to the UTF-8 definition text (it must outlive the
        manager's loadDefinition call) and adds the common parameters. The
        definition is not read here. */
    ParameterManager (const char* definitionText, size_t definitionSizeInBytes);
    /** Deletes the parameters, last added first. */
    virtual ~ParameterManager();

    /** Display text for a parameter: its plain value text followed by its unit. */
    virtual juce::String formatValue (const Parameter& parameter) const;
    /** Applies a preset's (index, text) entries, in stored order, to the
        unlocked parameters whose index lies in the ranges (sorted by start). */
    virtual void loadValues (const PresetValues& preset, const IndexRanges& ranges);
    /** A locked parameter is skipped by loadValues, reset-to-default and the
        preset change detector. */
    virtual bool isParameterLocked (int index) const;
    /** Whether the editor offers the parameter's context menu (MIDI learn). */
    virtual bool isParameterMenuEnabled (const Parameter& parameter) const;
    /** Whether the parameter information panel shows a value line for it. */
    virtual bool isParameterValueShown (const Parameter& parameter) const;
    /** Factory for definition entries of type float without subtype. */
    virtual std::unique_ptr<FloatParameter> createFloatParameter (int index, const juce::String& name, float minimum,
                                                                  float maximum, float defaultValue);
    /** The formatter to attach to the parameter with this index, or null. */
    virtual ParameterFormatter* getFormatter (int index);
    /** Called once at the end of loadDefinition. */
    virtual void parametersLoaded();

    /** Reads the definition document. Malformed input yields only what could be
        read (see the reader); never throws. Run once, during initialisation. */
    void loadDefinition();

    /** Takes ownership. Returns false, and deletes the parameter, when another
        one has the same index or name; returns false and changes nothing when
        this very object is already in the set. */
    bool addParameter (Parameter* parameter);
    /** As above, for a parameter held by a unique_ptr (e.g. from Parameter::clone). */
    bool addParameter (std::unique_ptr<Parameter> parameter);

    /** The parameter with that index, or null. Hash lookup under the read lock. */
    Parameter* getParameter (int index) const;
    /** The parameter with that name, or null. Hash lookup under the read lock. */
    Parameter* getParameter (const juce::String& name) const;
    /** The index of the named parameter, or -1. */
    int getIndexOf (const juce::String& name) const;
    /** The name of the parameter with that index, or the empty text. */
    juce::String getNameOf (int index) const;
    /** Number of parameters in the set. */
    int getNumParameters() const;
    /** The parameter at a position in insertion order, or null when out of range. */
    Parameter* getParameterAt (int position) const;

    /** The parameter's plain value text, or the empty text for an unknown index. */
    juce::String getValueText (int index) const;
    /** The parameter's switch reading, or false for an unknown index. */
    bool getBoolValue (int index) const;
    /** Sets the parameter with notification; an unknown index does nothing. */
    void setBoolValue (int index, bool newValue);
    /** Sets the parameter from text with notification; an unknown index does nothing. */
    void setValueFromText (int index, const juce::String& text);

    /** Replaces the preset's entries with (index, value text) of every existing
        parameter in the ranges, sorted by index. */
    void fillPreset (PresetValues& preset, const IndexRanges& ranges) const;

    /** Listener registration on every parameter (message thread). */
    void addSyncListenerToAll (Parameter::Listener* listener);
    void removeSyncListenerFromAll (Parameter::Listener* listener);
    void addAsyncListenerToAll (Parameter::Listener* listener);
    void removeAsyncListenerFromAll (Parameter::Listener* listener);
    /** Adds the listener to every existing parameter whose index lies in the ranges. */
    void addListenerToRanges (const IndexRanges& ranges, Parameter::Listener* listener, bool synchronous);

    /** Remembers every parameter's current normalised value as its default. */
    void storeDefaults();
    /** The stored default normalised value; 0 for an index without one. */
    float getDefaultNormalisedValue (int index) const;

    /** The named groups, sorted by start. */
    const juce::Array<ParameterGroup>& getGroups() const noexcept { return groups; }
    /** The definition's application attribute. */
    const juce::String& getApplicationName() const noexcept { return applicationName; }

private:
    class DefinitionReader;

    void addCommonParameters();

    juce::OwnedArray<Parameter> parameters;
    juce::HashMap<int, Parameter*> indexMap;
    juce::HashMap<juce::String, Parameter*> nameMap;
    juce::HashMap<int, float> defaultMap;
    juce::Array<ParameterGroup> groups;
    juce::String applicationName;
    const char* definitionText;
    size_t definitionSize;
    mutable juce::ReadWriteLock lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterManager)
};
