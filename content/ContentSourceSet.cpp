/*
 * Gathers several content sources, which it does not delete, into one browsing view. Each added
 * source is refreshed, and its onContentChanged is routed to sourceChanged. sourceChanged sets a
 * flag and triggers an asynchronous notification, which in turn calls the set's own
 * onContentChanged. The first source that is not read-only becomes the writable source, and a new
 * one is picked when it is removed. Queries run over the sources in the order they were added and
 * join the results.
 */
#include "content/ContentSourceSet.h"

#include <unordered_set>

ContentSourceSet::ContentSourceSet()
{
    // Runs later from the notification, not inside the source's call.
    notification.setFunction([this]
                             {
                                 if (onContentChanged)
                                     onContentChanged();
                             });
}

ContentSourceSet::~ContentSourceSet()
{
    // Sources may outlive the set, so their callbacks must no longer reach it.
    for (auto* source : sources)
        source->onContentChanged = nullptr;
}

bool ContentSourceSet::addSources(const juce::Array<ContentSource*>& newSources)
{
    const auto before = sources.size();
    for (auto* source : newSources)
    {
        if (source == nullptr || sources.contains(source))
            continue;
        // Refreshed before the callback is attached, so this first refresh does not notify the
        // set.
        source->refresh(false);
        source->onContentChanged = [this] { sourceChanged(); };
        if (writableSource == nullptr && !source->isReadOnly())
            writableSource = source;
        sources.add(source);
    }
    return sources.size() != before;
}

bool ContentSourceSet::removeSource(ContentSource* source)
{
    if (source == nullptr || !sources.contains(source))
        return false;
    source->onContentChanged = nullptr;
    sources.removeFirstMatchingValue(source);
    if (writableSource == source)
    {
        writableSource = nullptr;
        // The first remaining source that is not read-only takes over, if there is one.
        for (auto* remaining : sources)
            if (!remaining->isReadOnly())
            {
                writableSource = remaining;
                break;
            }
    }
    return true;
}

juce::Array<ContentItem> ContentSourceSet::findItems(const FilterDesign& filterState, const juce::String& searchText,
                                                     bool favouritesOnly, bool pinnedOnly) const
{
    // Moved, not copied: each item copy allocates its tag list, and a query
    // over thousands of items runs on every keystroke in the search.
    juce::Array<ContentItem> found;
    for (auto* source : sources)
    {
        auto part = source->findItems(filterState, searchText, favouritesOnly, pinnedOnly);
        // The first part is moved in whole; later parts are appended item by item.
        if (found.isEmpty())
        {
            found = std::move(part);
            continue;
        }
        found.ensureStorageAllocated(found.size() + part.size());
        for (auto& item : part)
            found.add(std::move(item));
    }
    return found;
}

juce::StringArray ContentSourceSet::getAllTags() const
{
    juce::StringArray tags;
    std::unordered_set<juce::String> seen;
    for (auto* source : sources)
        for (const auto& tag : source->getAllTags())
            if (seen.insert(tag).second)
                tags.add(tag);
    return tags;
}

bool ContentSourceSet::followOutsideChanges()
{
    auto changed = false;
    for (auto* source : sources)
        changed = source->followOutsideChanges() || changed;
    return changed;
}

juce::Array<ContentItem> ContentSourceSet::getAllItems() const
{
    juce::Array<ContentItem> all;
    for (auto* source : sources)
        all.addArray(source->getItems());
    return all;
}

void ContentSourceSet::renameTag(const juce::String& oldTag, const juce::String& newTag)
{
    for (auto* source : sources)
        source->renameTag(oldTag, newTag);
}

void ContentSourceSet::sourceChanged()
{
    contentChanged = true;
    notification.trigger();
}
