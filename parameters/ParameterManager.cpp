/*
 * Owns the plug-in's parameters and finds them by index, by name or by position in the order they
 * were added. One read-write lock guards the parameter list together with the index, name and
 * default maps; lookups take it for reading, while additions, destruction and storeDefaults take
 * it for writing. The constructor adds the common preset-name, settings, about and preset-button
 * parameters before any definition is read. Presets are filled and loaded through index ranges,
 * and storeDefaults captures defaults as normalised values.
 */
#include "parameters/ParameterManager.h"

#include "parameters/BoolParameter.h"
#include "parameters/PresetValues.h"
#include "parameters/StringParameter.h"

namespace
{
// The maps start small and are resized at once to 10000 buckets, so that host
// lookups by index stay constant-time even for large parameter sets; juce's
// HashMap doubles its table when it holds 1.5 entries per bucket.
constexpr int initialBuckets = 101;
constexpr int workingBuckets = 10000;
} // namespace

ParameterManager::ParameterManager (const char* text, size_t sizeInBytes)
    : indexMap (initialBuckets), nameMap (initialBuckets), defaultMap (initialBuckets), definitionText (text),
      definitionSize (sizeInBytes)
{
    indexMap.remapTable (workingBuckets);
    nameMap.remapTable (workingBuckets);
    defaultMap.remapTable (workingBuckets);
    // The common parameters go in first, so a definition entry reusing one of their indexes or
    // names is rejected by addParameter.
    addCommonParameters();
}

ParameterManager::~ParameterManager()
{
    // Taken for writing so that no lookup runs while the maps are emptied and the parameters
    // deleted.
    const juce::ScopedWriteLock writeLock (lock);
    indexMap.clear();
    nameMap.clear();
    // Last added first: clones and late additions go before what they came from.
    while (! parameters.isEmpty())
        parameters.removeLast (1, true);
}

void ParameterManager::addCommonParameters()
{
    addParameter (new StringParameter (presetNameIndex, "Preset Name", "---"));
    // Each button-like entry is a switch starting at false; only the preset name holds text.
    addParameter (new BoolParameter (settingsIndex, "Settings", "false"));
    addParameter (new BoolParameter (aboutIndex, "About", "false"));
    addParameter (new BoolParameter (presetPreviousIndex, "Preset Previous", "false"));
    addParameter (new BoolParameter (presetNextIndex, "Preset Next", "false"));
    addParameter (new BoolParameter (presetBrowseIndex, "Preset Browse", "false"));
    addParameter (new BoolParameter (presetInitIndex, "Preset Init", "false"));
    addParameter (new BoolParameter (presetReloadIndex, "Preset Reload", "false"));
    addParameter (new BoolParameter (presetSaveIndex, "Preset Save", "false"));
    // This group is in place before the definition's groups, so the stable sort keeps it first
    // among groups with the same start.
    groups.add ({ "Common parameters", firstCommonIndex, endOfCommonIndexes });
}

//==============================================================================
juce::String ParameterManager::formatValue (const Parameter& parameter) const
{
    // No separator is put in: a value text "12" with unit "ms" gives "12ms".
    return parameter.getValueText() + parameter.getUnit();
}

void ParameterManager::loadValues (const PresetValues& preset, const IndexRanges& ranges)
{
    for (int entry = 0; entry < preset.getNumValues(); ++entry)
    {
        const auto index = preset.getValueIndex (entry);
        // Entries outside the ranges or on locked indexes are skipped; each accepted one notifies
        // listeners, and indexes with no parameter are ignored by setValueFromText.
        if (indexRangesContain (ranges, index) && ! isParameterLocked (index))
            setValueFromText (index, preset.getValueText (entry));
    }
}

bool ParameterManager::isParameterLocked (int) const
{
    // No index is locked by default.
    return false;
}

bool ParameterManager::isParameterMenuEnabled (const Parameter& parameter) const
{
    // Every parameter except preset save has a menu.
    return parameter.getIndex() != presetSaveIndex;
}

bool ParameterManager::isParameterValueShown (const Parameter& parameter) const
{
    const auto index = parameter.getIndex();
    // The values of the preset previous, next and save switches are hidden; every other value is
    // shown.
    return index != presetPreviousIndex && index != presetNextIndex && index != presetSaveIndex;
}

std::unique_ptr<FloatParameter> ParameterManager::createFloatParameter (int index, const juce::String& name,
                                                                        float minimum, float maximum,
                                                                        float defaultValue)
{
    return std::make_unique<FloatParameter> (index, name, minimum, maximum, defaultValue);
}

ParameterFormatter* ParameterManager::getFormatter (int)
{
    return nullptr;
}

void ParameterManager::parametersLoaded()
{
}

//==============================================================================
bool ParameterManager::addParameter (Parameter* parameter)
{
    // Every non-null pointer is handed over: it is either already in the list, deleted on a clash,
    // or added and owned from here on.
    if (parameter == nullptr)
        return false;

    const juce::ScopedWriteLock writeLock (lock);
    if (parameters.contains (parameter))
        return false;

    // Index and name must both be unique; a clash on either one deletes the newcomer and leaves
    // the existing parameter in place.
    if (indexMap.contains (parameter->getIndex()) || nameMap.contains (parameter->getName()))
    {
        delete parameter;
        return false;
    }

    parameters.add (parameter);
    indexMap.set (parameter->getIndex(), parameter);
    nameMap.set (parameter->getName(), parameter);
    return true;
}

