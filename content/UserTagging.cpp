#include "content/UserTagging.h"

#include "content/SafeFileWriter.h"
#include "content/SettingsFolderLock.h"
#include "content/SettingsXmlWriter.h"
#include "content/TextDigest.h"
#include "content/TagText.h"
#include "content/UntrustedText.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
constexpr juce::int64 maxStoreFileBytes = 16 * 1024 * 1024;

/** More edits than this re-sort the whole order instead of one insert each. */
constexpr size_t maxIncrementalTagEdits = 64;
} // namespace

ContentSource::UserTagging::UserTagging(const juce::File& storeFile) : file(storeFile) {}

ContentSource::UserTagging::~UserTagging()
{
    cancelPendingUpdate();
}

bool ContentSource::UserTagging::readFileIfChanged()
{
    // Stamped before reading: a write that lands while reading counts as a change.
    readStamp = FolderListing::stampOfFile(file);
    const auto text = UntrustedText::fromFile(file, maxStoreFileBytes);
    const auto digest = textDigest(text);
    if (fileKnown && digest == readDigest)
        return false;
    readDigest = digest;
    fileKnown = true;
    fileRecords.clear();
    std::vector<juce::String> ordered;
    if (text.isNotEmpty())
        if (const auto xml = UntrustedText::parseXml(text); xml != nullptr && xml->hasTagName("UserTagging"))
            for (const auto* child : xml->getChildIterator())
                if (child->hasTagName("item"))
                {
                    const auto itemName = child->getStringAttribute("name");
                    auto [record, added] =
                        fileRecords.insert_or_assign(itemName, TagText::parse(child->getStringAttribute("tags")));
                    juce::ignoreUnused(record);
                    if (added)
                        ordered.push_back(itemName);
                }
    fileOrder.assign(std::move(ordered));
    return true;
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

void ContentSource::UserTagging::takeRecordsFromFile()
{
    tagsByItem = fileRecords;
    applyPendingEdits(tagsByItem);
}

void ContentSource::UserTagging::load(const juce::StringArray& itemNames)
{
    if (!isEnabled())
        return;

    // Nothing to do when neither the file nor the listed items changed: the
    // records already hold the file's with this store's edits on top.
    const auto sameItems =
        itemNames.isEmpty() ? !prunesToLastNames : prunesToLastNames && itemNames == lastItemList;
    if (!readFileIfChanged() && sameItems)
        return;
    takeRecordsFromFile();

    if (!itemNames.isEmpty())
        prune(itemNames);
}

bool ContentSource::UserTagging::reloadIfChanged()
{
    if (!isEnabled() || (fileKnown && FolderListing::stampOfFile(file) == readStamp))
        return false;
    readFileIfChanged();
    takeRecordsFromFile();
    pruneToLastNames();
    return true;
}

bool ContentSource::UserTagging::save()
{
    if (!isEnabled())
        return false;

    const auto folder = file.getParentDirectory();
    folder.createDirectory();
    {
        // Another instance may have written since this one read: its records
        // stay, the items this store edited get this store's tags. Holding
        // what this store last read or wrote, the file is not parsed again.
        const SettingsFolderLock lock(folder);
        const auto fileChanged = readFileIfChanged();

        const auto incremental = pendingEdits.size() <= maxIncrementalTagEdits;
        for (const auto& [itemName, tags] : pendingEdits)
        {
            if (tags.isEmpty())
            {
                if (fileRecords.erase(itemName) != 0 && incremental)
                    fileOrder.erase(itemName);
            }
            else if (fileRecords.insert_or_assign(itemName, tags).second && incremental)
            {
                fileOrder.insert(itemName);
            }
        }
        if (!incremental)
        {
            std::vector<juce::String> itemNames;
            itemNames.reserve(fileRecords.size());
            for (const auto& record : fileRecords)
                itemNames.push_back(record.first);
            fileOrder.assign(std::move(itemNames));
        }

        SettingsXmlWriter writer("UserTagging", {});
        for (const auto& itemName : fileOrder.get())
            writer.addChild("item", {{"name", itemName}, {"tags", TagText::join(fileRecords[itemName])}});

        // Checked against the reader's own limits: escaping can grow the text
        // past them, and an unreadable file would lose every record.
        const auto written = writer.finish();
        if (SafeFileWriter::replaceWithXml(file, written, {maxStoreFileBytes}).failed())
        {
            fileKnown = false; // what is held now is not what the file holds
            return false;
        }
        readStamp = FolderListing::stampOfFile(file);
        readDigest = textDigest(written);
        pendingEdits.clear();
        unsaved = false;
        if (fileChanged)
        {
            takeRecordsFromFile();
            pruneToLastNames();
        }
    }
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
    // A refresh prunes to the same list again and again: the set is built once.
    if (!prunesToLastNames || itemNames != lastItemList)
    {
        lastItemNames = std::unordered_set<juce::String>(itemNames.begin(), itemNames.end());
        lastItemList = itemNames;
    }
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
