// The results list: items, selection, highlights, layout and keys.
#include "browser/results/ResultsList.h"

#include "browser/results/ItemInfo.h"
#include "browser/results/ResultsListItem.h"
#include "content/ContentSource.h"
#include "windows/PopupMenuEx.h"

/** Holds the rows; paints the column separators. */
class ResultsList::Containter : public juce::Component
{
  public:
    // Clicks pass through the container itself but still reach its children, the rows.
    explicit Containter(ResultsList& owner) : list(owner) { setInterceptsMouseClicks(false, true); }

    void paint(juce::Graphics& g) override
    {
        g.setColour(list.theme->getColour(GlobalGuiTheme::separatorColour).withMultipliedAlpha(0.5f));
        // Draws a one-pixel line at each column boundary (columnWidth, 2 × columnWidth, and so
        // on), none at x = 0, at half the separator colour's alpha.
        for (int x = list.columnWidth; x < getWidth(); x += list.columnWidth)
            g.fillRect(x, 0, 1, getHeight());
    }

  private:
    ResultsList& list;
};

/** Scrolls horizontally only; the rows of newly visible columns are made as it moves. */
class ResultsList::RowsViewport : public juce::Viewport
{
  public:
    explicit RowsViewport(ResultsList& owner) : list(owner)
    {
        // Only the horizontal bar is shown: columns extend to the right, and layoutRows fits the
        // height to the view.
        setScrollBarsShown(false, true);
        setWantsKeyboardFocus(false);
        setScrollOnDragMode(juce::Viewport::ScrollOnDragMode::never);
    }

    // Each scroll reassigns the pooled rows to the columns now in view.
    void visibleAreaChanged(const juce::Rectangle<int>&) override { list.updateVisibleRows(); }

  private:
    ResultsList& list;
};

ResultsList::ResultsList(ItemInfo* itemInfo)
    : info(itemInfo),
      viewport(std::make_unique<RowsViewport>(*this)),
      container(std::make_unique<Containter>(*this))
{
    setWantsKeyboardFocus(true);
    // false: the viewport does not delete the container, which the unique_ptr member owns.
    viewport->setViewedComponent(container.get(), false);
    addAndMakeVisible(*viewport);
}

ResultsList::~ResultsList()
{
    if (itemMenu != nullptr)
        itemMenu->removeListener(this);
    // The rows, children of the container, are deleted while it still exists; then the viewport
    // lets go of the container before the members are destroyed.
    rows.clear();
    viewport->setViewedComponent(nullptr, false);
}

int ResultsList::ItemKeyHash::generateHash(const ItemKey& key, int upperLimit) const noexcept
{
    // Seeds the hash with the source's address and folds in each character of the exact name in
    // base 31, with 32-bit unsigned wraparound. The modulo keeps the result in 0..upperLimit-1,
    // and names that differ only in case usually hash differently, matching ItemKey's exact
    // equality.
    auto hash = (juce::uint32) (juce::pointer_sized_uint) key.source;
    for (auto p = key.name.getCharPointer(); !p.isEmpty();)
        hash = hash * 31 + (juce::uint32) p.getAndAdvance();
    return (int) (hash % (juce::uint32) upperLimit);
}

// Example: the item at position 0 is stored as 1 and returns 0; an unknown key reads 0 and returns
// -1. The lookup matches source and exact name.
int ResultsList::indexOf(const ContentItem& item) const
{
    // Positions are stored one up, so that the map's "not found" (0) needs no second lookup.
    return indexByKey[{ item.source, item.name }] - 1;
}

bool ResultsList::isSelected(const ContentItem& item) const
{
    const auto index = indexOf(item);
    // The flags are used when they cover the index. Otherwise the code scans the selection, where
    // names compare ignoring case.
    if (index >= 0 && index < (int) selectedFlags.size())
        return selectedFlags[(size_t) index];
    for (const auto& selected : selection)
        if (selected.source == item.source && selected.name.equalsIgnoreCase(item.name))
            return true;
    return false;
}

void ResultsList::rebuildIndex()
{
    indexByKey.clear();
    for (int i = 0; i < items.size(); ++i)
        indexByKey.set({ items.getReference(i).source, items.getReference(i).name }, i + 1);
}

