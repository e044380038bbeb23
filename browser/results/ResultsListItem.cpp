/*
 * A recycled row draws the result at its index, read from the owning list, and turns mouse events
 * into calls on that list. A press on a visible mark is kept apart from row presses: mouseDown
 * records pressOnMark, and mouseUp toggles the mark only if the release is still over a mark,
 * leaving the selection alone. Other presses go to rowPressed at once, a drag past the list's time
 * or distance threshold goes to rowDragged once per press, and the release goes to rowReleased
 * with whether the press already acted. For an index outside the list, getItem returns null, and
 * paint and the mouse handlers then do nothing.
 */
#include "browser/results/ResultsListItem.h"

#include "content/ContentSource.h"

ResultsList::Item::Item(ResultsList& owner) : list(owner)
{
    setWantsKeyboardFocus(false);
    setRepaintsOnMouseActivity(true);
}

void ResultsList::Item::setIndex(int newIndex)
{
    // Repaints only when the position really changes.
    if (index != newIndex)
    {
        index = newIndex;
        repaint();
    }
}

const ContentItem* ResultsList::Item::getItem() const
{
    // Returns null for -1 or any index past the end. The pointer points into the list's items.
    return juce::isPositiveAndBelow(index, list.getItems().size()) ? &list.getItems().getReference(index) : nullptr;
}

void ResultsList::Item::setHighlighted(bool shouldBeHighlighted)
{
    if (highlighted != shouldBeHighlighted)
    {
        highlighted = shouldBeHighlighted;
        repaint();
    }
}

bool ResultsList::Item::hasMarks() const
{
    const auto* item = getItem();
    return item != nullptr && item->source != nullptr && item->source->areFavouritesEnabled();
}

juce::Rectangle<int> ResultsList::Item::getFavouriteArea() const
{
    // Both marks are squares of side (height - 2), inset 1 from the top. Example: a 200 by 20 row
    // puts the favourite at x 182 and the pin at x 164, so the pin's 18-wide square ends exactly
    // where the favourite starts.
    const auto side = getHeight() - 2;
    return { getWidth() - getHeight() + 2, 1, side, side };
}

juce::Rectangle<int> ResultsList::Item::getPinArea() const
{
    const auto side = getHeight() - 2;
    return { getWidth() - 2 * getHeight() + 4, 1, side, side };
}

bool ResultsList::Item::isPinVisible() const
{
    const auto* item = getItem();
    // hasMarks is checked first, and it fails for a null item, so item is never dereferenced when
    // null.
    return hasMarks() && (item->pinned || (hovered && isEnabled()));
}

bool ResultsList::Item::isFavouriteVisible() const
{
    const auto* item = getItem();
    return hasMarks() && (item->favourite || (hovered && isEnabled()));
}

juce::Rectangle<int> ResultsList::Item::getNameArea() const
{
    // The name ends at the pin when the pin shows; otherwise it ends at the favourite, or at the
    // right edge. jmax keeps the width at zero or more on very narrow rows.
    auto right = getWidth();
    if (isPinVisible())
        right = getPinArea().getX();
    else if (isFavouriteVisible())
        right = getFavouriteArea().getX();
    return { 5, 0, juce::jmax(0, right - 5), getHeight() };
}

void ResultsList::Item::paint(juce::Graphics& g)
{
    const auto* item = getItem();
    if (item == nullptr)
        return;

    // A disabled row draws at half alpha. The highlight still shows, but the hover fill does not.
    const auto alpha = isEnabled() ? 1.0f : 0.5f;
    const auto selected = highlighted;
    if (selected)
        g.fillAll(list.getSelectionColour().withMultipliedAlpha(alpha));
    else if (hovered && isEnabled())
        g.fillAll(list.getHoverColour());

    const auto textColour = list.getTextColour(selected).withMultipliedAlpha(alpha);
    g.setColour(textColour);
    g.setFont(juce::Font((float) getHeight() * 0.665f));
    g.drawText(item->name, getNameArea(), juce::Justification::centredLeft, true);

    // Set marks in the text colour, offered ones (hover) dimmed.
    const auto markColour = [&](bool set) { return set ? textColour : textColour.withMultipliedAlpha(0.35f); };
    if (isPinVisible())
        ResultsIcons::draw(g, ResultsIcons::pin(), getPinArea().toFloat().reduced(2.0f), markColour(item->pinned),
                           true);
    if (isFavouriteVisible())
        ResultsIcons::draw(g, ResultsIcons::heart(), getFavouriteArea().toFloat().reduced(2.0f),
                           markColour(item->favourite), true);
}

// Hover is tracked from the row's own enter and exit events: it must match
// the events the row handles, whatever the pointer of the desktop says.
void ResultsList::Item::mouseEnter(const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void ResultsList::Item::mouseExit(const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

bool ResultsList::Item::isOverMark(juce::Point<int> position, bool& favourite) const
{
    // Reports through favourite which mark is hit; a hidden mark never counts.
    if (isFavouriteVisible() && getFavouriteArea().contains(position))
        return favourite = true, true;
    if (isPinVisible() && getPinArea().contains(position))
        return favourite = false, true;
    return false;
}

void ResultsList::Item::mouseDown(const juce::MouseEvent& event)
{
    // The per-press flags are cleared first, so nothing carries over from an earlier press, even
    // when the press is ignored.
    dragStarted = false;
    handledOnPress = false;
    pressOnMark = false;
    if (!isEnabled() || getItem() == nullptr)
        return;
    bool favourite = false;
    if (event.mods.isLeftButtonDown() && isOverMark(event.getPosition(), favourite))
    {
        pressOnMark = true;
        return;
    }
    // A selected item pressed without modifiers waits for the release (it may be a drag).
    const auto wasSelected = list.isSelected(*getItem());
    list.rowPressed(index, event);
    // Example: a plain press on a selected item gives false, so the release does the selecting. A
    // right press gives false too, since rowReleased opens the menu anyway.
    handledOnPress = !event.mods.isPopupMenu()
                     && (event.mods.isShiftDown() || event.mods.isCommandDown() || !wasSelected);
}

void ResultsList::Item::mouseDrag(const juce::MouseEvent& event)
{
    // A drag is reported at most once per press, never from a mark, and only for a plain
    // left-button drag.
    if (pressOnMark || dragStarted || !isEnabled() || getItem() == nullptr)
        return;
    if (!event.mods.isLeftButtonDown() || event.mods.isShiftDown() || event.mods.isCommandDown())
        return;
    // Either holding past dragDelayMs or moving dragDistance pixels starts the drag.
    if (event.getLengthOfMousePress() > ResultsList::dragDelayMs || event.getDistanceFromDragStart() >= ResultsList::dragDistance)
    {
        dragStarted = true;
        list.rowDragged(index, event);
    }
}

void ResultsList::Item::mouseUp(const juce::MouseEvent& event)
{
    if (!isEnabled() || getItem() == nullptr)
        return;
    if (pressOnMark)
    {
        bool favourite = false;
        // Releasing away from the mark drops the press without any action.
        if (isOverMark(event.getPosition(), favourite))
            list.rowMarkClicked(index, favourite);
        pressOnMark = false;
        return;
    }
    // dragStarted is passed on, then cleared, so the next press starts fresh.
    list.rowReleased(index, event, dragStarted, handledOnPress);
    dragStarted = false;
}

void ResultsList::Item::mouseDoubleClick(const juce::MouseEvent& event)
{
    // Activates only on an enabled row that shows an item.
    if (isEnabled() && getItem() != nullptr && !pressOnMark)
        list.rowDoubleClicked(index, event);
}