bool ParameterManager::addParameter (std::unique_ptr<Parameter> parameter)
{
    return addParameter (parameter.release());
}

Parameter* ParameterManager::getParameter (int index) const
{
    const juce::ScopedReadLock readLock (lock);
    // An index with no parameter yields null.
    return indexMap[index];
}

Parameter* ParameterManager::getParameter (const juce::String& name) const
{
    const juce::ScopedReadLock readLock (lock);
    return nameMap[name];
}

int ParameterManager::getIndexOf (const juce::String& name) const
{
    const auto* parameter = getParameter (name);
    // An unknown name gives -1.
    return parameter != nullptr ? parameter->getIndex() : -1;
}

juce::String ParameterManager::getNameOf (int index) const
{
    const auto* parameter = getParameter (index);
    return parameter != nullptr ? parameter->getName() : juce::String();
}

int ParameterManager::getNumParameters() const
{
    const juce::ScopedReadLock readLock (lock);
    return parameters.size();
}

Parameter* ParameterManager::getParameterAt (int position) const
{
    const juce::ScopedReadLock readLock (lock);
    // Positions follow the order of addition; a position out of range yields null.
    return parameters[position];
}

juce::String ParameterManager::getValueText (int index) const
{
    const auto* parameter = getParameter (index);
    return parameter != nullptr ? parameter->getValueText() : juce::String();
}

bool ParameterManager::getBoolValue (int index) const
{
    const auto* parameter = getParameter (index);
    // An unknown index reads as false.
    return parameter != nullptr && parameter->getBoolValue();
}

// The setters look the parameter up under the read lock and set it after
// releasing it: parameters are never removed while the manager lives, and the
// listeners they notify may look up other parameters.
void ParameterManager::setBoolValue (int index, bool newValue)
{
    if (auto* parameter = getParameter (index))
        parameter->setBoolValue (newValue, true);
}

void ParameterManager::setValueFromText (int index, const juce::String& text)
{
    if (auto* parameter = getParameter (index))
        parameter->setValueFromText (text, true);
}

void ParameterManager::fillPreset (PresetValues& preset, const IndexRanges& ranges) const
{
    // The preset is emptied first, so it holds only the values of the given ranges.
    preset.clearValues();

    const juce::ScopedReadLock readLock (lock);
    for (const auto& range : ranges)
    {
        // A wide range (e.g. "everything from 100000 up") is served from the
        // list instead of probing every index; the sort below makes both ways equal.
        if ((juce::int64) range.end - range.start <= (juce::int64) parameters.size())
        {
            // For range [0, 10) with 500 parameters the ten indexes are probed in the map; the
            // 64-bit difference above keeps a range reaching the largest int from overflowing.
            for (int index = range.start; index < range.end; ++index)
                if (auto* parameter = indexMap[index])
                    preset.addValue (index, parameter->getValueText());
        }
        else
        {
            // Here the list order is followed, so the values arrive unsorted until the sort below.
            for (auto* parameter : parameters)
                if (range.contains (parameter->getIndex()))
                    preset.addValue (parameter->getIndex(), parameter->getValueText());
        }
    }

    preset.sortValuesByIndex();
}

//==============================================================================
void ParameterManager::addSyncListenerToAll (Parameter::Listener* listener)
{
    // Only parameters present now get the listener; ones added later do not.
    const juce::ScopedReadLock readLock (lock);
    for (auto* parameter : parameters)
        parameter->addSyncListener (listener);
}

void ParameterManager::removeSyncListenerFromAll (Parameter::Listener* listener)
{
    const juce::ScopedReadLock readLock (lock);
    // Removal skips parameters that never had the listener.
    for (auto* parameter : parameters)
        parameter->removeSyncListener (listener);
}

void ParameterManager::addAsyncListenerToAll (Parameter::Listener* listener)
{
    const juce::ScopedReadLock readLock (lock);
    for (auto* parameter : parameters)
        parameter->addAsyncListener (listener);
}

void ParameterManager::removeAsyncListenerFromAll (Parameter::Listener* listener)
{
    const juce::ScopedReadLock readLock (lock);
    for (auto* parameter : parameters)
        parameter->removeAsyncListener (listener);
}

void ParameterManager::addListenerToRanges (const IndexRanges& ranges, Parameter::Listener* listener,
                                            bool synchronous)
{
    const juce::ScopedReadLock readLock (lock);
    for (auto* parameter : parameters)
    {
        if (! indexRangesContain (ranges, parameter->getIndex()))
            continue;
        // The flag picks the list: synchronous listeners run on the changing thread, asynchronous
        // ones later on the message thread.
        if (synchronous)
            parameter->addSyncListener (listener);
        else
            parameter->addAsyncListener (listener);
    }
}

//==============================================================================
void ParameterManager::storeDefaults()
{
    // A write lock is taken because the default map changes; each call overwrites earlier defaults
    // with the current normalised values.
    const juce::ScopedWriteLock writeLock (lock);
    for (auto* parameter : parameters)
        defaultMap.set (parameter->getIndex(), parameter->getNormalisedValue());
}

float ParameterManager::getDefaultNormalisedValue (int index) const
{
    const juce::ScopedReadLock readLock (lock);
    // An index with nothing stored reads as 0, for instance before storeDefaults has run.
    return defaultMap[index];
}
