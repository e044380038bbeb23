// Editing in the item information pane: tags, author and description of
// every selected item, written through the items' sources.
#include "browser/filters/FilterComp.h"
#include "browser/results/ItemInfo.h"
#include "browser/results/ItemInfoHeader.h"
#include "content/ContentSource.h"

// The edit is refused with no current item, for the current mode or for a value outside 1 to 3.
// Tags need every source to allow tag edits. Text needs no read-only item. The starting author and
// description are kept so writeText can skip unchanged text.
void ItemInfo::beginEdit(int newMode)
{
    if (!hasCurrent || newMode == mode || newMode < editingTags || newMode > editingDescription)
        return;
    if (newMode == editingTags ? !allTagsEditable : anyReadOnly)
        return; // read-only items refuse the edit (the button is not even shown)

    mode = newMode;
    // Tags switched on in an earlier edit must not return.
    pendingOn.clearQuick();
    authorAtStart = shown.author;
    descriptionAtStart = shown.desc;
    auto& header = newMode == editingTags ? *tagsHeader : newMode == editingAuthor ? *authorHeader : *descriptionHeader;
    header.setEditing(true);
    header.setExpanded(true);
    applyModeEnablement();
    showTagsForm();
    // The blocks are laid out before scrolling, so the header's Y is its new position.
    layoutBlocks();
    viewport.setViewPosition(0, header.getY());

    if (newMode == editingAuthor)
        authorEditor.grabKeyboardFocus();
    else if (newMode == editingDescription)
        descriptionEditor.grabKeyboardFocus();
    if (onEditModeChanged)
        onEditModeChanged();
}

// The write comes first. leaveEditMode then rebuilds the display from the records the write
// updated.
void ItemInfo::acceptEdit()
{
    if (mode == viewing)
        return;
    if (mode == editingTags)
        writeTags();
    else
        writeText(mode == editingAuthor);
    leaveEditMode();
}

void ItemInfo::cancelEdit() { leaveEditMode(); }

// Cancelling writes nothing. refreshDisplay puts the current item's text back into both fields
// because the mode is viewing again.
void ItemInfo::leaveEditMode()
{
    if (mode == viewing)
        return;
    mode = viewing;
    for (auto* header : { tagsHeader.get(), authorHeader.get(), descriptionHeader.get() })
        header->setEditing(false);
    applyModeEnablement();
    refreshDisplay();
    if (onEditModeChanged)
        onEditModeChanged();
}

void ItemInfo::applyModeEnablement()
{
    // In viewing mode every block is enabled. During an edit, only the edited block is.
    const auto blockEnabled = [this](int blockMode) { return mode == viewing || mode == blockMode; };
    tagsHeader->setEnabled(blockEnabled(editingTags));
    tagsEditor->setEnabled(blockEnabled(editingTags));
    authorHeader->setEnabled(blockEnabled(editingAuthor));
    authorEditor.setEnabled(blockEnabled(editingAuthor));
    descriptionHeader->setEnabled(blockEnabled(editingDescription));
    descriptionEditor.setEnabled(blockEnabled(editingDescription));
    authorEditor.setEditable(mode == editingAuthor);
    descriptionEditor.setEditable(mode == editingDescription);
    deleteButton->setVisible(hasCurrent && !anyReadOnly && mode == viewing);
}

// State 1 tags are added and state 2 tags removed, while mixed tags stay as each item has them.
// For example, {a,b} with a off and c on becomes {b,c}. Items that end up unchanged are not
// written. A failed write keeps that item's old tags and lists its name.
void ItemInfo::writeTags()
{
    const auto switchedOn = tagsEditor->getTagsInState(1);
    const auto switchedOff = tagsEditor->getTagsInState(2);
    juce::StringArray failed;
    for (auto& item : selectedItems)
    {
        // Mixed tags left alone stay as each item has them.
        auto tags = item.tags;
        for (const auto& tag : switchedOff)
            tags.removeString(tag);
        for (const auto& tag : switchedOn)
            tags.addIfNotAlreadyThere(tag);
        if (tags == item.tags)
            continue;
        if (item.source != nullptr && item.source->areTagsEditable() && item.source->setItemTags(item.name, tags))
            item.tags = tags;
        else
            failed.add(item.name);
    }
    if (!failed.isEmpty())
        failureMessage.reset(showWriteFailure(this, this, "Tags not saved", "The tags of these items could not be saved:", failed));
    // The shown record is replaced by its written copy, matched by source and case-insensitive
    // name.
    for (const auto& item : selectedItems)
        if (item.source == shown.source && item.name.equalsIgnoreCase(shown.name))
            shown = item;
}

