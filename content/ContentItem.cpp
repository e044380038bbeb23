/*
 * Orders content items and forwards each item operation to the owning ContentSource by name.
 * Renames and metadata setters change this copy only after the source reports success. Pin and
 * favourite changes apply only when the source has favourites enabled. compare gives the order,
 * and sortList uses it to merge sorted runs instead of always fully sorting.
 */
#include "content/ContentItem.h"

#include "content/ContentSource.h"
#include "content/UserAttributes.h"

#include <algorithm>

int ContentItem::compare(const ContentItem& a, const ContentItem& b)
{
    if (const auto byName = a.name.compareNatural(b.name, false); byName != 0)
        return byName;

    // An item without a source counts as not read-only.
    const auto aReadOnly = a.source != nullptr && a.source->isReadOnly();
    const auto bReadOnly = b.source != nullptr && b.source->isReadOnly();
    // For equal names, a read-only a against a writable b gives -1, so a comes first.
    return aReadOnly == bReadOnly ? 0 : (aReadOnly ? -1 : 1);
}

void ContentItem::sortList(juce::Array<ContentItem>& items)
{
    const auto less = [](const ContentItem& a, const ContentItem& b) { return compare(a, b) < 0; };
    auto* const first = items.begin();
    auto* const last = items.end();
    // runEnd is the first element out of order, or last when the whole list is already sorted.
    auto* const runEnd = std::is_sorted_until(first, last, less);
    if (runEnd == last)
        return;
    // The tail is sorted only if needed, so appending items already in order costs just two scans
    // and the merge.
    if (!std::is_sorted(runEnd, last, less))
        std::stable_sort(runEnd, last, less);
    // inplace_merge is stable, so equal items keep the leading run first. For example, [A,C,E,B,D]
    // splits at B, and the sorted tail merges to [A,B,C,D,E].
    std::inplace_merge(first, runEnd, last, less);
}

bool ContentItem::load()
{
    return source != nullptr && source->loadItemByName(name);
}

bool ContentItem::rename(const juce::String& newName)
{
    if (source == nullptr || !source->renameItem(name, newName))
        return false;
    // The name changes only after the source has renamed the item under its old name.
    name = newName;
    return true;
}

bool ContentItem::remove()
{
    return source != nullptr && source->deleteItem(name);
}

bool ContentItem::setTags(const juce::StringArray& newTags)
{
    if (source == nullptr || !source->setItemTags(name, newTags))
        return false;
    tags = newTags;
    return true;
}

bool ContentItem::setAuthor(const juce::String& newAuthor)
{
    if (source == nullptr || !source->setItemAuthor(name, newAuthor))
        return false;
    author = newAuthor;
    return true;
}

bool ContentItem::setDescription(const juce::String& newDescription)
{
    if (source == nullptr || !source->setItemDescription(name, newDescription))
        return false;
    desc = newDescription;
    return true;
}

void ContentItem::setPinned(bool shouldBePinned)
{
    if (source == nullptr || !source->areFavouritesEnabled())
        return;
    // The local flag follows the request once the source has been told.
    source->setPinned(name, shouldBePinned);
    pinned = shouldBePinned;
}

void ContentItem::togglePinned()
{
    // The toggle reads the source's pinned list rather than the local flag, so a stale copy still
    // flips the source's real state.
    if (source != nullptr)
        setPinned(!source->getPinned().contains(name));
}

void ContentItem::setFavourite(bool shouldBeFavourite)
{
    if (source == nullptr || !source->areFavouritesEnabled())
        return;
    source->setFavourite(name, shouldBeFavourite);
    favourite = shouldBeFavourite;
}

void ContentItem::toggleFavourite()
{
    if (source != nullptr)
        setFavourite(!source->getFavourites().contains(name));
}
