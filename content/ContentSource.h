#pragma once

#include "content/AsyncNotification.h"
#include "content/ContentItem.h"
#include "content/FilterDesign.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class PresetSlotHost;

/** A named, scanned collection of items of one kind (presets): a folder the
    user writes to (DirectoryContent) or a read-only signed package
    (PackageContent). Owns the item list, the user-tagging store and the
    "favorites" and "pinned" attribute sets.

    Message thread only. Every change sets the content-changed flag and
    triggers one asynchronous refresh per message-loop cycle. Failures come
    back as false, null or empty values and leave the item list unchanged. */
class ContentSource
{
  public:
    class UserTagging;
    class UserAttributes;

    /** settingsFolder holds the tagging and favourites files (the "settings"
        folder of the user presets); it is created on the first save. */
    ContentSource(PresetSlotHost& host, const juce::String& name, int presetSlot, bool readOnly, bool tagsEditable,
                  bool favouritesEnabled, const juce::File& settingsFolder);
    /** Saves the tagging store (read-only sources) and the favourites. */
    virtual ~ContentSource();

    /** Called after every refresh; the browser sets it. */
    std::function<void()> onContentChanged;

    // Overridable behaviour; defaults answer "nothing here".
    virtual bool hasFiles() const { return false; }
    virtual juce::String getItemExtension() const { return {}; }
    virtual bool isWritable() const { return !readOnly; }
    virtual juce::StringArray getBuiltInTags() const { return {}; }
    virtual void scan(bool force) = 0;
    virtual bool loadItem(const ContentItem&) { return false; }
    virtual bool loadText(const juce::String&) { return false; }
    virtual bool writeItemTags(const juce::String&, const juce::StringArray&) { return false; }
    virtual bool writeItemAuthor(const juce::String&, const juce::String&) { return false; }
    virtual bool writeItemDescription(const juce::String&, const juce::String&) { return false; }
    virtual bool renameItemFile(const juce::String&, const juce::String&) { return false; }
    virtual bool deleteItemFile(const ContentItem&) { return false; }
    virtual bool createItemFromCurrent(const juce::String&) { return false; }
    virtual bool overwriteItemFromCurrent(const juce::String&) { return false; }
    virtual bool importItemFile(const juce::File&, const juce::String&) { return false; }
    /** Writes the item under folder/(source name)/(item name + extension);
        returns the written file or an empty File. */
    virtual juce::File exportItem(const juce::String&, const juce::File&) { return {}; }
    virtual juce::String getItemText(const juce::String&) { return {}; }
    virtual juce::String getCurrentText() { return {}; }
    /** No source can be removed from the browser's list. */
    bool isRemovable() const { return false; }

    /** Rescans when forced or never scanned, rebuilds the tag lists, user tags,
        favourites and pins, then calls onContentChanged. */
    void refresh(bool force);
    const juce::Array<ContentItem>& getItems() const noexcept { return items; }
    /** The item with exactly that name, else the first one whose name differs
        only in letter case, else null (also for the empty name). A folder may
        hold "Lead" and "LEAD": each name finds its own file. The pointer is
        valid until the item list next changes. */
    ContentItem* findItem(const juce::String& itemName);
    /** Item tags followed by the user tags not already among them. */
    juce::StringArray getAllTags() const;
    const juce::StringArray& getUserTags() const noexcept { return userTags; }

    /** Loads the named item of this source into the preset slot. */
    bool loadItemByName(const juce::String& itemName);
    /** Creates or overwrites the item from the current values: the item of
        exactly that name when there is one; otherwise a save that changes only
        the letter case of an item's name renames that item and its marks
        (the browser asks first). Never replaces any other file. */
    bool saveCurrentAs(const juce::String& itemName);
    /** Copies a preset file in under a unique name made from its file name
        (made storable: no leading dots, short enough for a file name);
        returns that name, or the empty text on failure. */
    juce::String importFile(const juce::File& file);
    bool renameItem(const juce::String& oldName, const juce::String& newName);
    bool deleteItem(const juce::String& itemName);
    /** Writable sources write the item's file; read-only sources keep the
        tags the package does not already use in the user-tagging store. */
    bool setItemTags(const juce::String& itemName, const juce::StringArray& newTags);
    bool setItemAuthor(const juce::String& itemName, const juce::String& author);
    bool setItemDescription(const juce::String& itemName, const juce::String& description);
    /** Replaces the tag on every item carrying it (unless it already has the new one). */
    void renameTag(const juce::String& oldTag, const juce::String& newTag);
    /** Items passing the filter state (one tag row per group, mode 1 = all),
        the search text and the two switches, in item order. Inactive: none. */
    juce::Array<ContentItem> findItems(const FilterDesign& filterState, const juce::String& searchText,
                                       bool favouritesOnly, bool pinnedOnly) const;
    /** The proposed name, or it with " (n)" appended, that no item has. */
    juce::String makeUniqueName(const juce::String& proposedName) const;

