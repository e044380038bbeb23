// Reading the parameter definition document into a ParameterManager.
//
// The document is trusted no further than any other input: a malformed or
// truncated document yields only what could be read, bad elements are skipped
// one by one, and absurd numbers are brought into a form the parameter
// classes can hold, so no definition can crash the plug-in.

#include "content/UntrustedText.h"
#include "parameters/BoolParameter.h"
#include "parameters/CommonFloatParameters.h"
#include "parameters/EnumParameter.h"
#include "parameters/IntParameter.h"
#include "parameters/NoteParameter.h"
#include "parameters/ParameterManager.h"
#include "parameters/StringParameter.h"
#include "parameters/ValueFormats.h"

#include <cmath>
#include <limits>

// Turns single param and group elements into parameters of the manager; it holds only a reference
// to the manager, which must outlive it.
class ParameterManager::DefinitionReader
{
public:
    explicit DefinitionReader (ParameterManager& managerToFill) : manager (managerToFill) {}

    /** Reads one param element; returns the index it added, or nothing. */
    std::optional<int> readParam (const juce::XmlElement& element)
    {
        // A missing index, or one given as -1, and an empty name both mark the element as
        // unusable.
        const auto index = element.getIntAttribute ("index", -1);
        const auto name = element.getStringAttribute ("name");
        if (index == -1 || name.isEmpty())
            return std::nullopt;

        auto parameter = createParameter (element, index, name);
        if (parameter == nullptr)
            return std::nullopt;

        parameter->setAutomatable (element.getBoolAttribute ("auto"));
        parameter->setMetaParameter (element.getBoolAttribute ("meta"));
        parameter->setAffectsLatency (element.getBoolAttribute ("affectLatency"));
        parameter->setUnit (element.getStringAttribute ("unit"));
        if (element.hasAttribute ("format"))
            parameter->setFormat (ValueFormats::codeForKeyword (element.getStringAttribute ("format")));
        // The formatter is whatever the manager hands out for this index; the base manager returns
        // null here.
        parameter->setFormatter (manager.getFormatter (index));

        // The manager deletes a parameter whose index or name is already taken, so the index is
        // reported only when the parameter was really added.
        if (! manager.addParameter (std::move (parameter)))
            return std::nullopt;
        return index;
    }

    /** Reads a group's param children and records the group's index range. */
    void readGroup (const juce::XmlElement& element)
    {
        std::optional<int> lowest, highest;
        for (auto* child : element.getChildIterator())
        {
            // Only direct param children count; nested groups and other elements are ignored.
            if (! child->hasTagName ("param"))
                continue;
            if (const auto index = readParam (*child))
            {
                // For children with indexes 12, 10 and 11 this ends with lowest 10 and highest 12,
                // giving the range [10, 13).
                lowest = juce::jmin (lowest.value_or (*index), *index);
                highest = juce::jmax (highest.value_or (*index), *index);
            }
        }

        // A group is recorded even when none of its params was added; it then keeps start and end
        // 0, an empty range.
        ParameterGroup group;
        group.name = element.getStringAttribute ("name");
        if (lowest && highest)
        {
            group.start = *lowest;
            // One past the highest index; the top int index cannot have a successor.
            group.end = *highest == std::numeric_limits<int>::max() ? *highest : *highest + 1;
        }
        manager.groups.add (group);
    }

private:
    static float readFloatBound (const juce::XmlElement& element, const char* attribute, float fallback)
    {
        if (! element.hasAttribute (attribute))
            return fallback;
        // For max="1e50" the result is the largest float; a missing attribute returns the fallback
        // before any parsing.
        const auto v = element.getDoubleAttribute (attribute, fallback);
        // A bound must be a finite float: NaN falls back, infinities and
        // out-of-range numbers stop at the largest float.
        if (std::isnan (v))
            return fallback;
        const auto largest = (double) std::numeric_limits<float>::max();
        return (float) juce::jlimit (-largest, largest, v);
    }

    static float readFloatValue (const juce::String& text)
    {
        // An empty value attribute reads as 0.
        const auto v = text.getDoubleValue();
        if (std::isnan (v))
            return 0.0f;
        const auto largest = (double) std::numeric_limits<float>::max();
        return (float) juce::jlimit (-largest, largest, v);
    }

