#include "content/UserTagging.h"

#include "content/SafeFileWriter.h"
#include "content/SettingsFolderLock.h"
#include "content/TagText.h"
#include "content/UntrustedText.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
constexpr juce::int64 maxStoreFileBytes = 16 * 1024 * 1024;
}

ContentSource::UserTagging::UserTagging(const juce::File& storeFile) : file(storeFile) {}

ContentSource::UserTagging::~UserTagging()
{
    cancelPendingUpdate();
}

ContentSource::UserTagging::Records ContentSource::UserTagging::readFile() const
{
    Records read;
    if (const auto text = UntrustedText::fromFile(file, maxStoreFileBytes); text.isNotEmpty())
    {
        const auto xml = UntrustedText::parseXml(text);
        const auto tree = xml != nullptr ? juce::ValueTree::fromXml(*xml) : juce::ValueTree();
        if (tree.hasType("UserTagging"))
            for (const auto& child : tree)
                if (child.hasType("item"))
                    read[child.getProperty("name").toString()] = TagText::parse(child.getProperty("tags").toString());
    }
    return read;
}

void ContentSource::UserTagging::applyPendingEdits(Records& target) const
{
    for (const auto& [itemName, tags] : pendingEdits)
    {
        if (tags.isEmpty())
            target.erase(itemName);
        else
            target[itemName] = tags;
    }
}

void ContentSource::UserTagging::load(const juce::StringArray& itemNames)
{
    if (!isEnabled())
        return;

    // Stamped before reading: a write that lands while reading counts as a change.
    readStamp = FolderListing::stampOfFile(file);
    tagsByItem = readFile();
    applyPendingEdits(tagsByItem);

    if (!itemNames.isEmpty())
        prune(itemNames);
}

bool ContentSource::UserTagging::reloadIfChanged()
{
    if (!isEnabled() || FolderListing::stampOfFile(file) == readStamp)
        return false;
    readStamp = FolderListing::stampOfFile(file);
    tagsByItem = readFile();
    applyPendingEdits(tagsByItem);
    pruneToLastNames();
    return true;
}

bool ContentSource::UserTagging::save()
{
    if (!isEnabled())
        return false;

    const auto folder = file.getParentDirectory();
    folder.createDirectory();
    Records merged;
    {
        // Another instance may have written since this one read: its records
        // stay, the items this store edited get this store's tags.
        const SettingsFolderLock lock(folder);
        merged = readFile();
        applyPendingEdits(merged);

        std::vector<juce::String> names;
        names.reserve(merged.size());
        for (const auto& record : merged)
            names.push_back(record.first);
        std::sort(names.begin(), names.end(),
                  [](const juce::String& a, const juce::String& b)
                  {
                      const auto natural = a.compareNatural(b);
                      return natural != 0 ? natural < 0 : a.compare(b) < 0;
                  });

        juce::ValueTree tree("UserTagging");
        for (const auto& itemName : names)
        {
            juce::ValueTree item("item");
            item.setProperty("name", itemName, nullptr);
            item.setProperty("tags", TagText::join(merged[itemName]), nullptr);
            tree.appendChild(item, nullptr);
        }

        if (!SafeFileWriter::replaceWithText(file, tree.toXmlString()))
            return false;
        readStamp = FolderListing::stampOfFile(file);
    }
    pendingEdits.clear();
    unsaved = false;
    tagsByItem = std::move(merged);
    pruneToLastNames();
    return true;
}

juce::StringArray ContentSource::UserTagging::getTags(const juce::String& itemName) const
{
    const auto found = tagsByItem.find(itemName);
    return found != tagsByItem.end() ? found->second : juce::StringArray();
}

void ContentSource::UserTagging::setTags(const juce::String& itemName, const juce::StringArray& tags)
{
    if (!isEnabled())
        return;

    if (tags.isEmpty())
        tagsByItem.erase(itemName);
    else
        tagsByItem[itemName] = tags;
    pendingEdits[itemName] = tags;
    if (prunesToLastNames)
        lastItemNames.insert(itemName);
    unsaved = true;
    triggerAsyncUpdate();
}

void ContentSource::UserTagging::prune(const juce::StringArray& itemNames)
{
    lastItemNames = std::unordered_set<juce::String>(itemNames.begin(), itemNames.end());
    prunesToLastNames = true;
    pruneToLastNames();
}

void ContentSource::UserTagging::pruneToLastNames()
{
    if (!prunesToLastNames)
        return;
    for (auto i = tagsByItem.begin(); i != tagsByItem.end();)
        i = lastItemNames.count(i->first) == 0 ? tagsByItem.erase(i) : std::next(i);
}

void ContentSource::UserTagging::handleAsyncUpdate()
{
    save();
}
