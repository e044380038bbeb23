// The tag and group menus of FilterComp and the name prompts they open.
#include "browser/filters/FilterComp.h"

#include "browser/filters/FilterDesignEdits.h"
#include "content/TagText.h"

namespace
{
// Kept below moveToBaseId, so tagMenuChosen never mistakes it for a target index.
constexpr int moveToSubmenuId = 99; // opens the sub-menu; never chosen
} // namespace

void FilterComp::showTagMenu(FilterTagComp* tagComp)
{
    if (tagComp == nullptr)
        return;
    const auto tag = tagComp->getTag();
    // With menus off, no menu is built and the request goes to the owner instead.
    if (!menusEnabled)
    {
        if (onTagMenuWhileOff)
            onTagMenuWhileOff(tag);
        return;
    }
    juce::String groupName;
    // The last group holding the tag wins; groupName stays empty if no group holds it.
    for (const auto& group : design.groups)
        if (group.tags.contains(tag))
            groupName = group.name;

    // A factory tag still gets a menu, but every entry in it is disabled.
    const auto editable = !isFactoryTag(tag);
    PopupMenuEx moveTo("Move to");
    // Targets leave out the unnamed group, the tag's own group and factory groups. Each item id
    // encodes its target's index, so the group at index 2 gets id 102.
    if (editable)
        for (int i = 0; i < design.groups.size(); ++i)
        {
            const auto& target = design.groups.getReference(i).name;
            if (target.isNotEmpty() && target != groupName && !isFactoryGroup(target))
                moveTo.addItem(moveToBaseId + i, target);
        }

    if (menu != nullptr)
        menu->removeListener(this);
    menu = std::make_unique<PopupMenuEx>(tag);
    menu->addItem(renameId, "Rename", {}, false, editable);
    menu->addItem(moveToSubmenuId, "Move to", {}, false, editable && moveTo.getNumItems() > 0, &moveTo);
    // Remove is disabled for a tag in the unnamed group or in no group.
    menu->addItem(removeId, "Remove", {}, false, editable && groupName.isNotEmpty());
    menu->addListener(this);
    // The menu reports only an item id, so these fields tell itemSelected which handler runs and
    // which tag and group the choice applies to.
    menuIsForTag = true;
    menuTag = tag;
    menuGroup = groupName;
    menu->show(tagComp, tagComp->getLocalBounds());
}

void FilterComp::showGroupMenu(FilterGroupComp& groupComp)
{
    if (!menusEnabled)
        return;
    const auto& group = groupComp.getGroup();
    const auto index = design.indexOfGroup(group.name);
    const auto editable = !isFactoryGroup(group.name);
    // Movable positions start just after the factory groups and end at the last group, or at the
    // one before it when the last group is unnamed. With 2 factory groups and 5 groups whose last
    // one is unnamed, the range is 2 to 3: index 2 cannot move up and index 3 cannot move down.
    const auto firstMovable = factoryDesign.groups.size();
    auto lastMovable = design.groups.size() - 1;
    if (lastMovable >= 0 && design.groups.getLast().name.isEmpty())
        --lastMovable;

    if (menu != nullptr)
        menu->removeListener(this);
    menu = std::make_unique<PopupMenuEx>(group.name);
    menu->addItem(addTagId, "Add tag", {}, false, editable);
    menu->addItem(renameId, "Rename", {}, false, editable);
    // Only an empty group can be removed, matching removeGroup's rule.
    menu->addItem(removeId, "Remove", {}, false, editable && group.tags.isEmpty());
    menu->addItem(moveUpId, "Move up", {}, false, editable && index > firstMovable);
    menu->addItem(moveDownId, "Move down", {}, false, editable && index < lastMovable);
    menu->addListener(this);
    menuIsForTag = false;
    menuTag = {};
    menuGroup = group.name;
    // The group menu is anchored to the group's title, not to the whole group.
    menu->show(&groupComp.getTitle(), groupComp.getTitle().getLocalBounds());
}

void FilterComp::itemSelected(PopupMenuEx&, int id, bool)
{
    // The ticked flag is ignored; both handlers act on the id alone.
    if (menuIsForTag)
        tagMenuChosen(id);
    else
        groupMenuChosen(id);
}

