#pragma once

#include "content/AsyncNotification.h"
#include "content/ContentSource.h"

#include <atomic>
#include <functional>

/** The content sources one browser shows (the factory package, then the
    user folder), queried as one list. The sources are not owned; the
    plug-in keeps them alive longer than this set.

    Every source's change notification is funnelled into one asynchronous
    call of onContentChanged, so a burst of changes across sources costs the
    browser a single refresh. Message thread only. */
class ContentSourceSet
{
  public:
    ContentSourceSet();
    /** Detaches from the sources so none calls back into a dead set. */
    ~ContentSourceSet();

    /** Called once per message-loop cycle after any source changed. */
    std::function<void()> onContentChanged;

    /** Adds the sources not yet present (nulls skipped), refreshing each
        without a rescan; returns true when the set grew. */
    bool addSources(const juce::Array<ContentSource*>& newSources);
    /** Removes the source and detaches from it; false when it was not here. */
    bool removeSource(ContentSource* source);

    const juce::Array<ContentSource*>& getSources() const noexcept { return sources; }
    /** The first source added that takes new items, or null. */
    ContentSource* getWritableSource() const noexcept { return writableSource; }

    /** Every active source's items passing the filter state, the search text
        and the two switches, concatenated in source order. */
    juce::Array<ContentItem> findItems(const FilterDesign& filterState, const juce::String& searchText,
                                       bool favouritesOnly, bool pinnedOnly) const;
    /** Lets every source look for changes made outside (another instance
        wrote its files); true when any source changed. */
    bool followOutsideChanges();
    /** Every tag of every source, each once, in source order. */
    juce::StringArray getAllTags() const;
    /** Every item of every source, in source order. */
    juce::Array<ContentItem> getAllItems() const;
    /** Renames the tag on the items of every source. */
    void renameTag(const juce::String& oldTag, const juce::String& newTag);

    /** True once a source changed since the last call; clears the flag. */
    bool getAndClearContentChanged() noexcept { return contentChanged.exchange(false); }

  private:
    void sourceChanged();

    juce::Array<ContentSource*> sources;
    ContentSource* writableSource = nullptr;
    AsyncNotification notification;
    std::atomic<bool> contentChanged{false};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ContentSourceSet)
};