void ResultsList::setItems(juce::Array<ContentItem> newItems)
{
    // The sources' lists come sorted, one after another: merging them is
    // far cheaper than sorting thousands of results on every keystroke.
    ContentItem::sortList(newItems);
    // The full results are kept apart only while edit mode narrows the
    // shown ones; otherwise they are the shown ones (no copy per query).
    if (editMode)
    {
        // In edit mode the full results are set aside, and the shown list is derived from them.
        allItems = std::move(newItems);
        items = shownItems();
    }
    else
    {
        items = std::move(newItems);
        allItems.clearQuick();
    }
    rebuildIndex();

    // The selection keeps the items still present, in their fresh form
    // (a rescan may have changed their tags or marks).
    juce::Array<ContentItem> kept;
    // Each selected entry is replaced by the new results' copy; entries not found are dropped.
    for (const auto& selected : selection)
        if (const auto index = indexOf(selected); index >= 0)
            kept.add(items[index]);
    selection = kept;
    if (current)
        current = indexOf(*current) >= 0 ? std::optional<ContentItem>(items[indexOf(*current)]) : std::nullopt;
    if (anchor && indexOf(*anchor) < 0)
        anchor.reset();

    // A pending position overrides the carried-over selection once. If it is in range, that item
    // becomes the only selected item, the current item and the anchor; either way the position is
    // consumed.
    if (pendingIndex >= 0)
    {
        if (pendingIndex < items.size())
        {
            current = items[pendingIndex];
            selection.clearQuick();
            selection.add(*current);
            anchor = current;
        }
        pendingIndex = -1;
    }

    // Layout runs first so rowsPerColumn and the row pool are up to date before the highlights and
    // the scroll use them.
    layoutRows();
    updateHighlights();
    // In edit mode the information pane is not refreshed from the new selection.
    if (!editMode)
        updateItemInfo();
    // A one-shot flag: it skips a single scroll and then resets.
    if (suppressNextScroll)
        suppressNextScroll = false;
    else
        scrollToCurrent();
}

juce::Array<ContentItem> ResultsList::fullResults() const
{
    return editMode ? allItems : items;
}

juce::Array<ContentItem> ResultsList::shownItems() const
{
    // While several items (or none) are being edited, only they are shown.
    if (!editMode || info == nullptr)
        return allItems;
    const auto& edited = info->getSelectedItems();
    if (edited.size() <= 1 && !selection.isEmpty())
        return allItems;
    auto shown = edited;
    ContentItem::Comparator comparator;
    // true keeps equivalent items in their existing order.
    shown.sort(comparator, true);
    return shown;
}

void ResultsList::select(const ContentItem& item, bool exclusive, bool notify)
{
    if (exclusive)
        selection.clearQuick();

    const auto index = indexOf(item);
    // fresh is the list's own copy when the item is present, otherwise the item as passed in.
    const auto& fresh = index >= 0 ? items.getReference(index) : item;
    int selectedAt = -1;
    for (int i = 0; i < selection.size(); ++i)
        if (selection.getReference(i).source == item.source && selection.getReference(i).name.equalsIgnoreCase(item.name))
            selectedAt = i;

    // Toggling removes an already selected item only when others remain, so a sole selected item
    // stays selected. After an exclusive clear, the item is always added.
    if (selectedAt >= 0 && selection.size() > 1)
        selection.remove(selectedAt);
    else if (selectedAt < 0)
        selection.add(fresh);

    // current is the last selected entry, which is not the clicked item when that item was just
    // toggled off; the anchor still moves to the clicked item.
    current = selection.isEmpty() ? std::nullopt : std::optional<ContentItem>(selection.getLast());
    anchor = fresh;
    updateItemInfo();
    updateHighlights();
    if (notify)
        notifySelection();
}

void ResultsList::selectRange(const ContentItem& item)
{
    const auto target = indexOf(item);
    if (target < 0)
        return;
    // Without an anchor, the range is just the target, which becomes the anchor. An anchor no
    // longer listed reads -1 and is clamped to 0, so the range then starts at the top.
    const auto from = anchor ? juce::jmax(0, indexOf(*anchor)) : target;
    if (!anchor)
        anchor = items[target];

    selection.clearQuick();
    // Example: anchor at 7, target 3: this adds 4, 5, 6 and 7, then 3 last.
    for (int i = juce::jmin(from, target); i <= juce::jmax(from, target); ++i)
        if (i != target)
            selection.add(items[i]);
    selection.add(items[target]); // the current item is the last selected
    current = items[target];
    updateItemInfo();
    updateHighlights();
    notifySelection();
}

void ResultsList::selectAll()
{
    if (items.isEmpty())
        return;
    const auto keep = current;
    // selection is a copy of items here, so the kept item's index in items is also its position in
    // selection; moving it to the end keeps it current.
    selection = items;
    if (keep && indexOf(*keep) >= 0)
    {
        selection.remove(indexOf(*keep));
        selection.add(items[indexOf(*keep)]);
    }
    current = selection.getLast();
    if (!anchor)
        anchor = items.getFirst();
    updateItemInfo();
    updateHighlights();
    notifySelection();
}