    static int readIntValue (const juce::String& text)
    {
        // The word "random", in any letter case and with surrounding spaces, gives the low 32 bits
        // of the current time in milliseconds read as a signed int, so it may be negative.
        if (text.trim().equalsIgnoreCase ("random"))
            return (int) (juce::uint32) juce::Time::currentTimeMillis();
        return text.getIntValue();
    }

    std::unique_ptr<Parameter> createParameter (const juce::XmlElement& element, int index, const juce::String& name)
    {
        // Elements without a type are float parameters; an unknown type yields null and the
        // element is skipped.
        const auto type = element.getStringAttribute ("type", "float");
        const auto value = element.getStringAttribute ("value");

        if (type == "float")
            return createFloat (element, index, name, value);
        if (type == "int")
            return std::make_unique<IntParameter> (index, name,
                                                   element.getIntAttribute ("min", std::numeric_limits<int>::min()),
                                                   element.getIntAttribute ("max", std::numeric_limits<int>::max()),
                                                   readIntValue (value));
        if (type == "string")
            return std::make_unique<StringParameter> (index, name, value);
        if (type == "bool")
            return std::make_unique<BoolParameter> (index, name, value);
        if (type == "state")
            return std::make_unique<StateParameter> (index, name, value);
        if (type == "logic")
            return std::make_unique<LogicParameter> (index, name, value);
        if (type == "answer")
            return std::make_unique<AnswerParameter> (index, name, value);
        if (type == "enum")
            return std::make_unique<EnumParameter> (index, name, element.getStringAttribute ("enum"), value);
        if (type == "note")
            return std::make_unique<NoteParameter> (index, name, value);
        return nullptr;
    }

    std::unique_ptr<Parameter> createFloat (const juce::XmlElement& element, int index, const juce::String& name,
                                            const juce::String& value)
    {
        // Without min and max a float parameter spans 0 to 1.
        const auto minimum = readFloatBound (element, "min", 0.0f);
        const auto maximum = readFloatBound (element, "max", 1.0f);
        const auto defaultValue = readFloatValue (value);
        const auto subtype = element.getStringAttribute ("subtype");

        // Plain floats come from the manager's createFloatParameter; an unrecognised subtype
        // yields null and the element is skipped.
        if (subtype.isEmpty())
            return manager.createFloatParameter (index, name, minimum, maximum, defaultValue);
        if (subtype == "OutputVolume")
            return std::make_unique<CommonFloatParameters::OutputVolume> (index, name, minimum, maximum, defaultValue);
        if (subtype == "AttDec1To500")
            return std::make_unique<CommonFloatParameters::AttDec1To500> (index, name, minimum, maximum, defaultValue);
        if (subtype == "Freq2To22kHz")
            return std::make_unique<CommonFloatParameters::Freq2To22kHz> (index, name, minimum, maximum, defaultValue);
        return nullptr;
    }

    ParameterManager& manager;
};

void ParameterManager::loadDefinition()
{
    // Without definition bytes the manager keeps only what it already holds.
    if (definitionText == nullptr || definitionSize == 0)
        return;

    const auto root = UntrustedText::parseXml (UntrustedText::fromBytes (definitionText, definitionSize));
    if (root == nullptr)
        return;

    // The application name is taken before the root tag is checked, so it is kept even when the
    // root is not PluginParameters.
    applicationName = root->getStringAttribute ("application");
    if (! root->hasTagName ("PluginParameters"))
        return;

    DefinitionReader reader (*this);
    // Only top-level param and group elements are read; anything else is passed over.
    for (auto* child : root->getChildIterator())
    {
        if (child->hasTagName ("param"))
            reader.readParam (*child);
        else if (child->hasTagName ("group"))
            reader.readGroup (*child);
    }

    // The sort is stable, so groups with equal starts, such as several empty groups at 0, stay in
    // the order they were added.
    std::stable_sort (groups.begin(), groups.end(),
                      [] (const ParameterGroup& a, const ParameterGroup& b) { return a.start < b.start; });
    // Called once all elements have been read; the base manager does nothing here.
    parametersLoaded();
}
