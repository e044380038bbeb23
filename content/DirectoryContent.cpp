/*
 * Keeps a folder-backed content source in step with its folder. A scan lists the item files,
 * rebuilds unchanged ones from the scan index kept in the settings folder, and reads only new or
 * changed files through the derived class's createItemFromFile. The folder's own stamp and the
 * last listing let itemFilesChangedOutside notice other instances' edits, usually with a single
 * stat. Every method that changes an item file first drops that file's index record, so a later
 * scan cannot reuse header data the file no longer holds. New files are written under a staging
 * name and then moved into place with a rename that never replaces.
 */
#include "content/DirectoryContent.h"

#include "content/FolderListing.h"
#include "content/NoReplaceRename.h"
#include "content/Preset.h"
#include "content/RegularFile.h"
#include "content/SafeFileWriter.h"
#include "content/StaleDebris.h"
#include "content/UntrustedText.h"

#include <algorithm>

// The scan index gets a real file only when both the settings folder and the item folder are set;
// otherwise it is handed an empty File.
DirectoryContent::DirectoryContent(PresetSlotHost& slotHost, const juce::String& sourceName, int slot,
                                   const juce::File& itemFolder, const juce::String& itemExtension,
                                   const juce::File& settingsFolder)
    : ContentSource(slotHost, sourceName, slot, false, true, true, settingsFolder), folder(itemFolder),
      extension(itemExtension),
      scanIndex(settingsFolder != juce::File() && itemFolder != juce::File()
                    ? settingsFolder.getChildFile(sourceName + ".index")
                    : juce::File(),
                { itemFolder.getFullPathName(), itemExtension })
{
}

void DirectoryContent::scan(bool force)
{
    // An unforced scan after the first keeps the items already read; force lists the folder again.
    if (scanned && !force)
        return;

    // Items are cleared before the folder check, so a source without a folder ends up empty but
    // still counts as scanned.
    items.clearQuick();
    if (folder != juce::File())
        scanFolder();
    scanned = true;
}

