#pragma once

#include "content/ContentItem.h"
#include "windows/dialogs/AlertWindow.h"
#include "windows/PopupMenuEx.h"
#include "skin/theme/GlobalGuiTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include <functional>
#include <memory>
#include <optional>

class ItemInfo;

/** The middle pane of the preset browser: the items matching the current
    query in columns of rows, with a multiple selection and a current item.
    Selecting reports onSelectionChanged (the browser loads the current item);
    rename, delete, pin and favourite go through the items' sources; selected
    presets can be dragged out as files and files dropped in for import.

    Items are held by value and identified by (source, name ignoring case), so
    a rescan that replaces the sources' item lists never leaves the list
    pointing at freed items. Only the rows of the visible columns exist as
    components: thousands of results cost one small row per visible cell.
    Message thread only. */
class ResultsList : public juce::Component,
                    public T7R::AlertWindow::Caller,
                    public juce::FileDragAndDropTarget,
                    public juce::DragAndDropContainer,
                    private PopupMenuEx::Listener
{
  public:
    class Item;
    class Containter;

    static constexpr int rowHeight = 20;
    static constexpr int defaultColumnWidth = 200;
    static constexpr int inset = 4;
    /** A drag starts after this long or this far. */
    static constexpr int dragDelayMs = 125;
    static constexpr int dragDistance = 21;

    /** info is the item information pane kept in step with the selection (may be null). */
    explicit ResultsList(ItemInfo* info);
    ~ResultsList() override;

    /** The selection changed through the user (the browser loads the current item). */
    std::function<void()> onSelectionChanged;
    /** Double click or Return on an item. */
    std::function<void()> onItemActivated;
    /** An item was renamed: the item as it was (its old name) and its new name. */
    std::function<void(const ContentItem&, const juce::String&)> onItemRenamed;
    /** Items were deleted: those that are gone (a failed one is not among them). */
    std::function<void(const std::vector<ContentItem>&)> onItemsDeleted;
    /** Dropped files: whether they interest the browser, and the import itself. */
    std::function<bool(const juce::StringArray&)> isInterestedInFiles;
    std::function<bool(const juce::StringArray&)> onFilesDropped;

    /** Replaces the results (sorted here); the selection keeps the items still present. */
    void setItems(juce::Array<ContentItem> newItems);
    const juce::Array<ContentItem>& getItems() const noexcept { return items; }
    /** The position of the item in the results, or -1. */
    int indexOf(const ContentItem& item) const;

    /** Adds the item to the selection (after clearing it when exclusive);
        a selected item among several is toggled off instead. */
    void select(const ContentItem& item, bool exclusive, bool notify);
    /** Selects every item from the anchor to item, in list order. */
    void selectRange(const ContentItem& item);
    void selectAll();
    /** Adds the listed items that are present; the last becomes current. */
    void selectItems(const juce::Array<ContentItem>& toSelect, bool exclusive);
    /** Empties the selection and the item information, and notifies. */
    void clearSelection();
    /** Moves the selection by delta rows (extend: as a range). Returns true
        when the target exists. */
    bool step(bool extend, int delta, bool noClamp);

    /** The current item (the last selected), or null. The pointer is valid
        until the results or the selection change. */
    const ContentItem* getCurrent() const noexcept { return current ? &*current : nullptr; }
    const juce::Array<ContentItem>& getSelection() const noexcept { return selection; }
    bool isSelected(const ContentItem& item) const;

    /** Edit mode: rows drawn as the edited set, optionally narrowed to it. */
    void setEditMode(bool shouldEdit);
    bool isInEditMode() const noexcept { return editMode; }
    /** Scrolls the current row into view (to the start without one). */
    void scrollToCurrent();

    /** Opens the rename prompt for the item (not for read-only sources). */
    void rename(const ContentItem& item);
    /** Asks before deleting the selected items (nothing when one is read-only). */
    void askDelete();
    /** The delete question for these items: their names (the first few), or the one name. */
    static juce::String deleteQuestionText(const juce::Array<ContentItem>& items);
    /** The open rename prompt or delete question, or null. */
    T7R::AlertWindow* getRenameDialog() const noexcept { return renameDialog.get(); }
    T7R::AlertWindow* getDeleteQuestion() const noexcept { return deleteQuestion.get(); }
    /** Opens the item menu at the row of the item. */
    void showItemMenu(const ContentItem& item);
    /** Performs an item menu choice (ids as in the menu) for the item. */
    void performMenuAction(int id, const ContentItem& item);
    PopupMenuEx* getItemMenu() const noexcept { return itemMenu.get(); }

    int getRowsPerColumn() const noexcept { return rowsPerColumn; }
    int getColumnWidth() const noexcept { return columnWidth; }
    /** The container's size (all columns), for layout checks. */
    juce::Rectangle<int> getContainerBounds() const;
    /** The row component that shows the item at this position now, or null
        when its column is scrolled out of view. */
    Item* getRowComponent(int index) const;
    /** The text of a drag of the current selection: up to five names and a "+ N more" line. */
    juce::StringArray getDragLines() const;
    /** The image a drag of the selection shows. */
    juce::Image createDragImage() const;
    /** The selected items' files that exist (items of folder sources). */
    juce::StringArray getSelectedFiles() const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void enablementChanged() override;
    bool keyPressed(const juce::KeyPress& key) override;

    void alertWindowClosed(T7R::AlertWindow* alert, int result) override;
    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;
    bool shouldDropFilesWhenDraggedExternally(const juce::DragAndDropTarget::SourceDetails& details,
                                              juce::StringArray& files, bool& canMoveFiles) override;

    /** Row callbacks: mouse handling on one row. */
    void rowPressed(int index, const juce::MouseEvent& event);
    void rowReleased(int index, const juce::MouseEvent& event, bool wasDragged, bool handledOnPress);
    void rowDragged(int index, const juce::MouseEvent& event);
    void rowDoubleClicked(int index, const juce::MouseEvent& event);
    void rowMarkClicked(int index, bool favourite);

    juce::Colour getListColour() const;
    juce::Colour getRowsColour() const;
    juce::Colour getSelectionColour() const;
    juce::Colour getHoverColour() const;
    juce::Colour getTextColour(bool selected) const;

  private:
    friend class Containter;
    class RowsViewport;

    void updateHighlights();
    void updateItemInfo();
    void notifySelection();
    void layoutRows();
    void updateVisibleRows();
    void rebuildIndex();
    juce::Array<ContentItem> shownItems() const;
    /** Every result of the last query, also those edit mode leaves out. */
    juce::Array<ContentItem> fullResults() const;
    void deleteSelected();
    /** An item's identity as a hash key: its source and its exact name
        (a folder may hold "Lead" and "LEAD", two rows and two files). */
    struct ItemKey
    {
        const ContentSource* source = nullptr;
        juce::String name;
        bool operator==(const ItemKey& other) const noexcept
        {
            return source == other.source && name == other.name;
        }
    };
    struct ItemKeyHash
    {
        int generateHash(const ItemKey& key, int upperLimit) const noexcept;
    };
    void itemSelected(PopupMenuEx& menu, int id, bool ticked) override;

    ItemInfo* info = nullptr;
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    std::unique_ptr<RowsViewport> viewport;
    std::unique_ptr<Containter> container;
    juce::OwnedArray<Item> rows;

    juce::Array<ContentItem> items;
    juce::Array<ContentItem> allItems; // in edit mode only: the full results

    juce::HashMap<ItemKey, int, ItemKeyHash> indexByKey;
    std::vector<bool> selectedFlags;
    juce::Array<ContentItem> selection;
    std::optional<ContentItem> current, anchor;
    int pendingIndex = -1;
    bool editMode = false;
    int rowsPerColumn = 1;
    int columnWidth = defaultColumnWidth;
    bool suppressNextScroll = false;

    std::unique_ptr<T7R::AlertWindow> renameDialog, deleteQuestion, failureMessage;
    std::optional<ContentItem> renamedItem, menuItem;
    std::unique_ptr<PopupMenuEx> itemMenu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ResultsList)
};
