#include "content/FilterDesign.h"

#include "content/SafeFileWriter.h"
#include "content/TagText.h"
#include "content/UntrustedText.h"

bool FilterDesign::addGroup(const TagGroup& group)
{
    if (indexOfGroup(group.name) >= 0)
        return false;

    const auto taken = tagSet();
    for (const auto& tag : group.tags)
        if (taken.count(tag) != 0)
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

std::unordered_set<juce::String> FilterDesign::tagSet() const
{
    std::unordered_set<juce::String> tags;
    for (const auto& group : groups)
        tags.insert(group.tags.begin(), group.tags.end());
    return tags;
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

    design.name = element->getStringAttribute("name").substring(0, maxNameLength);
    auto tagCount = 0;
    for (auto* child : element->getChildIterator())
    {
        if (design.groups.size() >= maxGroups || tagCount >= maxTags)
            break;

        TagGroup group;
        group.name = child->getStringAttribute("name");
        if (group.name.length() > maxNameLength)
            continue;
        // A tag listed twice in one group would show twice; the first stays.
        // An empty tag names nothing a preset could carry, and would not
        // survive being written back on its own, so it is left out.
        juce::HashMap<juce::String, bool> seen;
        for (const auto& tag : parseTagList(child->getStringAttribute("tags")))
        {
            if (tagCount + group.tags.size() >= maxTags)
                break;
            if (tag.isNotEmpty() && tag.length() <= maxNameLength && !seen.contains(tag))
            {
                seen.set(tag, true);
                group.tags.add(tag);
            }
        }
        group.mode = child->getBoolAttribute("all") ? 1 : 0;
        if (design.addGroup(group))
            tagCount += group.tags.size();
    }
    return design;
}

FilterDesign FilterDesign::fromText(const juce::String& text)
{
    // Filter files are small and shallow; the outside-XML path refuses
    // anything larger or deeper, and any DOCTYPE, before parsing.
    const auto element = UntrustedText::parseXml(text, false, {maxFileBytes, maxNesting});
    return fromXml(element.get());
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
    return fromText(UntrustedText::fromFile(file, maxFileBytes));
}

bool FilterDesign::saveToFile(const juce::File& file) const
{
    // Only a file the reader takes back replaces the old one: escaped tags
    // can grow past the read limit.
    return SafeFileWriter::replaceWithXml(file, toXml()->toString(), {maxFileBytes, maxNesting}).wasOk();
}