    void setPinned(const juce::String& itemName, bool shouldBePinned);
    void togglePinned(const juce::String& itemName);
    void setFavourite(const juce::String& itemName, bool shouldBeFavourite);
    void toggleFavourite(const juce::String& itemName);
    /** Looks (a few stat calls) whether the files behind this source changed
        since it read them: written by another instance or another program.
        When so, reads them again, rebuilds the items and calls
        onContentChanged; true when it did. */
    bool followOutsideChanges();

    /** The pinned set for the plug-in state: a "ContentSource" tree. */
    juce::ValueTree toValueTree() const;
    /** Restores the pinned set from a tree made by toValueTree for this source's name. */
    void fromValueTree(const juce::ValueTree& tree);

    const juce::String& getName() const noexcept { return name; }
    int getPresetSlot() const noexcept { return presetSlot; }
    bool isReadOnly() const noexcept { return readOnly; }
    bool areTagsEditable() const noexcept { return tagsEditable; }
    bool areFavouritesEnabled() const noexcept { return favouritesEnabled; }
    bool isActive() const noexcept { return active; }
    void setActive(bool shouldBeActive) { active = shouldBeActive; }
    /** True once a change happened since the last call; clears the flag. */
    bool getAndClearContentChanged() noexcept { return contentChanged.exchange(false); }

    UserTagging& getUserTagging() noexcept { return *userTagging; }
    UserAttributes& getFavourites() noexcept { return *favourites; }
    UserAttributes& getPinned() noexcept { return *pinnedSet; }

    /** A name usable as a single file name: not empty, no path separators or
        control characters, not "." or "..". Names from users and packages
        pass this before any file is touched. */
    static bool isSafeItemName(const juce::String& itemName);

    /** Why the name cannot be given to an item of this source (saving,
        renaming), in words for the user, or the empty text when it can: not
        a safe name, starting with "." (the file would be hidden and never
        listed), or too long for a file name. */
    juce::String whyNameIsRefused(const juce::String& itemName) const;
    /** The most bytes (UTF-8) a new item name may take. */
    virtual int getMaxItemNameBytes() const { return 1024; }

  protected:
    /** Signals a change: sets the flag and schedules one refresh. */
    void announceChange();
    juce::StringArray getItemNames() const;
    void sortItems();
    /** Remembers the scanned tags of every item; read-only sources rebuild
        the visible tags from them plus the user's on each refresh. */
    void rememberOwnTags();
    PresetSlotHost& getHost() noexcept { return host; }
    /** True when the items' files changed since the last scan (folder sources). */
    virtual bool itemFilesChangedOutside() { return false; }

    juce::Array<ContentItem> items;
    juce::StringArray itemTags, userTags;

  private:
    void applyAttributeFlags();
    /** True when another item than the given one is named name, ignoring case. */
    bool isNameTakenByAnother(const juce::String& itemName, const ContentItem* except) const;
    /** The name made storable for an imported file: no leading dots or
        unsafe characters, room left for a " (n)" suffix. */
    juce::String storableImportName(const juce::String& proposedName) const;

    PresetSlotHost& host;
    const juce::String name;
    const int presetSlot;
    bool active = true;
    const bool readOnly, tagsEditable, favouritesEnabled;
    std::unique_ptr<UserTagging> userTagging;
    std::unique_ptr<UserAttributes> favourites, pinnedSet;
    AsyncNotification changeNotifier;
    std::atomic<bool> contentChanged{false};
    juce::HashMap<juce::String, juce::StringArray> ownTagsByItem{101};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ContentSource)
};
