/*
 * Implements the shared logic of a content source over an item list that subclasses fill in scan()
 * and change through the virtual file hooks. Each editing call checks read-only state and the name
 * first, then calls the subclass hook, and only when it succeeds updates the in-memory item, the
 * favourites and pinned sets, re-sorts and calls announceChange. announceChange sets the flag and
 * triggers the asynchronous refresh(false). refresh rebuilds the tag lists from the scanned items
 * and merges user tags for read-only, tag-editable sources. It then reloads favourites and
 * reapplies the favourite and pinned flags. Names are looked up exactly first, then ignoring case.
 */
#include "content/ContentSource.h"

#include "content/UserAttributes.h"
#include "content/UserTagging.h"

#include <unordered_set>

namespace
{
// Mode 1 needs every tag of the row on the item; any other mode needs at least one. Example: row
// {Bass, Dark} against item tags {Bass} fails in mode 1 and passes otherwise.
bool rowHolds(const TagGroup& row, const juce::StringArray& itemTags)
{
    if (row.mode == 1)
    {
        for (const auto& tag : row.tags)
            if (!itemTags.contains(tag))
                return false;
        return true;
    }
    for (const auto& tag : row.tags)
        if (itemTags.contains(tag))
            return true;
    return false;
}
} // namespace

ContentSource::ContentSource(PresetSlotHost& slotHost, const juce::String& sourceName, int slot, bool isReadOnly,
                             bool isTagsEditable, bool isFavouritesEnabled, const juce::File& settingsFolder)
    : host(slotHost), name(sourceName), presetSlot(slot), readOnly(isReadOnly), tagsEditable(isTagsEditable),
      favouritesEnabled(isFavouritesEnabled)
{
    // A default-constructed File means there is no settings folder, so nothing is ever written to
    // disk.
    const auto canStore = settingsFolder != juce::File();
    userTagging = std::make_unique<UserTagging>(
        tagsEditable && canStore ? settingsFolder.getChildFile(name + ".tagging") : juce::File());
    favourites = std::make_unique<UserAttributes>(
        "favorites", canStore ? settingsFolder.getChildFile(name + ".favorites") : juce::File(), favouritesEnabled);
    // The pinned set has no file: it lives only in the plug-in state through toValueTree and
    // fromValueTree.
    pinnedSet = std::make_unique<UserAttributes>("pinned", juce::File(), favouritesEnabled);
    pinnedSet->onChanged = [this] { applyAttributeFlags(); };
    // Several announceChange calls in one message-loop cycle lead to a single refresh, which never
    // forces a rescan.
    changeNotifier.setFunction([this] { refresh(false); });
}

ContentSource::~ContentSource()
{
    // Stops a queued refresh from running on this source after it has been destroyed.
    changeNotifier.cancelPendingUpdate();
    // Only unsaved changes are written: a source destroyed before it was ever
    // refreshed must not replace the user's files with empty sets.
    if (readOnly && userTagging->hasUnsavedChanges())
        userTagging->save();
    // Favourites are saved for every kind of source, not only read-only ones.
    if (favourites->hasUnsavedChanges())
        favourites->save();
}

void ContentSource::refresh(bool force)
{
    // The subclass rebuilds items first; everything below works on the fresh list.
    scan(force);

    // Names are taken before user tags are merged, for the stores' load calls below.
    const auto names = getItemNames();
    const auto keepsUserTags = readOnly && tagsEditable;
    // Resetting to the remembered scanned tags keeps user tags from a previous refresh from piling
    // up, or lingering after the user removed them. An item with no remembered entry gets an empty
    // list.
    if (keepsUserTags)
        for (auto& item : items)
            item.tags = ownTagsByItem[item.name];

    // A hash set keeps this linear: thousands of items, a few tags each.
    itemTags.clear();
    // itemTags keeps each tag once, in first-seen order over the items.
    std::unordered_set<juce::String> seen;
    for (const auto& item : items)
        for (const auto& tag : item.tags)
            if (seen.insert(tag).second)
                itemTags.add(tag);

    if (keepsUserTags)
    {
        userTagging->load(names);
        userTags.clear();
        std::unordered_set<juce::String> seenUserTags;
        for (auto& item : items)
            for (const auto& tag : userTagging->getTags(item.name))
            {
                // A user tag equal to one of the item's own tags stays on the item only once.
                // userTags may still repeat a package tag; getAllTags removes that overlap.
                item.tags.addIfNotAlreadyThere(tag);
                if (seenUserTags.insert(tag).second)
                    userTags.add(tag);
            }
    }

    // The scan made new item objects, so the flags must be set again from the sets.
    favourites->load(names);
    applyAttributeFlags();

    if (onContentChanged)
        onContentChanged();
}

