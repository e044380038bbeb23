#pragma once

#include "content/ContentSource.h"
#include "content/FolderListing.h"
#include "content/NaturalNameOrder.h"

#include <unordered_set>
#include <utility>
#include <vector>

/** A named set of item names: the "favorites" (kept in a small file beside
    the user presets) or the "pinned" items (kept in the plug-in state).

    Changes are saved asynchronously (a burst of changes writes once), then
    onChanged is called. Several instances share the favourites file: a save
    re-reads the file under the settings folder's lock and applies this
    set's own additions and removals onto what it holds now, so that marks
    another instance wrote in the meantime stay. Edits whose save failed are
    applied again after every reload until a save succeeds. Names are exact:
    "Lead" and "LEAD" are different items. */
class ContentSource::UserAttributes : private juce::AsyncUpdater
{
  public:
    /** file is empty for a set that lives only in the plug-in state;
        a disabled set ignores every operation. */
    UserAttributes(const juce::String& setName, const juce::File& file, bool enabled);
    ~UserAttributes() override;

    /** Called after every save attempt. */
    std::function<void()> onChanged;

    bool contains(const juce::String& itemName) const { return names.count(itemName) != 0; }
    void add(const juce::String& itemName);
    void remove(const juce::String& itemName);
    void set(const juce::String& itemName, bool shouldContain);
    /** Renames only when the old name is in the set. */
    void rename(const juce::String& oldName, const juce::String& newName);
    /** Reads the file (when the set has one), then prunes to the names when there are any. */
    void load(const juce::StringArray& itemNames);
    /** Loads again, pruned to the names of the last load, when the file
        changed since it was last read or written; true when it did. */
    bool reloadIfChanged();
    /** The "UserAttributes" tree: name attribute and one "item" per name, natural order. */
    juce::ValueTree toValueTree() const;
    /** Replaces the names from such a tree (its own name is ignored), then prunes. */
    void fromValueTree(const juce::ValueTree& tree, const juce::StringArray& itemNames);
    /** Drops the names that are not exactly one of the item names (from the
        shown set; the file keeps what other instances may still list). */
    void prune(const juce::StringArray& itemNames);
    /** Writes the file merged with what it holds now; false without a file or when writing failed. */
    bool save();

    const juce::String& getName() const noexcept { return name; }
    const juce::File& getFile() const noexcept { return file; }
    /** True after a change that has not been written to the file yet. */
    bool hasUnsavedChanges() const noexcept { return unsaved; }
    /** The names in natural order ignoring case (exact order between names
        differing only in case). */
    juce::StringArray getNames() const;
    int size() const noexcept { return (int) names.size(); }

  private:
    using NameSet = std::unordered_set<juce::String>;

    void changed();
    void edit(const juce::String& itemName, bool added);
    void applyPendingEdits(NameSet& target) const;
    void pruneToLastNames();
    /** Reads the file when its content changed since this set last read or wrote it;
        true when it did. */
    bool readFileIfChanged();
    /** names from the file's names with the unsaved edits on top. */
    void takeNamesFromFile();
    const NaturalNameOrder& getOrder() const;
    void handleAsyncUpdate() override;

    const juce::String name;
    const juce::File file;
    const bool enabled;
    NameSet names;
    // names in natural order, built when first asked for, then kept up to date
    mutable NaturalNameOrder order;
    mutable bool orderHoldsNames = false;
    // Every name in the file as this set last read or wrote it (unpruned: other
    // instances may list items this one does not), in order for writing.
    NameSet fileNames;
    NaturalNameOrder fileOrder;
    bool fileKnown = false;
    size_t readDigest = 0; // of the file's text as last read or written
    // This instance's additions (true) and removals (false) not yet written, in order.
    std::vector<std::pair<juce::String, bool>> pendingEdits;
    NameSet lastItemNames;
    juce::StringArray lastItemList;
    bool prunesToLastNames = false;
    FolderListing::FileStamp readStamp;
    bool unsaved = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UserAttributes)
};