void ResultsList::selectItems(const juce::Array<ContentItem>& toSelect, bool exclusive)
{
    if (exclusive)
    {
        selection.clearQuick();
        // Reset too, because isSelected below reads the flags; stale flags would block reselecting
        // an item.
        selectedFlags.assign((size_t) items.size(), false);
    }
    for (const auto& item : toSelect)
        if (const auto index = indexOf(item); index >= 0 && !isSelected(items[index]))
        {
            selection.add(items[index]);
            // Set at once, so a duplicate later in toSelect is skipped.
            selectedFlags[(size_t) index] = true;
        }
    current = selection.isEmpty() ? std::nullopt : std::optional<ContentItem>(selection.getLast());
    anchor = current;
    updateItemInfo();
    updateHighlights();
    scrollToCurrent();
    notifySelection();
}

void ResultsList::clearSelection()
{
    selection.clearQuick();
    current.reset();
    anchor.reset();
    if (info != nullptr)
        info->setSelection(nullptr, {});
    updateHighlights();
    notifySelection();
}

bool ResultsList::step(bool extend, int delta, bool noClamp)
{
    if (items.isEmpty())
        return false;
    // The step starts from the current item, else the anchor, else nowhere (-1).
    const auto from = current ? indexOf(*current) : (anchor ? indexOf(*anchor) : -1);
    // With no start, a forward step goes to the first item and a backward step to the last.
    auto target = from < 0 ? (delta > 0 ? 0 : items.size() - 1) : from + delta;
    // Example: 10 items, from 8, delta 5: clamped, the target is 9. With noClamp, 13 fails the
    // range check below, and the method returns false with nothing changed.
    if (!noClamp)
        target = juce::jlimit(0, items.size() - 1, target);
    if (!juce::isPositiveAndBelow(target, items.size()))
        return false;

    if (extend)
        selectRange(items[target]);
    else if (target != from || selection.size() != 1)
        select(items[target], true, true);
    scrollToCurrent();
    return true;
}

void ResultsList::notifySelection()
{
    if (onSelectionChanged)
        onSelectionChanged();
}

void ResultsList::updateItemInfo()
{
    if (info != nullptr)
        info->setSelection(getCurrent(), selection);
}

void ResultsList::updateHighlights()
{
    // Rebuilt from scratch at the size of items, so the flags always cover every position.
    selectedFlags.assign((size_t) items.size(), false);
    for (const auto& selected : selection)
        if (const auto index = indexOf(selected); index >= 0)
            selectedFlags[(size_t) index] = true;
    for (auto* row : rows)
        if (row->getIndex() >= 0)
            row->setHighlighted(editMode || selectedFlags[(size_t) row->getIndex()]);
}

void ResultsList::setEditMode(bool shouldEdit)
{
    if (editMode == shouldEdit)
        return;
    // Taken under the old mode, since fullResults reads editMode; setItems then splits or merges
    // the results under the new mode.
    auto full = fullResults();
    editMode = shouldEdit;
    setItems(std::move(full));
}

void ResultsList::scrollToCurrent()
{
    const auto index = current ? indexOf(*current) : -1;
    if (index < 0)
    {
        viewport->setViewPosition(0, 0);
        return;
    }
    // Example: 10 rows per column, width 200, index 25: column 2, left edge 400. With the view at
    // 0 and 500 wide, the right edge 600 overflows, so the view scrolls to 100.
    const auto left = (index / rowsPerColumn) * columnWidth;
    const auto viewX = viewport->getViewPositionX();
    const auto viewWidth = viewport->getViewWidth();
    if (left < viewX)
        viewport->setViewPosition(left, 0);
    else if (left + columnWidth > viewX + viewWidth)
        viewport->setViewPosition(juce::jmax(0, left + columnWidth - viewWidth), 0);
}

juce::Rectangle<int> ResultsList::getContainerBounds() const { return container->getBounds(); }

ResultsList::Item* ResultsList::getRowComponent(int index) const
{
    for (auto* row : rows)
        if (row->getIndex() == index)
            return row;
    return nullptr;
}

void ResultsList::resized()
{
    viewport->setBounds(getLocalBounds().reduced(inset));
    layoutRows();
    scrollToCurrent();
}

