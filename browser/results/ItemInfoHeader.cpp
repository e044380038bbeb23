/*
 * Builds a block header with edit, OK and Cancel icon buttons, all registered as header
 * components. The three click handlers change the editing flag and then call the matching optional
 * callback. updateButtons works out which buttons are visible from withEditing, editAvailable and
 * editing, and runs after every change to those flags.
 */
#include "browser/results/ItemInfoHeader.h"

#include "browser/results/ResultsListItem.h"

ItemInfo::Header::Header(const juce::String& title, bool editable)
    : PaneBlockHeader(title),
      withEditing(editable),
      editButton(ResultsIcons::makeDrawable(ResultsIcons::pencil(), juce::Colours::black, true), "Edit"),
      okButton(ResultsIcons::makeDrawable(ResultsIcons::checkMark(), juce::Colours::black, false), "OK"),
      cancelButton(ResultsIcons::makeDrawable(ResultsIcons::cross(), juce::Colours::black, false), "Cancel")
{
    // All three buttons start hidden as child components; the updateButtons call at the end of the
    // constructor shows the right ones.
    for (auto* button : { &okButton, &cancelButton, &editButton })
    {
        addChildComponent(*button);
        addHeaderComponent(button);
    }
    editButton.setTooltip("Edit");
    okButton.setTooltip("Apply");
    cancelButton.setTooltip("Cancel");
    editButton.onClick = [this]
    {
        // The mode changes before the callback runs, so a callback that reads isEditing already
        // sees the new state.
        setEditing(true);
        if (onEdit)
            onEdit();
    };
    okButton.onClick = [this]
    {
        setEditing(false);
        if (onOk)
            onOk();
    };
    cancelButton.onClick = [this]
    {
        setEditing(false);
        if (onCancel)
            onCancel();
    };
    updateButtons();
}

void ItemInfo::Header::setEditAvailable(bool available)
{
    editAvailable = available;
    updateButtons();
}

void ItemInfo::Header::setEditing(bool shouldEdit)
{
    editing = shouldEdit;
    updateButtons();
}

void ItemInfo::Header::updateButtons()
{
    // Example: with editing enabled and edit available but not editing, only the edit button
    // shows. While editing, OK and Cancel show and edit is hidden whatever editAvailable is.
    // Without editing enabled, no button shows.
    editButton.setVisible(withEditing && editAvailable && !editing);
    okButton.setVisible(withEditing && editing);
    cancelButton.setVisible(withEditing && editing);
    // Calls resized so the layout follows the changed visibility.
    resized();
}