void FilterComp::tagMenuChosen(int id)
{
    // The design can be replaced between opening the menu and choosing an item, so the tag is
    // checked again against the current one.
    if (isFactoryTag(menuTag) || !design.containsTag(menuTag))
        return;
    if (id == renameId)
    {
        openPrompt(PromptKind::renameTag, "Rename Tag", "Enter new name:", menuTag, design.getAllTags(),
                   "Tag already exists.");
    }
    else if (id == removeId)
    {
        // An empty target makes moveTag drop the tag without adding it anywhere. onTagMoved then
        // reports an empty target, which signals a removal.
        if (menuGroup.isEmpty() || !FilterDesignEdits::moveTag(design, menuTag, {}))
            return;
        rebuild();
        if (onTagMoved)
            onTagMoved(*this, menuTag, {});
    }
    else if (id >= moveToBaseId && id - moveToBaseId < design.groups.size())
    {
        // The id is mapped back to a group index. The bound check above and the target rules here
        // guard against a design that changed after the menu was built.
        const auto target = design.groups.getReference(id - moveToBaseId).name;
        if (target.isEmpty() || isFactoryGroup(target) || !FilterDesignEdits::moveTag(design, menuTag, target))
            return;
        rebuild();
        if (onTagMoved)
            onTagMoved(*this, menuTag, target);
    }
}

void FilterComp::groupMenuChosen(int id)
{
    // As with tags, the group may be gone or renamed since the menu opened.
    if (isFactoryGroup(menuGroup) || design.indexOfGroup(menuGroup) < 0)
        return;
    const auto groupName = design.groups.getReference(design.indexOfGroup(menuGroup)).name;
    switch (id)
    {
        case renameId:
            openPrompt(PromptKind::renameGroup, "Rename group", "Enter new name:", groupName,
                       FilterDesignEdits::groupNames(design), "Group already exists.");
            break;
        case removeId:
            if (FilterDesignEdits::removeGroup(design, groupName))
            {
                rebuild();
                if (onGroupRemoved)
                    onGroupRemoved(*this, groupName);
            }
            break;
        case moveUpId:
        case moveDownId:
        {
            // Factory groups stay first and the unassigned group last.
            const auto index = design.indexOfGroup(groupName);
            const auto target = index + (id == moveUpId ? -1 : 1);
            // The design holds at least this group here, so getLast is valid. The bounds are the
            // same ones the menu used to enable its items.
            const auto lastMovable = design.groups.size() - 1 - (design.groups.getLast().name.isEmpty() ? 1 : 0);
            if (target < factoryDesign.groups.size() || target > lastMovable)
                break;
            // moveGroup would also clamp, but the range check above has already refused moves into
            // the factory block or past the unnamed group.
            if (FilterDesignEdits::moveGroup(design, groupName, id == moveUpId ? -1 : 1))
            {
                rebuild();
                if (onGroupMoved)
                    onGroupMoved(*this, groupName);
            }
            break;
        }
        case addTagId:
            // The suggested name skips taken ones; if "My Tag" exists, the prompt offers "My Tag
            // (1)".
            openPrompt(PromptKind::newTag, "New Tag", "Enter name:",
                       FilterDesignEdits::uniqueName("My Tag", design.getAllTags()), design.getAllTags(),
                       "Tag already exists.");
            break;
        default:
            break;
    }
}

void FilterComp::addGroup()
{
    const auto names = FilterDesignEdits::groupNames(design);
    // The new group's name is checked against every existing group name, the empty one included.
    openPrompt(PromptKind::newGroup, "New Group", "Enter name:", FilterDesignEdits::uniqueName("My Group", names),
               names, "Group already exists.");
}

T7R::InputTextWindow* FilterComp::getOpenPrompt() const noexcept
{
    // Each kind has its own slot, so several prompts can be open at once; the first in kind order
    // is returned.
    for (auto* prompt : { newGroupPrompt.get(), newTagPrompt.get(), renameGroupPrompt.get(), renameTagPrompt.get() })
        if (prompt != nullptr)
            return prompt;
    return nullptr;
}

