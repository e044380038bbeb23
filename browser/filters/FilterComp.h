#pragma once

#include "browser/filters/FilterGroupComp.h"
#include "content/FilterDesign.h"
#include "windows/dialogs/CharactersInputFilter.h"
#include "windows/dialogs/InputTextWindow.h"
#include "windows/PopupMenuEx.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Shows a filter design as stacked tag groups, with per-tag states, and
    lets the user edit the design through menus and name prompts: add,
    rename, move and remove tags and groups. Factory groups and factory tags
    (those of the factory design) cannot be edited; their menu entries are
    shown disabled so the user sees why nothing happens.

    Used by the filter block (tags switch the filter on and off) and by the
    item information (tags are assigned to items). Edits change the shown
    design and are reported through the on... callbacks; the owner decides
    what to keep. Every rebuild replaces the group and tag components. */
class FilterComp : public juce::Component, public T7R::AlertWindow::Caller, private PopupMenuEx::Listener
{
public:
    static constexpr int groupGap = 10;

    /** Menu item ids of the tag and group menus. */
    enum MenuId
    {
        renameId = 1,
        removeId = 2,
        moveUpId = 3,
        moveDownId = 4,
        addTagId = 5,
        moveToBaseId = 100
    };

    FilterComp();
    ~FilterComp() override;

    std::function<void()> onTagStateChanged;
    std::function<void(FilterComp&, const juce::String& typedText)> onTagAdded;
    std::function<void(FilterComp&, const juce::String& oldTag, const juce::String& newTag)> onTagRenamed;
    /** The target group is empty when the tag was removed. */
    std::function<void(FilterComp&, const juce::String& tag, const juce::String& targetGroup)> onTagMoved;
    std::function<void(FilterComp&)> onGroupAdded;
    std::function<void(FilterComp&, const juce::String& oldName, const juce::String& newName)> onGroupRenamed;
    std::function<void(FilterComp&, const juce::String& name)> onGroupMoved;
    std::function<void(FilterComp&, const juce::String& name)> onGroupRemoved;
    std::function<void()> onOperatorChanged;
    /** A tag's menu was asked for (right click) while menus are switched off;
        the owner may switch them on and open it later. */
    std::function<void(const juce::String& tag)> onTagMenuWhileOff;

    /** Shows the design (rebuilding the groups) unless it equals the one shown. */
    void setDesign(const FilterDesign& newDesign);
    /** The shown design with every group's mode reset to "Any". */
    FilterDesign getDesign() const;
    /** The shown design, modes included. */
    const FilterDesign& getShownDesign() const noexcept { return design; }
    /** The shown design keeping in each group only its switched-on tags. */
    FilterDesign getSelection() const;
    /** The design whose groups and tags cannot be edited. */
    void setFactoryDesign(const FilterDesign& factory);
    const FilterDesign& getFactoryDesign() const noexcept { return factoryDesign; }

    /** Sets every tag's state: on, off (beating on), or neither; and the locked tags. */
    void setTagStates(bool enabled, bool showMarks, const juce::StringArray& on, const juce::StringArray& off,
                      const juce::StringArray& locked);
    /** The tags whose component is in state, in group and tag order. */
    juce::StringArray getTagsInState(int state) const;
    const juce::StringArray& getOnTags() const noexcept { return onTags; }

    void setGroupEditing(bool editing);
    void setOperatorsVisible(bool visible);
    void setMenusEnabled(bool enabled);
    bool areMenusEnabled() const noexcept { return menusEnabled; }
    void setWidth(int newWidth);

    /** Opens the "New Group" prompt. */
    void addGroup();
    void showTagMenu(FilterTagComp* tag);
    void showGroupMenu(FilterGroupComp& group);
    /** A tag component was clicked into state. */
    void tagStateChanged(const juce::String& tag, int state);

    bool isFactoryGroup(const juce::String& groupName) const;
    bool isFactoryTag(const juce::String& tag) const;

    int getNumGroups() const noexcept { return groups.size(); }
    FilterGroupComp* getGroup(int index) const noexcept { return groups[index]; }
    FilterGroupComp* findGroup(const juce::String& name) const;
    /** The tag component showing tag, or null. */
    FilterTagComp* findTag(const juce::String& tag) const;
    /** The open menu (tag or group), null when none was opened yet. */
    PopupMenuEx* getMenu() noexcept { return menu.get(); }
    /** The open name prompt, or null. */
    T7R::InputTextWindow* getOpenPrompt() const noexcept;

    void alertWindowClosed(T7R::AlertWindow* alert, int result) override;
    void resized() override;

private:
    enum class PromptKind
    {
        newGroup,
        newTag,
        renameGroup,
        renameTag
    };

    void rebuild();
    void layoutGroups();
    void applyGroupSettings(FilterGroupComp& group);
    void applyAllGroupSettings();
    void openPrompt(PromptKind kind, const juce::String& title, const juce::String& message,
                    const juce::String& initialText, const juce::StringArray& forbidden,
                    const juce::String& errorText);
    void promptAccepted(PromptKind kind, const juce::String& text);
    void itemSelected(PopupMenuEx&, int id, bool ticked) override;
    void tagMenuChosen(int id);
    void groupMenuChosen(int id);

    FilterDesign design, factoryDesign;
    juce::OwnedArray<FilterGroupComp> groups;
    int width = 0;
    bool groupEditing = false, tagsEnabled = true, showMarks = false, menusEnabled = false,
         operatorsVisible = false;
    juce::StringArray onTags, offTags, initialOn, initialOff, lockedTags;

    std::unique_ptr<T7R::InputTextWindow> newGroupPrompt, newTagPrompt, renameGroupPrompt, renameTagPrompt;
    std::unique_ptr<PopupMenuEx> menu;
    bool menuIsForTag = false;
    juce::String menuTag, menuGroup;
    TagAndGroupNamesInputFilter nameFilter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FilterComp)
};
