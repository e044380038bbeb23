#pragma once

#include "content/ContentSource.h"
#include "content/FolderListing.h"
#include "content/ScanIndex.h"

/** A content source over a folder the user can write to: one file per item,
    named (item name + extension). What an item file holds is left to the
    derived class (PresetsDirectoryContent). */
class DirectoryContent : public ContentSource
{
  public:
    DirectoryContent(PresetSlotHost& host, const juce::String& name, int presetSlot, const juce::File& folder,
                     const juce::String& extension, const juce::File& settingsFolder);

    bool hasFiles() const override { return true; }
    juce::String getItemExtension() const override { return extension; }
    /** Lists the folder's item files (not recursive, hidden files skipped);
        only files new or changed since the scan index recorded them are read. */
    void scan(bool force) override;
    bool loadItem(const ContentItem& item) override;
    bool loadText(const juce::String& xmlText) override;
    bool writeItemTags(const juce::String& itemName, const juce::StringArray& tags) override;
    bool writeItemAuthor(const juce::String& itemName, const juce::String& author) override;
    bool writeItemDescription(const juce::String& itemName, const juce::String& description) override;
    /** Moves the file in one step that never replaces another file (not even
        one whose name differs only in letter case). */
    bool renameItemFile(const juce::String& oldName, const juce::String& newName) override;
    bool deleteItemFile(const ContentItem& item) override;
    bool createItemFromCurrent(const juce::String& itemName) override;
    bool overwriteItemFromCurrent(const juce::String& itemName) override;
    bool importItemFile(const juce::File& file, const juce::String& itemName) override;
    juce::File exportItem(const juce::String& itemName, const juce::File& folder) override;
    juce::String getItemText(const juce::String& itemName) override;
    juce::String getCurrentText() override { return currentAsText(); }
    /** What fits a file name of at most 255 bytes once the extension and the
        safe writer's temporary-name additions are counted. */
    int getMaxItemNameBytes() const override;

    /** The most bytes of a file name on the file systems in use. */
    static constexpr int maxFileNameBytes = 255;
    /** What the safe writer adds to a file name for its temporary (".",
        ".", process id, "-", 16 hex digits, ".partial"). */
    static constexpr int temporaryNameExtraBytes = 34;

    /** The file keeping what earlier scans read ((source name) + ".index" in
        the settings folder), or an empty File without a settings folder. */
    const juce::File& getScanIndexFile() const noexcept { return scanIndex.getFile(); }

    /** folder / (item name + extension), or an empty File for an unsafe name. */
    juce::File getItemFile(const juce::String& itemName) const;
    const juce::File& getFolder() const noexcept { return folder; }

  protected:
    /** An item from the file's header: name from the file name, tags, author,
        desc; nothing when the reader refuses the file (it is neither listed
        nor loaded by name). */
    virtual std::optional<ContentItem> createItemFromFile(const juce::File& file) = 0;
    /** The current values of the slot as file text. */
    virtual juce::String currentAsText() = 0;
    /** Saves the current values of the slot to the file. */
    virtual bool writeCurrentTo(const juce::File& file) = 0;
    /** Copies the source file to the destination in this source's format;
        returns the new item, or nothing on failure. */
    virtual std::optional<ContentItem> importPreset(const juce::File& source, const juce::File& destination) = 0;
    /** Applies the file to the slot. */
    virtual bool loadFile(const juce::File& file) = 0;
    /** Applies XML text to the slot. */
    virtual bool loadFromText(const juce::String& xmlText) = 0;
    virtual bool writeTags(const juce::File& file, const juce::StringArray& tags) = 0;
    virtual bool writeAuthor(const juce::File& file, const juce::String& author) = 0;
    virtual bool writeDescription(const juce::File& file, const juce::String& description) = 0;

    bool itemFilesChangedOutside() override;

  private:
    /** Writes a new item file: into a hidden staging file first, then moved
        to the destination in one step that fails when the name is taken
        (also by a file another instance created meanwhile). */
    bool placeNewFile(const juce::File& destination, const std::function<bool(const juce::File&)>& writeTo);
    void refreshItemFromFile(const juce::String& itemName);
    /** The folder's item files sorted by name, with the folder's stamp taken just before. */
    std::vector<FolderListing::Entry> listFolder();
    /** Lists the folder and fills the items from the index and from the files it has no record of. */
    void scanFolder();
    /** Records the scan's items (in item order): the index's records that
        still matched and the fresh ones. */
    void updateScanIndex(const juce::HashMap<juce::String, ScanIndex::Record>& freshRecords, juce::int64 scanStart);
    /** The item file is about to change: its index record must not outlive it. */
    void forgetIndexed(const juce::String& itemName);

    const juce::File folder;
    const juce::String extension;
    bool scanned = false;
    // What the last scan or look saw: the folder's stamp, when it was taken,
    // and the item files (sorted by name).
    FolderListing::FileStamp folderStamp;
    juce::int64 folderStampTakenNs = 0;
    std::vector<FolderListing::Entry> lastListing;
    ScanIndex scanIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DirectoryContent)
};