void FilterComp::openPrompt(PromptKind kind, const juce::String& title, const juce::String& message,
                            const juce::String& initialText, const juce::StringArray& forbidden,
                            const juce::String& errorText)
{
    auto& slot = kind == PromptKind::newGroup      ? newGroupPrompt
                 : kind == PromptKind::newTag      ? newTagPrompt
                 : kind == PromptKind::renameGroup ? renameGroupPrompt
                                                   : renameTagPrompt;
    // Resetting first closes the old prompt before the new one is created.
    slot.reset(); // one prompt of each kind; a new one replaces the old
    // Passing this as the caller routes the result to alertWindowClosed; every prompt shares the
    // same name input filter.
    slot.reset(T7R::showTextInput(this, title, message, initialText, forbidden, errorText, false, &nameFilter, this));
    // A new tag's text is read as a tag list (the grouped form "Label:tags"
    // included), but a renamed tag is stored as typed: a ":" in it would turn
    // every stored list holding it into the grouped form, which reads other tags.
    if (kind == PromptKind::renameTag)
        slot->setValidator([](const juce::String& text)
                           {
                               return TagText::isStorableTag(text)
                                          ? juce::String()
                                          : juce::String("A tag cannot hold \":\": tag lists use it for group labels.");
                           });
}

void FilterComp::alertWindowClosed(T7R::AlertWindow* alert, int result)
{
    const std::pair<std::unique_ptr<T7R::InputTextWindow>*, PromptKind> slots[] = {
        { &newGroupPrompt, PromptKind::newGroup },
        { &newTagPrompt, PromptKind::newTag },
        { &renameGroupPrompt, PromptKind::renameGroup },
        { &renameTagPrompt, PromptKind::renameTag }
    };
    for (const auto& [slot, kind] : slots)
    {
        // A closed window held by no slot, such as one already replaced, matches nothing and is
        // ignored.
        if (slot->get() != alert)
            continue;
        // The text is read before the reset destroys the window.
        const auto text = (*slot)->getText();
        // The slot is emptied before the edit is applied, so getOpenPrompt no longer reports this
        // prompt.
        slot->reset();
        // Cancelling only closes the prompt.
        if (result == T7R::AlertWindow::ok)
            promptAccepted(kind, text);
        return;
    }
}

void FilterComp::promptAccepted(PromptKind kind, const juce::String& text)
{
    switch (kind)
    {
        case PromptKind::newGroup:
        {
            TagGroup group;
            group.name = text;
            // An empty name, or a group the design refuses to add, changes nothing and notifies no
            // one.
            if (text.isEmpty() || !design.addGroup(group))
                return;
            rebuild();
            if (onGroupAdded)
                onGroupAdded(*this);
            return;
        }
        case PromptKind::newTag:
        {
            // The target group comes from menuGroup, set when the group menu opened; it is checked
            // again because the design may have changed while the prompt was open.
            if (isFactoryGroup(menuGroup) || design.indexOfGroup(menuGroup) < 0)
                return;
            const auto groupName = design.groups.getReference(design.indexOfGroup(menuGroup)).name;
            // The typed text may yield several tags; tags the design already holds are skipped,
            // and if none are new nothing happens. onTagAdded receives the raw typed text, not the
            // parsed tags.
            if (!FilterDesignEdits::addTags(design, groupName, TagText::parseTyped(text)))
                return;
            rebuild();
            if (onTagAdded)
                onTagAdded(*this, text);
            return;
        }
        case PromptKind::renameTag:
        {
            if (isFactoryTag(menuTag) || !FilterDesignEdits::renameTag(design, menuTag, text))
                return;
            // The tag keeps the state it had under its old name.
            for (auto* list : { &onTags, &offTags, &initialOn, &initialOff, &lockedTags })
                if (const auto index = list->indexOf(menuTag); index >= 0)
                    list->set(index, text);
            rebuild();
            if (onTagRenamed)
                onTagRenamed(*this, menuTag, text);
            return;
        }
        case PromptKind::renameGroup:
        {
            // The old name is copied out for the callback, which runs after the design already
            // holds the new name.
            const auto oldName = menuGroup;
            if (isFactoryGroup(oldName) || !FilterDesignEdits::renameGroup(design, oldName, text))
                return;
            rebuild();
            if (onGroupRenamed)
                onGroupRenamed(*this, oldName, text);
            return;
        }
    }
}
