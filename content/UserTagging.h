#pragma once

#include "content/ContentSource.h"
#include "content/FolderListing.h"
#include "content/NaturalNameOrder.h"

#include <unordered_map>
#include <unordered_set>

/** Tags the user added to items of a read-only source (whose files cannot
    change), kept in "<source name>.tagging" beside the user presets.

    Changes are saved asynchronously, so a burst of edits writes the file
    once. Several instances share the file: a save re-reads it under the
    settings folder's lock and puts this store's own edits (the items whose
    tags it set) onto what it holds now, so that another instance's records
    stay. Does nothing when the source's tags are not editable. */
class ContentSource::UserTagging : private juce::AsyncUpdater
{
  public:
    /** An empty file (tags not editable) disables the store. */
    explicit UserTagging(const juce::File& file);
    ~UserTagging() override;

    /** Reads the file, replacing the records (this store's unsaved edits are
        applied again on top); prunes to the names when there are any. */
    void load(const juce::StringArray& itemNames);
    /** Loads again, pruned to the names of the last load, when the file
        changed since it was last read or written; true when it did. */
    bool reloadIfChanged();
    /** Writes every record, merged with the file, names in natural order;
        false when writing failed. */
    bool save();
    /** The user tags of the item (exact name), empty when none. */
    juce::StringArray getTags(const juce::String& itemName) const;
    /** Stores the tags; an empty list removes the item's record. */
    void setTags(const juce::String& itemName, const juce::StringArray& tags);
    /** Drops every record whose name is not exactly one of the names (from
        the records shown; the file keeps them for other instances). */
    void prune(const juce::StringArray& itemNames);

    bool isEnabled() const noexcept { return file != juce::File(); }
    const juce::File& getFile() const noexcept { return file; }
    /** True after a change that has not been written yet. */
    bool hasUnsavedChanges() const noexcept { return unsaved; }
    /** Number of stored records. */
    int size() const noexcept { return (int) tagsByItem.size(); }

  private:
    using Records = std::unordered_map<juce::String, juce::StringArray>;

    /** Reads the file when its content changed since this store last read or
        wrote it; true when it did. */
    bool readFileIfChanged();
    /** The records from the file's with the unsaved edits on top. */
    void takeRecordsFromFile();
    void applyPendingEdits(Records& target) const;
    void pruneToLastNames();
    void handleAsyncUpdate() override;

    const juce::File file;
    Records tagsByItem;
    // The items whose tags this store set since its last write (an empty list removes the record).
    Records pendingEdits;
    // Every record in the file as this store last read or wrote it (unpruned:
    // other instances may list items this one does not), names in order.
    Records fileRecords;
    NaturalNameOrder fileOrder;
    bool fileKnown = false;
    size_t readDigest = 0; // of the file's text as last read or written
    std::unordered_set<juce::String> lastItemNames;
    juce::StringArray lastItemList;
    bool prunesToLastNames = false;
    FolderListing::FileStamp readStamp;
    bool unsaved = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UserTagging)
};
