#include "content/FilterDesign.h"

#include "content/SafeFileWriter.h"
#include "content/TagText.h"
#include "content/UntrustedText.h"

bool FilterDesign::addGroup(const TagGroup& group)
{
    if (indexOfGroup(group.name) >= 0)
        return false;

    for (const auto& tag : group.tags)
        if (containsTag(tag))
            return false;

    if (groups.isEmpty() || groups.getLast().name.isNotEmpty())
        groups.add(group);
    else
        groups.insert(groups.size() - 1, group);
    return true;
}

int FilterDesign::indexOfGroup(const juce::String& groupName) const
{
    for (int i = 0; i < groups.size(); ++i)
        if (groups.getReference(i).name.equalsIgnoreCase(groupName))
            return i;
    return -1;
}

bool FilterDesign::containsTag(const juce::String& tag) const
{
    for (const auto& group : groups)
        if (group.tags.contains(tag))
            return true;
    return false;
}

juce::StringArray FilterDesign::getAllTags() const
{
    juce::StringArray all;
    for (const auto& group : groups)
        all.addArray(group.tags);
    return all;
}

juce::StringArray FilterDesign::parseTagList(const juce::String& text)
{
    return TagText::parse(text);
}

FilterDesign FilterDesign::fromXml(const juce::XmlElement* element)
{
    FilterDesign design;
    if (element == nullptr || !element->hasTagName("Filter"))
        return design;

    design.name = element->getStringAttribute("name");
    for (auto* child : element->getChildIterator())
    {
        TagGroup group;
        group.name = child->getStringAttribute("name");
        group.tags = parseTagList(child->getStringAttribute("tags"));
        group.mode = child->getBoolAttribute("all") ? 1 : 0;
        design.addGroup(group);
    }
    return design;
}

std::unique_ptr<juce::XmlElement> FilterDesign::toXml() const
{
    auto root = std::make_unique<juce::XmlElement>("Filter");
    if (name.isNotEmpty())
        root->setAttribute("name", name);

    for (const auto& group : groups)
    {
        auto* element = root->createNewChildElement("group");
        element->setAttribute("name", group.name);
        element->setAttribute("tags", TagText::join(group.tags));
        if (group.mode == 1)
            element->setAttribute("all", "1");
    }
    return root;
}

FilterDesign FilterDesign::loadFromFile(const juce::File& file)
{
    // Filter files are small; anything huge is not one of ours.
    const auto element = UntrustedText::parseXml(UntrustedText::fromFile(file, 4 * 1024 * 1024));
    return fromXml(element.get());
}

bool FilterDesign::saveToFile(const juce::File& file) const
{
    return SafeFileWriter::replaceWithText(file, toXml()->toString());
}
