#pragma once

#include "browser/results/ItemInfo.h"
#include "browser/sources/IconButton.h"
#include "browser/sources/PaneBlockHeader.h"

/** A block header of the item information pane. With editing enabled it has
    an edit button; pressing it swaps it for OK (a check mark) and Cancel
    until one of them is pressed. */
class ItemInfo::Header : public PaneBlockHeader
{
  public:
    Header(const juce::String& title, bool withEditing);

    std::function<void()> onEdit, onOk, onCancel;

    /** Shows or hides the edit button (only with editing enabled and outside an edit). */
    void setEditAvailable(bool available);
    /** Switches between the edit button and the OK / Cancel pair. */
    void setEditing(bool editing);
    bool isEditing() const noexcept { return editing; }

    juce::Button& getEditButton() noexcept { return editButton; }
    juce::Button& getOkButton() noexcept { return okButton; }
    juce::Button& getCancelButton() noexcept { return cancelButton; }

  private:
    void updateButtons();

    const bool withEditing;
    bool editing = false;
    bool editAvailable = false;
    IconButton editButton, okButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Header)
};
