/*
 * Implements a drop-down of ID-tagged entries bound to an integer parameter. A click opens a popup
 * menu whose asynchronous result goes to chooseItem, which selects the entry, tells the combo
 * listeners, writes the ID into the parameter inside a gesture and then tells the controller
 * listeners. Parameter changes return through updateFromParameter, which selects silently.
 * selectedId is 0 whenever no entry is selected, which setSelectedId enforces for unknown IDs.
 */
#include "skin/controls/ComboBoxEx.h"

#include "skin/controls/EditorClick.h"

ComboBoxEx::ComboBoxEx(const juce::String& name) : juce::Component(name)
{
    setMouseClickGrabsKeyboardFocus(false);
}

ComboBoxEx::~ComboBoxEx() = default;

void ComboBoxEx::addItem(const juce::String& text, int itemId, bool flagged)
{
    // 0 means no selection and is what the menu reports when dismissed, so it cannot name an
    // entry; a repeated ID is ignored and the first entry kept.
    if (itemId != 0 && findItem(itemId) == nullptr)
        items.push_back({text, itemId, flagged});
}

void ComboBoxEx::clear()
{
    items.clear();
    selectedId = 0;
    repaint();
}

const ComboBoxEx::Item* ComboBoxEx::findItem(int itemId) const
{
    for (const auto& item : items)
        if (item.id == itemId)
            return &item;
    return nullptr;
}

juce::String ComboBoxEx::getSelectedText() const
{
    const auto* item = findItem(selectedId);
    return item != nullptr ? item->text : juce::String("---");
}

void ComboBoxEx::setSelectedId(int itemId, bool notify)
{
    // An ID not in the list selects nothing, e.g. a parameter value of 7 with entries 1 to 3 shows
    // "---".
    const int newId = findItem(itemId) != nullptr ? itemId : 0;
    // No repaint and no notification when the selection does not change.
    if (newId == selectedId)
        return;
    selectedId = newId;
    repaint();
    if (notify)
        for (int i = comboListeners.size(); --i >= 0;)
            if (auto* l = comboListeners[i])
                l->comboBoxExChanged(*this);
}

void ComboBoxEx::chooseItem(int itemId)
{
    if (findItem(itemId) == nullptr)
        return;
    setSelectedId(itemId, true);
    // With no bound parameter these calls find no target and do nothing, while the selection has
    // still changed.
    beginGesture();
    setParameterIntValue(itemId);
    endGesture();
    notifyListeners();
}

void ComboBoxEx::updateFromParameter(Parameter* p)
{
    if (p != nullptr && p == getParameter())
        setSelectedId(p->getIntValue(), false);
}

void ComboBoxEx::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat().reduced(0.75f);
    g.setColour(juce::Colour(0xffe3e3e3));
    g.fillRoundedRectangle(bounds, 3.0f);
    g.setColour(juce::Colours::black);
    g.drawRoundedRectangle(bounds, 3.0f, 1.5f);

    // The rightmost 13 pixels hold the arrow, and the text area stops 14 pixels short of the edge.
    const float separatorX = (float) getWidth() - 13.0f;
    g.drawLine(separatorX, 2.0f, separatorX, (float) getHeight() - 2.0f, 1.0f);
    juce::Path arrow;
    const float cx = separatorX + 6.5f, cy = (float) getHeight() / 2.0f;
    arrow.addTriangle(cx - 3.5f, cy - 2.0f, cx + 3.5f, cy - 2.0f, cx, cy + 2.5f);
    g.fillPath(arrow);

    const auto* item = findItem(selectedId);
    g.setFont(juce::Font("Tahoma", 13.0f, item != nullptr && item->flagged ? juce::Font::bold : juce::Font::plain));
    g.drawText(getSelectedText(), juce::Rectangle<int>(4, 0, juce::jmax(0, getWidth() - 4 - 14), getHeight()),
               juce::Justification::centredLeft, true);
}

void ComboBoxEx::mouseDown(const juce::MouseEvent& e)
{
    // Disabled or empty boxes open no menu, and clicks claimed by isEditorClick are left alone.
    if (!isEnabled() || isEditorClick(e) || items.empty())
        return;

    juce::PopupMenu menu;
    for (const auto& item : items)
        menu.addItem(juce::PopupMenu::Item(item.text).setID(item.id).setTicked(item.id == selectedId));
    // In the theme of the editor the box is in, not the process's default.
    menu.setLookAndFeel(&getLookAndFeel());
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(this).withStandardItemHeight(itemHeight),
                       [safe = juce::Component::SafePointer<ComboBoxEx>(this)](int chosen)
                       {
                           // The SafePointer turns null if the box was deleted while the menu was
                           // open; a result of 0 means dismissed without a choice.
                           if (safe != nullptr && chosen != 0)
                               safe->chooseItem(chosen);
                       });
}
