#pragma once

#include "content/ContentItem.h"
#include "content/FilterDesign.h"
#include "windows/dialogs/AlertWindow.h"
#include "windows/dialogs/DialogWidgets.h"
#include "windows/PopupMenuEx.h"
#include "skin/theme/GlobalGuiTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class FilterComp;

/** The right pane of the preset browser: the current item's name, tags,
    author and description, edited for every selected item at once.

    Modes: 0 viewing, 1 editing tags, 2 the author, 3 the description. While
    editing, only the edited block is enabled and the browser locks the rest
    of its window (onEditModeChanged). Every write goes through the items'
    sources, which write their files safely; an item whose write fails keeps
    its old file and the user is told which ones failed. Read-only items get
    no edit buttons except for tags, which their sources keep separately.
    Message thread only. */
class ItemInfo : public juce::Component, public T7R::AlertWindow::Caller, private PopupMenuEx::Listener
{
  public:
    class Header;

    enum Mode
    {
        viewing = 0,
        editingTags = 1,
        editingAuthor = 2,
        editingDescription = 3
    };

    static constexpr int maxAuthorLength = 64;
    static constexpr int maxDescriptionLength = 1024;
    /** Menu item id of the Tags header's menu. */
    static constexpr int addGroupMenuId = 1;

    ItemInfo();
    ~ItemInfo() override;

    /** Edit mode was entered or left (the browser locks or unlocks its window). */
    std::function<void()> onEditModeChanged;
    /** The delete button: the results list asks and deletes. */
    std::function<void()> onDeleteRequested;
    /** A design edit made in the tags editor (group or tag added, renamed, moved). */
    std::function<void(FilterComp&)> onDesignEdited;

    /** Shows the current item and remembers the selected ones (the results list calls it). */
    void setSelection(const ContentItem* current, const juce::Array<ContentItem>& selected);
    /** The browser's current design and the factory's (whose tags are locked for read-only items). */
    void setDesign(const FilterDesign& design);
    void setFactoryDesign(const FilterDesign& design);
    /** Switches tags on in the assignment form (a tag just added for the edited items). */
    void switchTagsOn(const juce::StringArray& tags);
    /** Fresh copies of the items (after a rescan): the shown records follow. */
    void setAttributes(const juce::Array<ContentItem>& allItems);
    /** A tag was renamed on the items of every source (from this pane's tag menus):
        the records kept for an edit follow, so accepting it cannot write the old name back. */
    void tagRenamed(const juce::String& oldTag, const juce::String& newTag);
    /** An item was renamed: the shown records follow. */
    void itemRenamed(ContentSource* source, const juce::String& oldName, const juce::String& newName);
    /** Cancels any edit in progress. */
    void leaveEditMode();

    int getMode() const noexcept { return mode; }
    bool hasItem() const noexcept { return hasCurrent; }
    const juce::Array<ContentItem>& getSelectedItems() const noexcept { return selectedItems; }
    const FilterDesign& getDesign() const noexcept { return design; }

    /** Enter an edit mode as the header's edit button does; OK and Cancel as its buttons do. */
    void beginEdit(int newMode);
    void acceptEdit();
    void cancelEdit();

    /** The union, the common and the mixed tags of the selected items. */
    juce::StringArray getAllTags() const { return unionTags; }
    juce::StringArray getCommonTags() const { return commonTags; }
    juce::StringArray getMixedTags() const { return mixedTags; }

    // Parts, for the browser's layout, focus order and tests.
    FilterComp& getTagsEditor() noexcept { return *tagsEditor; }
    TextEditorEx& getAuthorEditor() noexcept { return authorEditor; }
    TextEditorEx& getDescriptionEditor() noexcept { return descriptionEditor; }
    Header& getTagsHeader() noexcept { return *tagsHeader; }
    Header& getAuthorHeader() noexcept { return *authorHeader; }
    Header& getDescriptionHeader() noexcept { return *descriptionHeader; }
    juce::Button& getDeleteButton() noexcept { return *deleteButton; }
    /** The Tags header's menu ("Add group"), opened by a click on its title; null before the first. */
    PopupMenuEx* getTagsMenu() noexcept { return tagsMenu.get(); }
    /** Opens the Tags header's menu (what a click on the title does when tags can be edited). */
    void showTagsMenu();
    const juce::Label& getNameLabel() const noexcept { return nameLabel; }
    const juce::Label& getMoreLabel() const noexcept { return moreLabel; }
    /** Says why a read-only selection offers no text edits; shown only then. */
    const juce::Label& getReadOnlyLabel() const noexcept { return readOnlyLabel; }
    /** The expand states of the three blocks, for the browser's state. */
    bool isBlockExpanded(int blockMode) const;
    void setBlockExpanded(int blockMode, bool expanded);

    /** A message naming the items whose files could not be written; owned by the caller. */
    static T7R::AlertWindow* showWriteFailure(T7R::AlertWindow::Caller* caller, juce::Component* parent,
                                              const juce::String& title, const juce::String& text,
                                              const juce::StringArray& names);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override { recolour(); }
    void alertWindowClosed(T7R::AlertWindow* alert, int result) override;

  private:
    class Content;

    void refreshDisplay();
    void showTagsForm();
    void reapplyAssignment();
    void applyModeEnablement();
    void layoutBlocks();
    void writeTags();
    void writeText(bool author);
    void recolour();
    void itemSelected(PopupMenuEx&, int id, bool ticked) override;
    /** A tag's menu was asked for in the display form: edit tags, then open it on the whole design. */
    void openTagMenuForEditing(const juce::String& tag);

    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    ContentItem shown;
    bool hasCurrent = false;
    juce::Array<ContentItem> selectedItems;
    bool anyReadOnly = false, allTagsEditable = false;
    FilterDesign design, factoryDesign;
    juce::StringArray unionTags, commonTags, mixedTags;
    int mode = viewing;
    juce::String authorAtStart, descriptionAtStart;
    juce::StringArray pendingOn;

    MultiLineText nameLabel { {}, 2 };
    juce::Label moreLabel, readOnlyLabel;
    HorizontalLine line;
    std::unique_ptr<juce::DrawableButton> deleteButton;
    std::unique_ptr<Header> extraHeader, tagsHeader, authorHeader, descriptionHeader;
    std::unique_ptr<FilterComp> tagsEditor;
    juce::TextButton addGroupButton { "Add Group" };
    TextEditorEx authorEditor, descriptionEditor;
    std::unique_ptr<Content> content;
    juce::Viewport viewport;
    std::unique_ptr<T7R::AlertWindow> failureMessage;
    std::unique_ptr<PopupMenuEx> tagsMenu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ItemInfo)
};