void ContentSource::rememberOwnTags()
{
    // Keyed by item name; refresh reads it back for read-only sources that allow tag editing.
    ownTagsByItem.clear();
    for (const auto& item : items)
        ownTagsByItem.set(item.name, item.tags);
}

void ContentSource::applyAttributeFlags()
{
    for (auto& item : items)
    {
        item.favourite = favourites->contains(item.name);
        item.pinned = pinnedSet->contains(item.name);
    }
}

ContentItem* ContentSource::findItem(const juce::String& itemName)
{
    if (itemName.isEmpty())
        return nullptr;
    // One pass: an exact match returns at once, and the first match ignoring case is kept as the
    // fallback. Example: with "LEAD" then "Lead", "Lead" finds the second and "lead" finds "LEAD".
    ContentItem* sameIgnoringCase = nullptr;
    for (auto& item : items)
    {
        if (item.name == itemName)
            return &item;
        if (sameIgnoringCase == nullptr && item.name.equalsIgnoreCase(itemName))
            sameIgnoringCase = &item;
    }
    return sameIgnoringCase;
}

bool ContentSource::isNameTakenByAnother(const juce::String& itemName, const ContentItem* except) const
{
    // Comparing by address lets an item take a case variant of its own name.
    for (const auto& item : items)
        if (&item != except && item.name.equalsIgnoreCase(itemName))
            return true;
    return false;
}

juce::StringArray ContentSource::getAllTags() const
{
    // Example: item tags {Bass, Pad} and user tags {Pad, Mine} give {Bass, Pad, Mine}; the
    // comparison is case-sensitive.
    auto all = itemTags;
    const std::unordered_set<juce::String> known(itemTags.begin(), itemTags.end());
    for (const auto& tag : userTags)
        if (known.count(tag) == 0)
            all.add(tag);
    return all;
}

juce::StringArray ContentSource::getItemNames() const
{
    juce::StringArray names;
    for (const auto& item : items)
        names.add(item.name);
    return names;
}

void ContentSource::sortItems()
{
    ContentItem::sortList(items);
}

void ContentSource::announceChange()
{
    contentChanged = true;
    changeNotifier.trigger();
}

bool ContentSource::loadItemByName(const juce::String& itemName)
{
    const auto* item = findItem(itemName);
    return item != nullptr && loadItem(*item);
}

bool ContentSource::saveCurrentAs(const juce::String& itemName)
{
    if (readOnly || whyNameIsRefused(itemName).isNotEmpty())
        return false;

    // The item of exactly this name when there is one: with "Lead" and "LEAD"
    // side by side, saving "Lead" is about Lead.
    auto* existing = findItem(itemName);
    // Example: an item "Lead" and a save as "LEAD" give onlyCaseChanges true; a save as "Lead"
    // gives false and just overwrites.
    const auto oldName = existing != nullptr ? existing->name : juce::String();
    const auto onlyCaseChanges = existing != nullptr && oldName != itemName;

    // On a case-sensitive file system the old file keeps its old spelling;
    // renaming it first (never onto another file) makes the overwrite hit it
    // on every file system.
    if (onlyCaseChanges && !renameItemFile(oldName, itemName))
        return false;

    // An existing item, found exactly or by case, is overwritten; otherwise a new item is created.
    const auto saved = existing != nullptr ? overwriteItemFromCurrent(itemName) : createItemFromCurrent(itemName);
    if (!saved)
        return false;

    if (onlyCaseChanges)
    {
        // The marks are stored under exact names, so they must follow the new spelling.
        favourites->rename(oldName, itemName);
        pinnedSet->rename(oldName, itemName);
    }
    sortItems();
    announceChange();
    return true;
}

juce::String ContentSource::importFile(const juce::File& file)
{
    if (readOnly)
        return {};

    // Example: importing "Pad" while "Pad" and "Pad (1)" exist yields "Pad (2)". The check below
    // still applies to the final name.
    const auto itemName = makeUniqueName(storableImportName(file.getFileNameWithoutExtension()));
    if (whyNameIsRefused(itemName).isNotEmpty() || !importItemFile(file, itemName))
        return {};

    sortItems();
    announceChange();
    return itemName;
}