void ItemInfo::writeText(bool author)
{
    auto& editor = author ? authorEditor : descriptionEditor;
    const auto text = editor.getText().trim();
    // Text that equals the trimmed starting value writes nothing. Whitespace-only changes count as
    // unchanged.
    if (text == (author ? authorAtStart : descriptionAtStart).trim())
        return;

    juce::StringArray failed;
    for (auto& item : selectedItems)
    {
        auto* source = item.source;
        const auto written = source != nullptr && !source->isReadOnly()
                             && (author ? source->setItemAuthor(item.name, text)
                                        : source->setItemDescription(item.name, text));
        if (!written)
            failed.add(item.name);
        else
            (author ? item.author : item.desc) = text;
    }
    if (!failed.isEmpty())
        failureMessage.reset(showWriteFailure(this, this, author ? "Author not saved" : "Description not saved",
                                              "These items could not be changed:", failed));
    for (const auto& item : selectedItems)
        if (item.source == shown.source && item.name.equalsIgnoreCase(shown.name))
            shown = item;
}

// The new name goes to the end and is added only once, so {a, old, b} becomes {a, b, new}. An item
// that already had both ends up with one.
void ItemInfo::tagRenamed(const juce::String& oldTag, const juce::String& newTag)
{
    const auto rename = [&](juce::StringArray& tags)
    {
        if (const auto index = tags.indexOf(oldTag); index >= 0)
        {
            tags.remove(index);
            tags.addIfNotAlreadyThere(newTag);
        }
    };
    for (auto& item : selectedItems)
        rename(item.tags);
    rename(shown.tags);
    for (auto* tags : { &unionTags, &commonTags, &mixedTags })
        rename(*tags);
}

void ItemInfo::showTagsMenu()
{
    if (!hasCurrent || !allTagsEditable || (mode != viewing && mode != editingTags))
        return;
    // An open menu is unhooked and dismissed before the new one replaces it.
    if (tagsMenu != nullptr)
    {
        tagsMenu->removeListener(this);
        tagsMenu->dismiss();
    }
    tagsMenu = std::make_unique<PopupMenuEx>("TagsMenu");
    tagsMenu->addItem(addGroupMenuId, "Add group");
    tagsMenu->addListener(this);
    auto& title = tagsHeader->getTitleLabel();
    tagsMenu->show(&title, title.getLocalBounds());
}

void ItemInfo::itemSelected(PopupMenuEx&, int id, bool)
{
    if (id != addGroupMenuId)
        return;
    // A group is added to the whole design, which the assignment form shows.
    beginEdit(editingTags);
    // beginEdit may refuse, so the group is added only when tag editing is actually on.
    if (mode == editingTags)
        tagsEditor->addGroup();
}

void ItemInfo::openTagMenuForEditing(const juce::String& tag)
{
    if (mode != viewing || !hasCurrent || !allTagsEditable)
        return;
    // Later: the tag component that asked is replaced when the form is rebuilt.
    juce::Component::SafePointer<ItemInfo> safeThis(this);
    // The call runs later, after the current event. It checks again that the pane still exists and
    // is still viewing, then finds the tag again in the rebuilt form.
    juce::MessageManager::callAsync([safeThis, tag]
    {
        if (safeThis == nullptr || safeThis->mode != viewing)
            return;
        safeThis->beginEdit(editingTags);
        if (safeThis->mode != editingTags)
            return;
        if (auto* comp = safeThis->tagsEditor->findTag(tag))
            safeThis->tagsEditor->showTagMenu(comp);
    });
}

T7R::AlertWindow* ItemInfo::showWriteFailure(T7R::AlertWindow::Caller* caller, juce::Component* parent,
                                             const juce::String& title, const juce::String& text,
                                             const juce::StringArray& names)
{
    // A long selection would make a message taller than the editor.
    juce::StringArray listed;
    // At most eight names are quoted. Eleven failures show eight names and "+ 3 more".
    for (int i = 0; i < juce::jmin(8, names.size()); ++i)
        listed.add("'" + names[i] + "'");
    if (names.size() > 8)
        listed.add("+ " + juce::String(names.size() - 8) + " more");
    return T7R::showMessageBox(caller, title, text + "\n" + listed.joinIntoString("\n")
                                                  + "\nThe files were left as they were.", parent);
}

void ItemInfo::alertWindowClosed(T7R::AlertWindow* alert, int)
{
    // Only the failure message is owned here, so only its closing releases it.
    if (alert == failureMessage.get())
        failureMessage.reset();
}
