#pragma once

#include "content/ContentSource.h"

/** Tags the user added to items of a read-only source (whose files cannot
    change), kept in "<source name>.tagging" beside the user presets.

    Changes are saved asynchronously, so a burst of edits writes the file
    once. Does nothing when the source's tags are not editable. */
class ContentSource::UserTagging : private juce::AsyncUpdater
{
  public:
    /** An empty file (tags not editable) disables the store. */
    explicit UserTagging(const juce::File& file);
    ~UserTagging() override;

    /** Reads the file, replacing the records; prunes to the names when there are any. */
    void load(const juce::StringArray& itemNames);
    /** Writes every record, names in natural order; false when writing failed. */
    bool save();
    /** The user tags of the item (exact name), empty when none. */
    juce::StringArray getTags(const juce::String& itemName) const;
    /** Stores the tags; an empty list removes the item's record. */
    void setTags(const juce::String& itemName, const juce::StringArray& tags);
    /** Drops every record whose name is not exactly one of the names. */
    void prune(const juce::StringArray& itemNames);

    bool isEnabled() const noexcept { return file != juce::File(); }
    const juce::File& getFile() const noexcept { return file; }
    /** True after a change that has not been written yet. */
    bool hasUnsavedChanges() const noexcept { return unsaved; }
    /** Number of stored records. */
    int size() const noexcept { return tagsByItem.size(); }

  private:
    void handleAsyncUpdate() override;

    const juce::File file;
    juce::HashMap<juce::String, juce::StringArray> tagsByItem{101};
    bool unsaved = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UserTagging)
};