bool ContentSource::renameItem(const juce::String& oldName, const juce::String& newName)
{
    if (readOnly || whyNameIsRefused(newName).isNotEmpty())
        return false;

    auto* item = findItem(oldName);
    if (item == nullptr)
        return false;

    // Another item answering to the new name would make two items with one identity.
    if (isNameTakenByAnother(newName, item))
        return false;

    // Copied before the file rename, because the sets below need the old spelling.
    const auto previousName = item->name;
    if (!renameItemFile(previousName, newName))
        return false;

    // The in-memory name changes only after the file rename succeeded, so a failure leaves the
    // item as it was.
    item->name = newName;
    favourites->rename(previousName, newName);
    pinnedSet->rename(previousName, newName);
    sortItems();
    announceChange();
    return true;
}

bool ContentSource::deleteItem(const juce::String& itemName)
{
    if (readOnly)
        return false;

    auto* item = findItem(itemName);
    if (item == nullptr || !deleteItemFile(*item))
        return false;

    // Copied first: once the item is removed, the pointer no longer refers to it.
    const auto removedName = item->name;
    // Removal by address, so a sibling whose name differs only in case stays in the list.
    items.removeIf([&](const ContentItem& candidate) { return &candidate == item; });
    favourites->remove(removedName);
    pinnedSet->remove(removedName);
    announceChange();
    return true;
}

bool ContentSource::setItemTags(const juce::String& itemName, const juce::StringArray& newTags)
{
    if (!tagsEditable)
        return false;

    auto* item = findItem(itemName);
    if (item == nullptr)
        return false;

    if (readOnly)
    {
        // Only tags outside the built-in list go to the tagging store; the item itself still shows
        // the full list.
        auto userOnly = newTags;
        for (const auto& tag : getBuiltInTags())
            userOnly.removeString(tag);
        userTagging->setTags(item->name, userOnly);
    }
    else if (!writeItemTags(item->name, newTags))
    {
        return false;
    }

    item->tags = newTags;
    announceChange();
    return true;
}

bool ContentSource::setItemAuthor(const juce::String& itemName, const juce::String& author)
{
    auto* item = findItem(itemName);
    if (readOnly || item == nullptr || !writeItemAuthor(item->name, author))
        return false;
    item->author = author;
    announceChange();
    return true;
}

bool ContentSource::setItemDescription(const juce::String& itemName, const juce::String& description)
{
    auto* item = findItem(itemName);
    if (readOnly || item == nullptr || !writeItemDescription(item->name, description))
        return false;
    item->desc = description;
    announceChange();
    return true;
}

void ContentSource::renameTag(const juce::String& oldTag, const juce::String& newTag)
{
    // Each name is looked up again, so with case-variant names each one reaches its own item. The
    // result of setItemTags is ignored, so items it refuses keep the old tag.
    for (const auto& itemName : getItemNames())
    {
        const auto* item = findItem(itemName);
        if (item == nullptr || !item->tags.contains(oldTag) || item->tags.contains(newTag))
            continue;
        auto tags = item->tags;
        // The new tag takes the old one's position. Example: {Pad, Warm} renamed Pad→Soft gives
        // {Soft, Warm}.
        tags.set(tags.indexOf(oldTag), newTag);
        setItemTags(itemName, tags);
    }
}

juce::Array<ContentItem> ContentSource::findItems(const FilterDesign& filterState, const juce::String& searchText,
                                                  bool favouritesOnly, bool pinnedOnly) const
{
    juce::Array<ContentItem> found;
    if (!active)
        return found;

    for (const auto& item : items)
    {
        // Items are copied out; the search matches the name only, as a substring ignoring case.
        if ((pinnedOnly && !item.pinned) || (favouritesOnly && !item.favourite))
            continue;
        if (searchText.isNotEmpty() && !item.name.containsIgnoreCase(searchText))
            continue;

        auto passes = true;
        // Every non-empty row must hold, so rows combine with AND. An empty row never filters.
        for (const auto& row : filterState.groups)
            if (!row.tags.isEmpty() && !rowHolds(row, item.tags))
                passes = false;
        if (passes)
            found.add(item);
    }
    return found;
}

juce::String ContentSource::makeUniqueName(const juce::String& proposedName) const
{
    auto taken = [this](const juce::String& candidate)
    {
        for (const auto& item : items)
            if (item.name.equalsIgnoreCase(candidate))
                return true;
        return false;
    };

    auto candidate = proposedName;
    // Names are compared ignoring case, so "pad" blocks "Pad". Example: "Pad" taken and "Pad (1)"
    // free gives "Pad (1)".
    for (int counter = 1; taken(candidate) && counter < 100000; ++counter)
        candidate = proposedName + " (" + juce::String(counter) + ")";
    return candidate;
}