void ResultsList::layoutRows()
{
    // Height is at least one row, excluding the scroll bar.
    const auto height = juce::jmax(rowHeight, viewport->getHeight() - viewport->getScrollBarThickness());
    rowsPerColumn = juce::jmax(1, height / rowHeight);
    // Rounds up: 25 items at 10 per column give 3 columns and a container 600 wide.
    const auto columns = (items.size() + rowsPerColumn - 1) / rowsPerColumn;
    container->setSize(columnWidth * columns, height);
    updateVisibleRows();
    repaint();
}

void ResultsList::updateVisibleRows()
{
    // Only the columns in view (and one either side) get row components.
    const auto viewX = viewport->getViewPositionX();
    const auto firstColumn = juce::jmax(0, viewX / columnWidth - 1);
    // Example: width 200, view at x 450 and 500 wide: columns 2 to 4 are visible, widened to 1 to
    // 5. With 10 rows per column that is positions 10 to 59, capped at the item count.
    const auto lastColumn = (viewX + juce::jmax(1, viewport->getViewWidth()) - 1) / columnWidth + 1;
    const auto first = firstColumn * rowsPerColumn;
    const auto end = juce::jmin(items.size(), (lastColumn + 1) * rowsPerColumn);
    const auto needed = juce::jmax(0, end - first);

    // The pool only grows; rows beyond the need are hidden with index -1.
    while (rows.size() < needed)
        container->addAndMakeVisible(rows.add(new Item(*this)));
    for (int i = 0; i < rows.size(); ++i)
    {
        auto* row = rows.getUnchecked(i);
        if (i >= needed)
        {
            row->setIndex(-1);
            row->setVisible(false);
            continue;
        }
        const auto index = first + i;
        row->setIndex(index);
        row->setBounds((index / rowsPerColumn) * columnWidth, (index % rowsPerColumn) * rowHeight, columnWidth,
                       rowHeight);
        // Bounds-checked, since the flags are rebuilt only by updateHighlights and selectItems.
        row->setHighlighted(editMode || (index < (int) selectedFlags.size() && selectedFlags[(size_t) index]));
        row->setVisible(true);
        row->repaint();
    }
}

void ResultsList::enablementChanged() { repaint(); }

juce::Colour ResultsList::getListColour() const { return theme->getColour(23); }
juce::Colour ResultsList::getRowsColour() const { return theme->getColour(GlobalGuiTheme::textEditorBackgroundColour); }
juce::Colour ResultsList::getSelectionColour() const { return theme->getColour(GlobalGuiTheme::highlightColour); }
juce::Colour ResultsList::getHoverColour() const
{
    // Hover colour: the rows colour moved 18% toward the highlight colour.
    return getRowsColour().interpolatedWith(theme->getColour(GlobalGuiTheme::highlightColour), 0.18f);
}
juce::Colour ResultsList::getTextColour(bool selected) const
{
    return selected ? juce::Colours::white : theme->getColour(GlobalGuiTheme::textColour);
}

void ResultsList::paint(juce::Graphics& g)
{
    // A disabled list is drawn at half alpha.
    const auto alpha = isEnabled() ? 1.0f : 0.5f;
    g.setColour(getListColour().withMultipliedAlpha(alpha));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 4.0f);
    if (!items.isEmpty())
    {
        g.setColour(getRowsColour().withMultipliedAlpha(alpha));
        // The row background covers only whole rows, rowsPerColumn × rowHeight high, leaving the
        // list colour below the last row.
        g.fillRect(viewport->getBounds().withHeight(rowsPerColumn * rowHeight));
    }
}

bool ResultsList::keyPressed(const juce::KeyPress& key)
{
    const auto shift = key.getModifiers().isShiftDown();
    const auto code = key.getKeyCode();
    if (code == juce::KeyPress::upKey)
        return step(shift, -1, false), true;
    if (code == juce::KeyPress::downKey)
        return step(shift, 1, false), true;
    // Left is not clamped, so from the first column it does nothing rather than jump to item 0.
    if (code == juce::KeyPress::leftKey)
        return step(shift, -rowsPerColumn, true), true;
    // Right clamps without Shift, so a short last column is still reached: 25 items, 10 per
    // column, from 18 goes to 24. With Shift, an out-of-range target does nothing.
    if (code == juce::KeyPress::rightKey)
        return step(shift, rowsPerColumn, shift), true;
    if (key == juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0))
        return selectAll(), true;
    if (code == juce::KeyPress::deleteKey)
    {
        askDelete();
        return true;
    }
    // Only Ctrl+Return renames; a plain Return falls through as unhandled.
    if (code == juce::KeyPress::returnKey && key.getModifiers().isCtrlDown())
    {
        if (current)
            rename(*current);
        return true;
    }
    return false;
}
