#include "content/Preset.h"

#include "content/SafeFileWriter.h"
#include "content/TagText.h"
#include "content/UntrustedText.h"
#include "parameters/Parameter.h"
#include "parameters/ParameterManager.h"

#include <deque>
#include <unordered_map>
#include <vector>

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
    return SafeFileWriter::replaceWithXml(file, toXmlText(manager), {maxPresetFileBytes}).wasOk();
}

void Preset::readExtraData(const juce::XmlElement&) {}

void Preset::writeExtraData(juce::XmlElement&) const {}

void Preset::presetLoaded(const ParameterManager&) {}

void Preset::readFromXml(const juce::XmlElement* element, const ParameterManager& manager, bool headerOnly)
{
    clear();
    readOk = false;
    document.reset();
    if (element == nullptr || !element->getTagName().equalsIgnoreCase("Preset"))
        return;
    readOk = true;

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
    auto root = document != nullptr ? std::make_unique<juce::XmlElement>(*document)
                                    : std::make_unique<juce::XmlElement>("Preset");
    auto setOrRemove = [&](const char* attribute, const juce::String& value)
    {
        if (value.isNotEmpty())
            root->setAttribute(attribute, value);
        else
            root->removeAttribute(attribute);
    };

    // Files take their name from the file name only.
    setOrRemove("name", withName ? name : juce::String());
    setOrRemove("application", application);
    setOrRemove("category", category);
    setOrRemove("version", version);
    setOrRemove("author", author);
    setOrRemove("desc", desc);
    // A rating this version does not accept (a later one might) stays as it was.
    if (hasRating)
        root->setAttribute("rating", rating);
    setOrRemove("tags", tags.isEmpty() ? juce::String() : TagText::join(tags));

    writeParameters(*root, manager);

    auto extraData = std::make_unique<juce::XmlElement>("ExtraData");
    writeExtraData(*extraData);
    if (extraData->getNumChildElements() > 0)
    {
        if (auto* previous = root->getChildByName("ExtraData"))
            root->replaceChildElement(previous, extraData.release());
        else
            root->addChildElement(extraData.release());
    }
    return root;
}

void Preset::writeParameters(juce::XmlElement& root, const ParameterManager& manager) const
{
    // Where the parameters were read from: the "Parameters" element, or the
    // root itself in older files.
    auto* container = root.getChildByName("Parameters");
    const bool inRoot = container == nullptr && root.getChildByName("param") != nullptr;
    if (container == nullptr)
        container = inRoot ? &root : root.createNewChildElement("Parameters");

    // For each parameter, its entries in order (a file may repeat one; the
    // reader applies them in order, so they are written back in order too).
    std::unordered_map<int, std::deque<int>> unwritten;
    for (int i = 0; i < entries.size(); ++i)
        if (manager.getNameOf(entries.getReference(i).index).isNotEmpty())
            unwritten[entries.getReference(i).index].push_back(i);
    std::vector<bool> written((size_t) entries.size(), false);

    // The children are taken out and put back in one pass each (appending to
    // an element walks its list): parameters this version does not know and
    // every other element stay as they were, a known parameter keeps its
    // element and its other attributes with the new value, and a known
    // parameter the preset no longer has is dropped.
    std::vector<std::unique_ptr<juce::XmlElement>> children;
    while (auto* child = container->getFirstChildElement())
    {
        container->removeChildElement(child, false);
        std::unique_ptr<juce::XmlElement> owned(child);
        const auto index =
            inRoot && !child->hasTagName("param") ? -1 : manager.getIndexOf(child->getStringAttribute("name"));
        if (index < 0)
        {
            children.push_back(std::move(owned));
            continue;
        }
        if (auto found = unwritten.find(index); found != unwritten.end() && !found->second.empty())
        {
            const auto entry = found->second.front();
            found->second.pop_front();
            written[(size_t) entry] = true;
            child->setAttribute("value", entries.getReference(entry).value);
            children.push_back(std::move(owned));
        }
    }

    for (int i = 0; i < entries.size(); ++i)
    {
        const auto& entry = entries.getReference(i);
        const auto parameterName = manager.getNameOf(entry.index);
        if (written[(size_t) i] || parameterName.isEmpty())
            continue;
        auto param = std::make_unique<juce::XmlElement>("param");
        param->setAttribute("name", parameterName);
        param->setAttribute("value", entry.value);
        children.push_back(std::move(param));
    }

    for (auto child = children.rbegin(); child != children.rend(); ++child)
        container->prependChildElement(child->release());
}

juce::String Preset::toXmlText(const ParameterManager& manager) const
{
    return createXml(manager, false)->toString();
}

void Preset::loadFromText(const juce::String& xmlText, const ParameterManager& manager, bool headerOnly)
{
    // Held to the file reader's limits whatever the text came from, so a
    // preset loads by name, from a file and from dropped text alike.
    auto element = UntrustedText::parseXml(xmlText, headerOnly, {maxPresetFileBytes});
    readFromXml(element.get(), manager, headerOnly);
    if (readOk && !headerOnly)
        document = std::move(element);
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