void ContentSource::setPinned(const juce::String& itemName, bool shouldBePinned)
{
    auto* item = findItem(itemName);
    if (!favouritesEnabled || item == nullptr)
        return;
    // Stored under the item's real name, so a call with a different letter case still marks the
    // matched item.
    pinnedSet->set(item->name, shouldBePinned);
    item->pinned = shouldBePinned;
    announceChange();
}

void ContentSource::togglePinned(const juce::String& itemName)
{
    // Reads the current state from the set rather than the item flag.
    if (const auto* item = findItem(itemName))
        setPinned(itemName, !pinnedSet->contains(item->name));
}

void ContentSource::setFavourite(const juce::String& itemName, bool shouldBeFavourite)
{
    auto* item = findItem(itemName);
    if (!favouritesEnabled || item == nullptr)
        return;
    favourites->set(item->name, shouldBeFavourite);
    item->favourite = shouldBeFavourite;
    announceChange();
}

void ContentSource::toggleFavourite(const juce::String& itemName)
{
    if (const auto* item = findItem(itemName))
        setFavourite(itemName, !favourites->contains(item->name));
}

juce::ValueTree ContentSource::toValueTree() const
{
    // Only the name and the pinned set go into the state; favourites live in their own file.
    juce::ValueTree tree("ContentSource");
    tree.setProperty("name", name, nullptr);
    tree.appendChild(pinnedSet->toValueTree(), nullptr);
    return tree;
}

bool ContentSource::followOutsideChanges()
{
    // Both calls always run, so each store reloads when it changed. The tagging check runs only
    // for read-only sources that allow tag editing.
    const auto filesChanged = itemFilesChangedOutside();
    const auto favouritesChanged = favourites->reloadIfChanged();
    const auto taggingChanged = readOnly && tagsEditable && userTagging->reloadIfChanged();
    if (!filesChanged && !favouritesChanged && !taggingChanged)
        return false;
    contentChanged = true;
    // A full rescan is forced only when the item files themselves changed.
    refresh(filesChanged);
    return true;
}

void ContentSource::fromValueTree(const juce::ValueTree& tree)
{
    // A tree saved for another source name is ignored.
    if (!tree.hasType("ContentSource") || tree.getProperty("name").toString() != name)
        return;
    pinnedSet->fromValueTree(tree.getChildWithName("UserAttributes"), getItemNames());
    applyAttributeFlags();
}

bool ContentSource::isSafeItemName(const juce::String& itemName)
{
    // A leading dot hides the file: never listed, so never an item.
    if (itemName.trim().isEmpty() || itemName.startsWithChar('.'))
        return false;
    for (auto p = itemName.getCharPointer(); !p.isEmpty(); ++p)
        if (*p < 32 || *p == '/' || *p == '\\' || *p == 127)
            return false;
    return true;
}

juce::String ContentSource::whyNameIsRefused(const juce::String& itemName) const
{
    // Checked in this order so the most specific message wins: the leading dot is tested before
    // isSafeItemName, which also refuses it.
    if (itemName.trim().isEmpty())
        return "Enter a name.";
    if (itemName.startsWithChar('.'))
        return "A name cannot start with \".\": the file would be hidden.";
    if (!isSafeItemName(itemName))
        return "A name cannot hold / \\ or control characters.";
    // The limit counts UTF-8 bytes. Example: 400 three-byte characters are 1200 bytes, above the
    // default 1024.
    if ((int) itemName.getNumBytesAsUTF8() > getMaxItemNameBytes())
        return "This name is too long for a file name: shorten it.";
    return {};
}

juce::String ContentSource::storableImportName(const juce::String& proposedName) const
{
    juce::String cleaned;
    for (auto p = proposedName.getCharPointer(); !p.isEmpty(); ++p)
    {
        const auto c = *p;
        // Unsafe characters become spaces instead of being dropped, so the words stay apart.
        cleaned += juce::String::charToString(c < 32 || c == 127 || c == '/' || c == '\\' ? (juce::juce_wchar) ' ' : c);
    }
    cleaned = cleaned.trim();
    // Example: ". .x" becomes " .x", trimmed to ".x", then "x".
    while (cleaned.startsWithChar('.'))
        cleaned = cleaned.substring(1).trimStart();
    if (cleaned.isEmpty())
        cleaned = "Imported";

    // Room for the " (n)" a second import of the same file adds.
    constexpr int suffixRoom = 10;
    // Trims one character at a time until the name fits 10 bytes under the limit (1014 by
    // default), always keeping at least one character.
    while (cleaned.length() > 1 && (int) cleaned.getNumBytesAsUTF8() > getMaxItemNameBytes() - suffixRoom)
        cleaned = cleaned.dropLastCharacters(1);
    // Cutting can leave a trailing space.
    return cleaned.trimEnd();
}
