/*
 * Implements the host parameter that stands for one host slot of a BasePlugin. Reads, writes,
 * defaults and names go through the plug-in's host slots. A slot holding a parameter uses that
 * parameter's normalised value, text and index; an empty slot falls back to a raw stored slot
 * value. Writes from the host are bracketed by the slot's set-by-host flag. Texts for values other
 * than the live one come from a clone. Step counts are derived from the parameter's Bool or Int
 * type, except under VST2.
 */
#include "plugin/PluginAudioProcessor.h"

#include "parameters/BoolParameter.h"
#include "parameters/IntParameter.h"
#include "parameters/ParameterTextParser.h"

using HostParameter = PluginAudioProcessor::PluginAudioProcessorParameter;

// The ID carries JUCE version hint 1; the name given here is only a fallback, because getName is
// overridden.
HostParameter::PluginAudioProcessorParameter (BasePlugin& owner, int slotNumber, bool numericText)
    : juce::AudioProcessorParameterWithID (juce::ParameterID (makeParameterID (owner, slotNumber), 1),
                                          juce::String ("Parameter ") + juce::String (slotNumber + 1)),
      plugin (owner),
      slot (slotNumber),
      useNumericText (numericText)
{
}

juce::String HostParameter::makeParameterID (const BasePlugin& owner, int slotNumber)
{
    // JUCE would otherwise use the slot number as the ID, which LV2 cannot
    // use as a name (a leading digit): every parameter would share one IRI.
    if (auto* parameter = owner.getHostSlots().getParameter (slotNumber))
        return "p" + juce::String (parameter->getIndex());
    // Example: a slot holding parameter index 12 gets "p12", while empty slot 3 gets "slot3".
    return "slot" + juce::String (slotNumber);
}

float HostParameter::getValue() const
{
    // Slots at or beyond the plug-in's host parameter count read as 0.
    if (slot >= plugin.getNumHostParameters())
        return 0.0f;
    if (auto* parameter = plugin.getHostSlots().getParameter (slot))
        return parameter->getNormalisedValue();
    return plugin.getHostSlots().getSlotValue (slot);
}

void HostParameter::setValue (float newValue)
{
    auto& slots = plugin.getHostSlots();
    // The raw value is stored even when the slot holds a parameter, so an empty slot later reads
    // back what the host last set.
    slots.setSlotValue (slot, newValue);
    if (auto* parameter = slots.getParameter (slot))
    {
        // The flag is raised only for this one write and cleared right after it, so later
        // plug-in-side changes are not taken as the host's.
        slots.setSetByHost (slot, true);
        parameter->setNormalisedValue (newValue, true);
        slots.setSetByHost (slot, false);
    }
}

float HostParameter::getDefaultValue() const
{
    // Defaults are looked up in the parameter manager by parameter index; an empty slot defaults
    // to 0.
    if (auto* parameter = plugin.getHostSlots().getParameter (slot))
        return plugin.getParameterManager().getDefaultNormalisedValue (parameter->getIndex());
    return 0.0f;
}

juce::String HostParameter::getName (int maximumStringLength) const
{
    if (slot >= plugin.getNumHostParameters())
        return {};
    juce::String name;
    if (auto* parameter = plugin.getHostSlots().getParameter (slot))
        name = parameter->getName();
    else
        name = "Parameter " + juce::String (slot + 1);
    // A limit of 0 or less returns the whole name; for example, a limit of 4 turns "Parameter 2"
    // into "Para".
    return maximumStringLength > 0 ? name.substring (0, maximumStringLength) : name;
}

juce::String HostParameter::getText (float value, int maximumStringLength) const
{
    // Chosen at construction for Logic: the bare value with two decimals, for example 0.5 gives
    // "0.50", whatever the slot holds.
    if (useNumericText)
        return juce::String (value, 2);

    // A host that gives no limit gets at most 256 characters.
    const int limit = maximumStringLength > 0 ? maximumStringLength : 256;
    if (auto* parameter = plugin.getHostSlots().getParameter (slot))
    {
        // VST2 hosts only ask for the current value's text. VST3 and LV2 hosts
        // also ask about other values (automation lanes, port scale points):
        // those are rendered on a detached copy, leaving the live value alone.
        if (std::abs (value - parameter->getNormalisedValue()) <= 1.0e-6f)
            return parameter->getText().substring (0, limit);
        auto probe = parameter->clone (parameter->getIndex(), parameter->getName());
        probe->setNormalisedValue (value, false);
        return probe->getText().substring (0, limit);
    }
    // An empty slot shows its stored raw value with eight decimals, ignoring the value asked
    // about.
    return juce::String (plugin.getHostSlots().getSlotValue (slot), 8).substring (0, limit);
}

bool HostParameter::isMetaParameter() const
{
    auto* parameter = plugin.getHostSlots().getParameter (slot);
    return parameter != nullptr && parameter->isMetaParameter();
}

float HostParameter::getValueForText (const juce::String& text) const
{
    // Empty slots skip the parser and answer, like unparsable text, with getValue.
    float normalised = 0.0f;
    if (auto* parameter = plugin.getHostSlots().getParameter (slot))
        if (ParameterTextParser::normalisedValueForText (*parameter, text, normalised))
            return normalised;
    return getValue();
}

int HostParameter::getDiscreteSteps() const
{
    // The VST2 client has always shown every parameter as continuous; hosts
    // keep automation recorded that way.
    if (juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_VST)
        return 0;
    auto* parameter = plugin.getHostSlots().getParameter (slot);
    // A null slot parameter casts to null, so an empty slot falls through to 0 (continuous).
    if (dynamic_cast<const BoolParameter*> (parameter) != nullptr)
        return 2;
    if (auto* integer = dynamic_cast<const IntParameter*> (parameter))
    {
        // Both ends are counted, so a range of 0 to 4 gives 5 steps; fewer than 2 or more than
        // 1024 values are reported as continuous.
        const int steps = integer->getMaximum() - integer->getMinimum() + 1;
        return steps >= 2 && steps <= 1024 ? steps : 0;
    }
    return 0;
}

int HostParameter::getNumSteps() const
{
    const int steps = getDiscreteSteps();
    // Continuous slots keep JUCE's default step count.
    return steps > 0 ? steps : juce::AudioProcessorParameterWithID::getNumSteps();
}

bool HostParameter::isDiscrete() const
{
    return getDiscreteSteps() > 0;
}

bool HostParameter::isBoolean() const
{
    // An IntParameter with exactly two values also yields 2 steps; the type check keeps it
    // discrete but not boolean.
    return getDiscreteSteps() == 2 && dynamic_cast<const BoolParameter*> (plugin.getHostSlots().getParameter (slot)) != nullptr;
}
