#include "content/FilterDesign.h"

#include "content/SafeFileWriter.h"
#include "content/TagText.h"
#include "content/UntrustedText.h"

#include <string_view>

namespace
{
/** The position just past the terminator at or after position; the end when it is missing. */
size_t skipPast(std::string_view text, size_t position, std::string_view terminator)
{
    const auto end = text.find(terminator, position);
    return end == std::string_view::npos ? text.size() : end + terminator.size();
}

/** True when the elements nest deeper than maxDepth. The XML parser
    recurses once per level, so a deep file must be refused before it is
    parsed. Works on the UTF-8 bytes (every marker is ASCII, which no byte of
    a multi-byte sequence can equal) so it stays linear in the file size.
    Comments, CDATA, declarations and quoted attribute values are skipped so
    that nothing in them can hide an opening tag. */
bool nestsTooDeeply(std::string_view text, int maxDepth)
{
    auto depth = 0;
    for (auto i = text.find('<'); i != std::string_view::npos && i < text.size(); i = text.find('<', i))
    {
        const auto rest = text.substr(i);
        if (rest.substr(0, 4) == "<!--")
            i = skipPast(text, i + 4, "-->");
        else if (rest.substr(0, 9) == "<![CDATA[")
            i = skipPast(text, i + 9, "]]>");
        else if (rest.size() > 1 && (rest[1] == '?' || rest[1] == '!'))
            i = skipPast(text, i + 2, ">");
        else if (rest.size() > 1 && rest[1] == '/')
        {
            depth = juce::jmax(0, depth - 1);
            i = skipPast(text, i + 2, ">");
        }
        else
        {
            // An opening tag: find its end outside quoted values.
            char quote = 0;
            auto end = i + 1;
            for (; end < text.size(); ++end)
            {
                const auto c = text[end];
                if (quote != 0)
                    quote = (c == quote) ? 0 : quote;
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    break;
            }
            if (end >= text.size() || text[end - 1] != '/')
                if (++depth > maxDepth)
                    return true;
            i = end + 1;
        }
    }
    return false;
}
} // namespace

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
    // A filter file never declares a document type; refusing one keeps
    // entity definitions away from the parser altogether.
    if (text.getNumBytesAsUTF8() > (size_t) maxFileBytes || text.containsIgnoreCase("<!DOCTYPE") ||
        text.containsIgnoreCase("<!ENTITY") || nestsTooDeeply(text.toRawUTF8(), maxNesting))
        return {};
    const auto element = UntrustedText::parseXml(text);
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
    return SafeFileWriter::replaceWithText(file, toXml()->toString());
}
