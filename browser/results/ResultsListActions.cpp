// What the user does to results: mouse on rows, the item menu, rename,
// delete, marks, and files dragged out or dropped in.
#include "browser/results/ItemInfo.h"
#include "browser/results/ResultsList.h"
#include "browser/results/ResultsListItem.h"
#include "content/ContentSource.h"
#include "content/DirectoryContent.h"
#include "windows/dialogs/InputTextWindow.h"
#include "windows/PopupMenuEx.h"
#include "windows/ScaledGUI.h"

namespace
{
// Ids that showItemMenu gives to its entries and that performMenuAction switches on when
// itemSelected reports the chosen one.
enum MenuId
{
    pinId = 1,
    unpinId = 2,
    setFavouriteId = 5,
    clearFavouriteId = 6,
    selectAllId = 10,
    renameId = 11,
    deleteId = 12
};

// An item with no source counts as read-only, so rename and delete refuse it. Pins and favourites
// need a source that has favourites enabled.
bool isReadOnly(const ContentItem& item) { return item.source == nullptr || item.source->isReadOnly(); }
bool hasUserAttributes(const ContentItem& item) { return item.source != nullptr && item.source->areFavouritesEnabled(); }

// One filter for every rename prompt, built on first use. The prompt gets its address, and the
// function-local static keeps it alive for as long as any prompt needs it.
FileNameInputFilter& fileNameFilter()
{
    static FileNameInputFilter filter;
    return filter;
}
} // namespace

// A plain press on an item that is already selected changes nothing here. Item::mouseDown then
// leaves handledOnPress false, so rowReleased narrows the selection on release, and a drag started
// from that press keeps the whole selection.
void ResultsList::rowPressed(int index, const juce::MouseEvent& event)
{
    const auto item = items[index];
    if (event.mods.isPopupMenu())
    {
        // The menu (on release) acts on the selection: a right press on an
        // unselected item makes it the selection first.
        if (!isSelected(item))
            select(item, true, true);
        // The menu itself opens in rowReleased.
        return;
    }
    if (event.mods.isShiftDown())
        selectRange(item);
    else if (event.mods.isCommandDown())
        select(item, false, true);
    else if (!isSelected(item))
        select(item, true, true);
}

void ResultsList::rowReleased(int index, const juce::MouseEvent& event, bool wasDragged, bool handledOnPress)
{
    // After a drag the selection stays as it was, so every dragged item remains selected.
    if (wasDragged)
        return;
    const auto item = items[index];
    if (event.mods.isPopupMenu())
    {
        // rowPressed has already made this item part of the selection, so the menu acts on a
        // selection that contains it.
        showItemMenu(item);
        return;
    }
    // Finishes the deferred plain click with the same call a plain press makes on an unselected
    // item. Shift and command presses were already handled on press.
    if (!handledOnPress && !event.mods.isShiftDown() && !event.mods.isCommandDown())
        select(item, true, true);
}

void ResultsList::rowDoubleClicked(int index, const juce::MouseEvent& event)
{
    juce::ignoreUnused(index);
    // Only a left double click activates; the index is not passed on.
    if (event.mods.isLeftButtonDown() && onItemActivated)
        onItemActivated();
}

void ResultsList::rowMarkClicked(int index, bool favourite)
{
    auto& item = items.getReference(index);
    // Rows without user attributes ignore mark clicks.
    if (!hasUserAttributes(item))
        return;
    if (favourite)
        item.source->toggleFavourite(item.name);
    else
        item.source->togglePinned(item.name);
    // Reads the flags back from the source after toggling, so the row shows what the source really
    // holds rather than a local flip. If findItem finds nothing, the old flags stay.
    if (auto* found = item.source->findItem(item.name))
    {
        item.pinned = found->pinned;
        item.favourite = found->favourite;
    }
    // The source's refresh will come back as new results; the list stays put.
    suppressNextScroll = true;
    if (auto* row = getRowComponent(index))
        row->repaint();
}

