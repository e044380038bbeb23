#include "content/Preset.h"

#include "content/SafeFileWriter.h"
#include "content/TagText.h"
#include "content/UntrustedText.h"
#include "parameters/Parameter.h"
#include "parameters/ParameterManager.h"

namespace
{
// Reads at most limit bytes; an empty result when the stream holds more,
// so a huge or endless stream is refused instead of exhausting memory.
juce::String readTextBounded(juce::InputStream& stream, juce::int64 limit)
{
    const auto total = stream.getTotalLength();
    if (total > limit)
        return {};

    juce::MemoryBlock block;
    const auto numRead = stream.readIntoMemoryBlock(block, limit + 1);
    if ((juce::int64) numRead > limit)
        return {};
    return UntrustedText::fromBlock(block);
}
} // namespace

Preset::Preset(const juce::File& file, const ParameterManager& manager, bool headerOnly)
{
    loadFromFile(file, manager, headerOnly);
}

Preset::Preset(const juce::String& xmlText, const ParameterManager& manager, bool headerOnly,
               const juce::String& presetName)
{
    loadFromText(xmlText, manager, headerOnly);
    name = presetName;
}

Preset::Preset(juce::InputStream& stream, const ParameterManager& manager, bool headerOnly,
               const juce::String& presetName)
    : Preset(readTextBounded(stream, maxPresetFileBytes), manager, headerOnly, presetName)
{
}

void Preset::loadFromFile(const juce::File& file, const ParameterManager& manager, bool headerOnly)
{
    loadFromText(UntrustedText::fromFile(file, maxPresetFileBytes), manager, headerOnly);
    name = file.getFileNameWithoutExtension();
}

bool Preset::saveToFile(const juce::File& file, const ParameterManager& manager) const
{
    return SafeFileWriter::replaceWithText(file, toXmlText(manager));
}

void Preset::readExtraData(const juce::XmlElement&) {}

void Preset::writeExtraData(juce::XmlElement&) const {}

void Preset::presetLoaded(const ParameterManager&) {}

void Preset::readFromXml(const juce::XmlElement* element, const ParameterManager& manager, bool headerOnly)
{
    clear();
    if (element == nullptr || !element->getTagName().equalsIgnoreCase("Preset"))
        return;

    application = element->getStringAttribute("application");
    category = element->getStringAttribute("category");
    version = element->getStringAttribute("version");
    author = element->getStringAttribute("author");
    desc = element->getStringAttribute("desc");
    tags = TagText::parse(element->getStringAttribute("tags"));

    rating = 3;
    hasRating = false;
    if (element->hasAttribute("rating"))
        setRating(element->getIntAttribute("rating"));

    if (headerOnly)
        return;

    readParameters(*element, manager);
    if (auto* extraData = element->getChildByName("ExtraData"))
        readExtraData(*extraData);
    presetLoaded(manager);
}

void Preset::readParameters(const juce::XmlElement& root, const ParameterManager& manager)
{
    auto addEntryFrom = [&](const juce::XmlElement& element)
    {
        const auto index = manager.getIndexOf(element.getStringAttribute("name"));
        if (index >= 0)
            addValue(index, element.getStringAttribute("value"));
    };

    if (auto* parameters = root.getChildByName("Parameters"))
    {
        for (auto* child : parameters->getChildIterator())
            addEntryFrom(*child);
        return;
    }

    // Older files list "param" elements directly under the root.
    for (auto* child : root.getChildWithTagNameIterator("param"))
        addEntryFrom(*child);
}

std::unique_ptr<juce::XmlElement> Preset::createXml(const ParameterManager& manager, bool withName) const
{
    auto root = std::make_unique<juce::XmlElement>("Preset");
    auto setIfNotEmpty = [&](const char* attribute, const juce::String& value)
    {
        if (value.isNotEmpty())
            root->setAttribute(attribute, value);
    };

    if (withName)
        setIfNotEmpty("name", name);
    setIfNotEmpty("application", application);
    setIfNotEmpty("category", category);
    setIfNotEmpty("version", version);
    setIfNotEmpty("author", author);
    setIfNotEmpty("desc", desc);
    if (hasRating)
        root->setAttribute("rating", rating);
    if (!tags.isEmpty())
        root->setAttribute("tags", TagText::join(tags));

    auto* parameters = root->createNewChildElement("Parameters");
    for (const auto& entry : entries)
    {
        const auto parameterName = manager.getNameOf(entry.index);
        if (parameterName.isEmpty())
            continue;
        auto* param = parameters->createNewChildElement("param");
        param->setAttribute("name", parameterName);
        param->setAttribute("value", entry.value);
    }

    auto extraData = std::make_unique<juce::XmlElement>("ExtraData");
    writeExtraData(*extraData);
    if (extraData->getNumChildElements() > 0)
        root->addChildElement(extraData.release());

    return root;
}

juce::String Preset::toXmlText(const ParameterManager& manager) const
{
    return createXml(manager, false)->toString();
}

void Preset::loadFromText(const juce::String& xmlText, const ParameterManager& manager, bool headerOnly)
{
    const auto element = UntrustedText::parseXml(xmlText, headerOnly);
    readFromXml(element.get(), manager, headerOnly);
}

void Preset::addParameter(const Parameter* parameter)
{
    if (parameter != nullptr)
        addValue(parameter->getIndex(), parameter->getValueText());
}

void Preset::clear()
{
    entries.clearQuick();
    indexes.clear();
}

void Preset::sortByIndex()
{
    Comparator comparator;
    entries.sort(comparator, true);
}

void Preset::setRating(int newRating)
{
    if (newRating < 1 || newRating > 5)
        return;
    rating = newRating;
    hasRating = true;
}

int Preset::getValueIndex(int i) const
{
    return entries[i].index;
}

juce::String Preset::getValueText(int i) const
{
    return entries[i].value;
}

void Preset::addValue(int index, const juce::String& text)
{
    entries.add({index, text});
    indexes.addRange({index, index + 1});
}
