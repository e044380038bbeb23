#include "content/UserTagging.h"

#include "content/SafeFileWriter.h"
#include "content/TagText.h"
#include "content/UntrustedText.h"

namespace
{
constexpr juce::int64 maxStoreFileBytes = 16 * 1024 * 1024;
}

ContentSource::UserTagging::UserTagging(const juce::File& storeFile) : file(storeFile) {}

ContentSource::UserTagging::~UserTagging()
{
    cancelPendingUpdate();
}

void ContentSource::UserTagging::load(const juce::StringArray& itemNames)
{
    if (!isEnabled())
        return;

    // Records whose save failed would be lost by reading the old file over them.
    if (!unsaved)
    {
        tagsByItem.clear();
        if (const auto text = UntrustedText::fromFile(file, maxStoreFileBytes); text.isNotEmpty())
        {
            const auto xml = UntrustedText::parseXml(text);
            const auto tree = xml != nullptr ? juce::ValueTree::fromXml(*xml) : juce::ValueTree();
            if (tree.hasType("UserTagging"))
                for (const auto& child : tree)
                    if (child.hasType("item"))
                        tagsByItem.set(child.getProperty("name").toString(),
                                       TagText::parse(child.getProperty("tags").toString()));
        }
    }

    if (!itemNames.isEmpty())
        prune(itemNames);
}

bool ContentSource::UserTagging::save()
{
    if (!isEnabled())
        return false;

    juce::StringArray names;
    for (juce::HashMap<juce::String, juce::StringArray>::Iterator i(tagsByItem); i.next();)
        names.add(i.getKey());
    names.sortNatural();

    juce::ValueTree tree("UserTagging");
    for (const auto& itemName : names)
    {
        juce::ValueTree item("item");
        item.setProperty("name", itemName, nullptr);
        item.setProperty("tags", TagText::join(tagsByItem[itemName]), nullptr);
        tree.appendChild(item, nullptr);
    }

    file.getParentDirectory().createDirectory();
    if (!SafeFileWriter::replaceWithText(file, tree.toXmlString()))
        return false;
    unsaved = false;
    return true;
}

juce::StringArray ContentSource::UserTagging::getTags(const juce::String& itemName) const
{
    return tagsByItem[itemName];
}

void ContentSource::UserTagging::setTags(const juce::String& itemName, const juce::StringArray& tags)
{
    if (!isEnabled())
        return;

    if (tags.isEmpty())
        tagsByItem.remove(itemName);
    else
        tagsByItem.set(itemName, tags);
    unsaved = true;
    triggerAsyncUpdate();
}

void ContentSource::UserTagging::prune(const juce::StringArray& itemNames)
{
    juce::StringArray stale;
    for (juce::HashMap<juce::String, juce::StringArray>::Iterator i(tagsByItem); i.next();)
        if (!itemNames.contains(i.getKey(), false))
            stale.add(i.getKey());
    for (const auto& itemName : stale)
        tagsByItem.remove(itemName);
}

void ContentSource::UserTagging::handleAsyncUpdate()
{
    save();
}