void ResultsList::showItemMenu(const ContentItem& item)
{
    // The menu answers later through itemSelected, so the pressed item is kept here.
    menuItem = item;
    // allAttributes starts false for an empty selection, so an empty selection shows the marks
    // refused.
    bool anyReadOnly = false, allAttributes = !selection.isEmpty();
    for (const auto& selected : selection)
    {
        anyReadOnly = anyReadOnly || isReadOnly(selected);
        allAttributes = allAttributes && hasUserAttributes(selected);
    }

    // Detaches from the old menu before replacing it, so only the new menu calls back into this
    // list.
    if (itemMenu != nullptr)
        itemMenu->removeListener(this);
    itemMenu = std::make_unique<PopupMenuEx>("ResultsMenu");
    itemMenu->tickOnRight = false;
    itemMenu->addItem(selectAllId, "Select All");
    itemMenu->addItem(renameId, "Rename", {}, false, !isReadOnly(item) && selection.size() <= 1);
    itemMenu->addItem(deleteId, selection.size() > 1 ? "Delete items" : "Delete", {}, false,
                      !anyReadOnly && !selection.isEmpty());
    // Only the mark changes that would change something: both ways only for a
    // mixed selection. Without user attributes the marks are shown refused.
    bool anyPinned = false, anyUnpinned = false, anyFavourite = false, anyOther = false;
    for (const auto& selected : selection)
    {
        const auto index = indexOf(selected);
        // The listed copy is read when there is one, because mark clicks update that copy. A
        // selected item that is no longer listed uses its own stored flags. Example: one pinned
        // and one unpinned item selected gives anyPinned and anyUnpinned, so both Pin and Unpin
        // are offered.
        const auto& shown = index >= 0 ? items.getReference(index) : selected;
        (shown.pinned ? anyPinned : anyUnpinned) = true;
        (shown.favourite ? anyFavourite : anyOther) = true;
    }
    if (!allAttributes)
    {
        itemMenu->addItem(pinId, "Pin", {}, false, false);
        itemMenu->addItem(setFavouriteId, "Set favorite", {}, false, false);
    }
    else
    {
        if (anyUnpinned)
            itemMenu->addItem(pinId, "Pin");
        if (anyPinned)
            itemMenu->addItem(unpinId, "Unpin");
        if (anyOther)
            itemMenu->addItem(setFavouriteId, "Set favorite");
        if (anyFavourite)
            itemMenu->addItem(clearFavouriteId, "Clear favorite");
    }
    itemMenu->addListener(this);

    // Anchors the menu on the pressed item's row. When getRowComponent gives no row, for example
    // when the row is scrolled away, the list itself is the anchor.
    juce::Component* target = getRowComponent(indexOf(item));
    if (target == nullptr)
        target = this;
    itemMenu->show(target, target->getLocalBounds());
}

void ResultsList::itemSelected(PopupMenuEx&, int id, bool)
{
    // Acts only while a pressed item is remembered.
    if (menuItem)
        performMenuAction(id, *menuItem);
}

void ResultsList::performMenuAction(int id, const ContentItem& item)
{
    switch (id)
    {
        case selectAllId:
            selectAll();
            break;
        case renameId:
            rename(item);
            break;
        case deleteId:
            askDelete();
            break;
        case pinId:
        case unpinId:
        case setFavouriteId:
        case clearFavouriteId:
            // Sets flags rather than toggling them, so a mixed selection ends up uniform: Pin on
            // one pinned and one unpinned item leaves both pinned. Items without user attributes
            // are skipped.
            for (const auto& selected : selection)
            {
                if (!hasUserAttributes(selected))
                    continue;
                if (id == pinId || id == unpinId)
                    selected.source->setPinned(selected.name, id == pinId);
                else
                    selected.source->setFavourite(selected.name, id == setFavouriteId);
                // Updates the listed copy at once: pinId and setFavouriteId store true, unpinId
                // and clearFavouriteId store false, each in its own flag.
                if (const auto index = indexOf(selected); index >= 0)
                {
                    auto& shown = items.getReference(index);
                    (id == pinId || id == unpinId ? shown.pinned : shown.favourite) = (id == pinId || id == setFavouriteId);
                }
            }
            suppressNextScroll = true;
            break;
        default:
            break;
    }
    // Repaints every visible row whichever action ran, since several rows can change at once.
    for (auto* row : rows)
        row->repaint();
}