void DirectoryContent::scanFolder()
{
    // Taken before listing: a file changed while the scan runs counts as too
    // recent to record.
    const auto scanStart = FolderListing::nowNs();
    scanIndex.loadOnce();

    // Recorded items are put back in the order of the last scan, which was
    // sorted, so that sorting them again is one pass; files read afresh follow.
    std::vector<std::pair<int, ContentItem>> recorded;
    juce::Array<ContentItem> fresh;
    juce::HashMap<juce::String, ScanIndex::Record> freshRecords;
    for (const auto& entry : listFolder())
    {
        const auto itemName = entry.fileName.dropLastCharacters(extension.length());
        if (!isSafeItemName(itemName))
            continue;

        // A non-negative position means the index holds a record still matching this entry, so the
        // item is rebuilt from that record without opening the file.
        if (const auto position = scanIndex.findUnchanged(entry); position >= 0)
        {
            const auto& record = scanIndex.getRecord(position);
            ContentItem item;
            item.source = this;
            item.name = itemName;
            item.tags = record.tags;
            item.author = record.author;
            item.desc = record.desc;
            // The record's position is kept so the sort below restores the last scan's order.
            recorded.emplace_back(position, std::move(item));
            continue;
        }

        // A file the derived reader refuses is skipped and gets no record, so it is read again on
        // every scan.
        auto item = createItemFromFile(folder.getChildFile(entry.fileName));
        if (!item)
            continue;
        item->name = itemName;
        freshRecords.set(itemName, {entry.fileName, entry.stamp, item->tags, item->author, item->desc});
        fresh.add(std::move(*item));
    }

    // Every record matched and nothing new: the index stays as it is.
    const auto indexUnchanged = fresh.isEmpty() && (int) recorded.size() == scanIndex.size();

    // This orders the recorded items by their position in the index, which is the sorted item
    // order of the last scan.
    std::sort(recorded.begin(), recorded.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    items.ensureStorageAllocated((int) recorded.size() + fresh.size());
    for (auto& entry : recorded)
        items.add(std::move(entry.second));
    items.addArray(fresh);
    sortItems();

    // A file deleted since the last scan leaves fewer recorded items than index records (say 9 of
    // 10) even with nothing fresh, so the index is rewritten without its record.
    if (!indexUnchanged)
        updateScanIndex(freshRecords, scanStart);
}

void DirectoryContent::updateScanIndex(const juce::HashMap<juce::String, ScanIndex::Record>& freshRecords,
                                       juce::int64 scanStart)
{
    // Stored in item order, so that the next scan finds them sorted.
    juce::Array<ScanIndex::Record> records;
    records.ensureStorageAllocated(items.size());
    for (const auto& item : items)
    {
        // A fresh record wins: the index may still hold the file's old one.
        if (freshRecords.contains(item.name))
            records.add(freshRecords[item.name]);
        else if (const auto position = scanIndex.positionOf(item.name + extension); position >= 0)
            records.add(scanIndex.getRecord(position));
    }
    scanIndex.update(std::move(records), scanStart);
}

std::vector<FolderListing::Entry> DirectoryContent::listFolder()
{
    // The time is taken before the stamp, so it never lies after the moment the stamp was read;
    // itemFilesChangedOutside measures the folder's age against it.
    folderStampTakenNs = FolderListing::nowNs();
    folderStamp = FolderListing::stampOfFile(folder);
    auto listing = FolderListing::listItemFiles(folder, extension);
    std::sort(listing.begin(), listing.end(),
              [](const auto& a, const auto& b) { return a.fileName.compare(b.fileName) < 0; });
    // The listing is kept for itemFilesChangedOutside to compare against.
    lastListing = listing;
    return listing;
}

bool DirectoryContent::itemFilesChangedOutside()
{
    // Before the first scan there is nothing to compare with, and a source without a folder has no
    // files.
    if (!scanned || folder == juce::File())
        return false;

    // Every file the safe writer replaces, and every item created, renamed or
    // deleted, changes the folder itself: one stat tells, once the folder's
    // time is older than a clock tick (two changes within one tick share a
    // time). Until then the item files themselves are compared.
    const auto stamp = FolderListing::stampOfFile(folder);
    // Example: if the folder was modified at T and the stamp was taken after T plus settleTimeNs,
    // an unchanged stamp proves nothing changed; a stamp taken sooner leads to the full comparison
    // below.
    if (stamp == folderStamp && stamp.modifiedNs < folderStampTakenNs - ScanIndex::settleTimeNs)
        return false;

    // Copied first, because listFolder overwrites lastListing.
    const auto seenBefore = lastListing;
    const auto listing = listFolder();
    // The four-iterator form also compares lengths, so an added or removed file counts as a
    // change; both listings are sorted by name, so entries line up.
    const auto same = std::equal(listing.begin(), listing.end(), seenBefore.begin(), seenBefore.end(),
                                 [](const auto& a, const auto& b) { return a.fileName == b.fileName && a.stamp == b.stamp; });
    return !same;
}

int DirectoryContent::getMaxItemNameBytes() const
{
    // Example: with a 4-byte extension, 255 - 34 - 4 leaves 217 bytes for the item name.
    return maxFileNameBytes - temporaryNameExtraBytes - (int) extension.getNumBytesAsUTF8();
}

void DirectoryContent::forgetIndexed(const juce::String& itemName)
{
    scanIndex.forget(itemName + extension);
}

juce::File DirectoryContent::getItemFile(const juce::String& itemName) const
{
    // An empty File for an unsafe name makes callers fail: existsAsFile is false for it, and the
    // others compare against juce::File() explicitly.
    if (folder == juce::File() || !isSafeItemName(itemName))
        return {};
    return folder.getChildFile(itemName + extension);
}

bool DirectoryContent::loadItem(const ContentItem& item)
{
    const auto file = getItemFile(item.name);
    return file.existsAsFile() && loadFile(file);
}

bool DirectoryContent::loadText(const juce::String& xmlText)
{
    return loadFromText(xmlText);
}

bool DirectoryContent::writeItemTags(const juce::String& itemName, const juce::StringArray& tags)
{
    // The record is dropped before the write and even if the write fails, so the next scan reads
    // the file itself.
    forgetIndexed(itemName);
    const auto file = getItemFile(itemName);
    return file.existsAsFile() && writeTags(file, tags);
}

bool DirectoryContent::writeItemAuthor(const juce::String& itemName, const juce::String& author)
{
    forgetIndexed(itemName);
    const auto file = getItemFile(itemName);
    return file.existsAsFile() && writeAuthor(file, author);
}

bool DirectoryContent::writeItemDescription(const juce::String& itemName, const juce::String& description)
{
    forgetIndexed(itemName);
    const auto file = getItemFile(itemName);
    return file.existsAsFile() && writeDescription(file, description);
}

bool DirectoryContent::renameItemFile(const juce::String& oldName, const juce::String& newName)
{
    // Renaming to the same name moves nothing and reports false.
    if (oldName == newName)
        return false;

    const auto oldFile = getItemFile(oldName);
    const auto newFile = getItemFile(newName);
    // Only the new name's safety is checked here; a file already under that name makes the
    // no-replace move fail.
    if (!oldFile.existsAsFile() || newFile == juce::File())
        return false;

    // Both names lose their records, so neither keeps one from before the move.
    forgetIndexed(oldName);
    forgetIndexed(newName);
    return NoReplaceRename::move(oldFile, newFile);
}

bool DirectoryContent::deleteItemFile(const ContentItem& item)
{
    // The record goes even if the delete fails; the file is then simply read afresh.
    forgetIndexed(item.name);
    const auto file = getItemFile(item.name);
    return file.existsAsFile() && file.deleteFile();
}

bool DirectoryContent::createItemFromCurrent(const juce::String& itemName)
{
    const auto file = getItemFile(itemName);
    // exists rather than existsAsFile: a folder with the item's file name blocks creation too.
    if (file == juce::File() || file.exists())
        return false;

    // The folder may not exist yet when the first item is created.
    folder.createDirectory();
    forgetIndexed(itemName);
    if (!placeNewFile(file, [this](const juce::File& staging) { return writeCurrentTo(staging); }))
        return false;

    // The item is read back from the written file, so it carries the header data a later scan
    // would find.
    const auto item = createItemFromFile(file);
    if (!item)
        return false;
    items.add(*item);
    return true;
}

bool DirectoryContent::overwriteItemFromCurrent(const juce::String& itemName)
{
    const auto file = getItemFile(itemName);
    forgetIndexed(itemName);
    // Only an existing item file is overwritten; a missing one gives false without a file being
    // created.
    if (!file.existsAsFile() || !writeCurrentTo(file))
        return false;

    // An item not in the list is left alone; the write still happened.
    refreshItemFromFile(itemName);
    return true;
}

bool DirectoryContent::placeNewFile(const juce::File& destination,
                                    const std::function<bool(const juce::File&)>& writeTo)
{
    // A short staging name: the item's own name may already be as long as a
    // file name allows. Named like the safe writer's temporaries, so that one
    // left behind by a killed process is cleared away with theirs.
    const auto staging = folder.getChildFile(StaleDebris::makePartialFileName("new" + extension));
    // A staging file already present makes the call fail rather than be overwritten.
    if (staging.exists())
        return false;
    const auto placed = writeTo(staging) && NoReplaceRename::move(staging, destination);
    // Deleting afterwards covers both outcomes: after a successful move the staging name no longer
    // exists, and after a failure the partial file is removed.
    staging.deleteFile();
    return placed;
}

void DirectoryContent::refreshItemFromFile(const juce::String& itemName)
{
    auto* item = findItem(itemName);
    if (item == nullptr)
        return;

    // An unreadable file leaves the listed item's old data in place.
    const auto fresh = createItemFromFile(getItemFile(itemName));
    if (!fresh)
        return;
    item->name = fresh->name;
    item->tags = fresh->tags;
    item->author = fresh->author;
    item->desc = fresh->desc;
}

bool DirectoryContent::importItemFile(const juce::File& file, const juce::String& itemName)
{
    const auto destination = getItemFile(itemName);
    // Refused when the source file is missing, the name is unsafe, the destination already exists,
    // or an item of that name is already listed.
    if (!file.existsAsFile() || destination == juce::File() || destination.exists() || findItem(itemName) != nullptr)
        return false;

    folder.createDirectory();
    forgetIndexed(itemName);
    std::optional<ContentItem> item;
    // The lambda stores importPreset's result, so item holds a value whenever placeNewFile
    // succeeds.
    if (!placeNewFile(destination, [&](const juce::File& staging) { return (item = importPreset(file, staging)).has_value(); }))
        return false;

    // The requested name wins over whatever name importPreset gave the item.
    item->name = itemName;
    items.add(*item);
    return true;
}

juce::File DirectoryContent::exportItem(const juce::String& itemName, const juce::File& destinationFolder)
{
    const auto file = getItemFile(itemName);
    if (!file.existsAsFile() || destinationFolder == juce::File())
        return {};

    // Exports land in destinationFolder / (source name) / (the item's file name).
    const auto sourceFolder = destinationFolder.getChildFile(getName());
    const auto destination = sourceFolder.getChildFile(file.getFileName());
    if (!sourceFolder.createDirectory())
        return {};

    // Regular files only: a FIFO in the preset folder would block the copy.
    const auto in = RegularFile::openForReading(file);
    // The copy is capped at maxPresetFileBytes and goes through the safe writer, so a failed copy
    // leaves any earlier export in place.
    if (in == nullptr || !SafeFileWriter::replaceFromStream(destination, *in, Preset::maxPresetFileBytes))
        return {};
    return destination;
}

juce::String DirectoryContent::getItemText(const juce::String& itemName)
{
    return UntrustedText::fromFile(getItemFile(itemName), Preset::maxPresetFileBytes);
}
