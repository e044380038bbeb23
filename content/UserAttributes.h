#pragma once

#include "content/ContentSource.h"

/** A named set of item names: the "favorites" (kept in a small file beside
    the user presets) or the "pinned" items (kept in the plug-in state).

    Changes are saved asynchronously (a burst of changes writes once), then
    onChanged is called. A set whose save failed keeps its in-memory names
    and is not reloaded over them until a save succeeds. */
class ContentSource::UserAttributes : private juce::AsyncUpdater
{
  public:
    /** file is empty for a set that lives only in the plug-in state;
        a disabled set ignores every operation. */
    UserAttributes(const juce::String& setName, const juce::File& file, bool enabled);
    ~UserAttributes() override;

    /** Called after every save attempt. */
    std::function<void()> onChanged;

    bool contains(const juce::String& itemName) const { return names.contains(itemName); }
    void add(const juce::String& itemName);
    void remove(const juce::String& itemName);
    void set(const juce::String& itemName, bool shouldContain);
    /** Renames only when the old name is in the set. */
    void rename(const juce::String& oldName, const juce::String& newName);
    /** Reads the file (when the set has one), then prunes to the names when there are any. */
    void load(const juce::StringArray& itemNames);
    /** The "UserAttributes" tree: name attribute and one "item" per name, natural order. */
    juce::ValueTree toValueTree() const;
    /** Replaces the names from such a tree (its own name is ignored), then prunes. */
    void fromValueTree(const juce::ValueTree& tree, const juce::StringArray& itemNames);
    /** Drops the names that are not exactly one of the item names. */
    void prune(const juce::StringArray& itemNames);
    /** Writes the file; false without a file or when writing failed. */
    bool save();

    const juce::String& getName() const noexcept { return name; }
    const juce::File& getFile() const noexcept { return file; }
    /** True after a change that has not been written to the file yet. */
    bool hasUnsavedChanges() const noexcept { return unsaved; }
    /** The names in natural order ignoring case. */
    juce::StringArray getNames() const;

  private:
    void changed();
    void readTree(const juce::ValueTree& tree);
    void handleAsyncUpdate() override;

    const juce::String name;
    const juce::File file;
    const bool enabled;
    juce::StringArray names;
    bool unsaved = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UserAttributes)
};