void ResultsList::rename(const ContentItem& item)
{
    if (isReadOnly(item))
        return;
    // All names already in the source are passed to the prompt as taken, so it can refuse
    // duplicates itself.
    juce::StringArray names;
    for (const auto& existing : item.source->getItems())
        names.add(existing.name);
    // renamedItem holds the item until alertWindowClosed handles the answer. renameDialog owns the
    // prompt window.
    renamedItem = item;
    auto* prompt = T7R::showTextInput(this, "Rename item", "Enter new name:", item.name, names,
                                      "Item already exists.", false, &fileNameFilter());
    renameDialog.reset(prompt);
    // A name the folder cannot keep (hidden, too long for a file name) is refused here with the reason.
    prompt->setValidator([this](const juce::String& text)
    {
        // The validator reads renamedItem, which alertWindowClosed resets. With no item or no
        // source it returns an empty string.
        return renamedItem && renamedItem->source != nullptr ? renamedItem->source->whyNameIsRefused(text)
                                                              : juce::String();
    });
}

// Example: 7 items give "these 7 items?" followed by five quoted names and ", ..."; 1 item gives a
// one-line question. askDelete never calls this with an empty selection.
juce::String ResultsList::deleteQuestionText(const juce::Array<ContentItem>& items)
{
    // Name what goes, so the question can be answered without looking back at the list.
    constexpr int maxNamed = 5;
    juce::StringArray names;
    for (int i = 0; i < juce::jmin(items.size(), maxNamed); ++i)
        names.add("'" + items.getReference(i).name + "'");
    if (items.size() == 1)
        return "Do you want to delete " + names[0] + "?";
    auto text = "Do you want to delete these " + juce::String(items.size()) + " items?\n" + names.joinIntoString(", ");
    return items.size() > maxNamed ? text + ", ..." : text;
}

void ResultsList::askDelete()
{
    if (selection.isEmpty())
        return;
    // If any selected item is read-only, nothing is asked at all.
    for (const auto& selected : selection)
        if (isReadOnly(selected))
            return;
    // Deletion waits for the answer; alertWindowClosed calls deleteSelected only on ok.
    deleteQuestion.reset(T7R::showQuestion(this, "Delete confirmation", deleteQuestionText(selection)));
}

void ResultsList::deleteSelected()
{
    // pendingIndex becomes the lowest listed position in the selection, or -1 if none is listed.
    // Example: selected items at positions 4 and 2 give 2.
    pendingIndex = -1;
    for (const auto& selected : selection)
        if (const auto index = indexOf(selected); index >= 0)
            pendingIndex = pendingIndex < 0 ? index : juce::jmin(pendingIndex, index);

    juce::StringArray failed;
    std::vector<ContentItem> deleted;
    for (const auto& selected : selection)
    {
        // Each item is tried separately, and read-only is checked again because the selection can
        // change while the question is open. Failures are collected and do not stop the rest.
        if (isReadOnly(selected) || !selected.source->deleteItem(selected.name))
            failed.add(selected.name);
        else
            deleted.push_back(selected);
    }

    // Selection, current item, anchor and the info pane are cleared whether or not every delete
    // succeeded.
    selection.clearQuick();
    current.reset();
    anchor.reset();
    if (info != nullptr)
    {
        info->setSelection(nullptr, {});
        info->leaveEditMode();
    }
    if (onItemsDeleted)
        onItemsDeleted(deleted);
    setEditMode(false);

    if (!failed.isEmpty())
        failureMessage.reset(ItemInfo::showWriteFailure(this, this, "Delete failed", "These items could not be deleted:", failed));
}

void ResultsList::alertWindowClosed(T7R::AlertWindow* alert, int result)
{
    if (alert == renameDialog.get())
    {
        // The text is read before renameDialog.reset() releases the window.
        const auto newName = static_cast<T7R::InputTextWindow*>(alert)->getText();
        renameDialog.reset();
        // A copy is kept because the steps below still need the old name after renamedItem is
        // cleared.
        const auto item = renamedItem;
        renamedItem.reset();
        // Cancel, a lost item or an unchanged name does nothing. The comparison is exact, so a
        // change of case alone still renames.
        if (result != T7R::AlertWindow::ok || !item || newName == item->name)
            return;
        if (!item->source->renameItem(item->name, newName))
        {
            failureMessage.reset(ItemInfo::showWriteFailure(this, this, "Rename failed", "This item could not be renamed:",
                                                                 { item->name }));
            return;
        }
        // After a successful rename, every held copy with the same source and the old name,
        // matched ignoring case, takes the new name: selection, current, anchor and the full
        // results. setItems then rebuilds the list from those results.
        auto renamed = *item;
        renamed.name = newName;
        for (auto& selected : selection)
            if (selected.source == item->source && selected.name.equalsIgnoreCase(item->name))
                selected.name = newName;
        if (current && current->source == item->source && current->name.equalsIgnoreCase(item->name))
            current = renamed;
        if (anchor && anchor->source == item->source && anchor->name.equalsIgnoreCase(item->name))
            anchor = renamed;
        auto full = fullResults();
        for (auto& shown : full)
            if (shown.source == item->source && shown.name.equalsIgnoreCase(item->name))
                shown.name = newName;
        setItems(std::move(full));
        if (info != nullptr)
            info->itemRenamed(item->source, item->name, newName);
        if (onItemRenamed)
            onItemRenamed(*item, newName);
    }
    else if (alert == failureMessage.get())
    {
        failureMessage.reset();
    }
    else if (alert == deleteQuestion.get())
    {
        // Reset before deleteSelected, which may open failureMessage.
        deleteQuestion.reset();
        if (result == T7R::AlertWindow::ok)
            deleteSelected();
    }
}

