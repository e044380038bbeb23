#pragma once

#include "content/ContentSource.h"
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
    /** Moves the file; never overwrites another item's file. */
    bool renameItemFile(const juce::String& oldName, const juce::String& newName) override;
    bool deleteItemFile(const ContentItem& item) override;
    bool createItemFromCurrent(const juce::String& itemName) override;
    bool overwriteItemFromCurrent(const juce::String& itemName) override;
    bool importItemFile(const juce::File& file, const juce::String& itemName) override;
    juce::File exportItem(const juce::String& itemName, const juce::File& folder) override;
    juce::String getItemText(const juce::String& itemName) override;
    juce::String getCurrentText() override { return currentAsText(); }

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

  private:
    void refreshItemFromFile(const juce::String& itemName);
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
    ScanIndex scanIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DirectoryContent)
};