juce::StringArray ResultsList::getDragLines() const
{
    juce::StringArray names;
    for (const auto& selected : selection)
        names.add(selected.name);
    // Example: 8 selected names give the first five in natural order and then "+ 3 more".
    names.sortNatural();
    juce::StringArray lines;
    for (int i = 0; i < juce::jmin(5, names.size()); ++i)
        lines.add(names[i]);
    if (names.size() > 5)
        lines.add("+ " + juce::String(names.size() - 5) + " more");
    return lines;
}

juce::Image ResultsList::createDragImage() const
{
    const auto lines = getDragLines();
    const auto scale = ScaledGUI::getInstance()->getScale();
    const juce::Font font((float) rowHeight * 0.665f);
    // Width is at least columnWidth, widened to the longest line plus 10 (5 on each side). Height
    // is one row per line, at least one row.
    int width = columnWidth;
    for (const auto& line : lines)
        width = juce::jmax(width, font.getStringWidth(line) + 10);
    const auto height = juce::jmax(1, lines.size()) * rowHeight;

    // The image is in physical pixels and the graphics are scaled, so drawing stays in logical
    // units. Example: scale 1.5, width 200 and three 20-high rows give a 300 by 90 image.
    juce::Image image(juce::Image::ARGB, juce::roundToInt((float) width * scale),
                      juce::roundToInt((float) height * scale), true);
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale));
    g.setColour(getRowsColour().withAlpha(0.75f));
    g.fillRect(0, 0, width, height);
    g.setColour(getTextColour(false));
    g.setFont(font);
    for (int i = 0; i < lines.size(); ++i)
        g.drawText(lines[i], 5, i * rowHeight, width - 10, rowHeight, juce::Justification::centredLeft, true);
    return image;
}

juce::StringArray ResultsList::getSelectedFiles() const
{
    juce::StringArray files;
    for (const auto& selected : selection)
        if (auto* folder = dynamic_cast<DirectoryContent*>(selected.source))
            if (const auto file = folder->getItemFile(selected.name); file.existsAsFile())
                files.add(file.getFullPathName());
    return files;
}

void ResultsList::rowDragged(int index, const juce::MouseEvent& event)
{
    juce::ignoreUnused(index, event);
    // A drag starts only if at least one selected item is an existing file.
    if (getSelectedFiles().isEmpty())
        return;
    // Inside the plug-in the drag shows the names; once it leaves the window
    // shouldDropFilesWhenDraggedExternally turns it into a file drag.
    const auto image = createDragImage();
    const auto scale = ScaledGUI::getInstance()->getScale();
    // Passing the scale lets the ScaledImage show at logical size.
    startDragging("ResultsListItems", this, juce::ScaledImage(image, (double) scale), true);
}

bool ResultsList::shouldDropFilesWhenDraggedExternally(const juce::DragAndDropTarget::SourceDetails&,
                                                       juce::StringArray& files, bool& canMoveFiles)
{
    // The files are worked out again when the drag leaves the window. canMoveFiles false tells the
    // target it may not move them.
    files = getSelectedFiles();
    canMoveFiles = false;
    return !files.isEmpty();
}

bool ResultsList::isInterestedInFileDrag(const juce::StringArray& files)
{
    // File drops are accepted only while enabled, with an isInterestedInFiles callback set that
    // accepts these files.
    return isEnabled() && isInterestedInFiles && isInterestedInFiles(files);
}

void ResultsList::filesDropped(const juce::StringArray& files, int, int)
{
    if (isEnabled() && onFilesDropped)
        onFilesDropped(files);
}
