/*
 * Draws and drives the open levels of a PopupMenuEx. PopupMenuComponent is a layer over the editor
 * that owns one Window per open level, top level first, and decides where each one sits. A Window
 * paints its rows and reports hover and clicks back to the layer. Hovering a row schedules,
 * through the layer's timer, either the opening of its submenu or the closing of deeper levels.
 * Clicks and keys go through activateRow, which opens a submenu at once or passes a chosen id to
 * the root menu. Keyboard input acts on the deepest open level.
 */
#include "windows/PopupMenuExWindow.h"

namespace
{
constexpr int rowTop = 4; // rows start 4 pixels below the window's top
constexpr int widthPadding = 36; // text inset, tick column and submenu arrow
// Caps the item font so its text fits the 16-pixel rows.
constexpr int maxFontHeight = 13;
constexpr int strongTextIndex = 22;
} // namespace

PopupMenuEx::Window::Window(PopupMenuComponent& layerToUse, PopupMenuEx& menuToShow)
    : layer(layerToUse), menu(menuToShow)
{
    // The rounded corners leave the rectangle's corners unpainted, so the window must not claim to
    // be opaque.
    setOpaque(false);
}

juce::Font PopupMenuEx::Window::getItemFont() const
{
    auto font = getLookAndFeel().getPopupMenuFont();
    // A look-and-feel font taller than 13 is shrunk to 13; smaller fonts are kept as they are.
    return font.getHeight() > (float) maxFontHeight ? font.withHeight((float) maxFontHeight) : font;
}

juce::Rectangle<int> PopupMenuEx::Window::getIdealBounds() const
{
    const auto font = getItemFont();
    float widest = 0.0f;
    for (int i = 0; i < menu.getNumItems(); ++i)
        widest = std::max(widest, font.getStringWidthFloat(menu.getItem(i).text));
    // The width is the widest item text rounded up, plus 36. The height is 16 per row plus 4 above
    // and 4 below. For example, three items whose widest text measures 80.3 give 117 by 56.
    return { 0, 0, (int) std::ceil(widest) + widthPadding, rowHeight * menu.getNumItems() + 8 };
}

int PopupMenuEx::Window::rowAt(int y) const
{
    if (y < rowTop)
        return -1;
    // Rows begin at y 4, so y 4 to 19 is row 0 and y 37 is row 2. A y past the last row gives -1.
    const auto row = (y - rowTop) / rowHeight;
    return row < menu.getNumItems() ? row : -1;
}

juce::Rectangle<int> PopupMenuEx::Window::getRowArea(int row) const
{
    // Inset by one pixel at each side so that a highlight stays inside the window's one-pixel
    // border.
    return { 1, rowTop + rowHeight * row, getWidth() - 2, rowHeight };
}

void PopupMenuEx::Window::setHighlightedRow(int row)
{
    if (row != highlightedRow)
    {
        highlightedRow = row;
        repaint();
    }
}

void PopupMenuEx::Window::setOpenRow(int row)
{
    if (row != openRow)
    {
        openRow = row;
        repaint();
    }
}

void PopupMenuEx::Window::paint(juce::Graphics& g)
{
    auto& lf = getLookAndFeel();
    const auto background = lf.findColour(juce::PopupMenu::backgroundColourId).withAlpha(1.0f);
    // The theme's strongest text colour: the plain menu text colour of the
    // Dark theme is too faint on the menu background at this small size.
    const auto text = theme->getColour(strongTextIndex);
    const auto highlight = lf.findColour(juce::PopupMenu::highlightedBackgroundColourId);
    const auto highlightedText = lf.findColour(juce::PopupMenu::highlightedTextColourId);
    const auto bounds = getLocalBounds().toFloat();

    g.setColour(background);
    g.fillRoundedRectangle(bounds, 1.5f);
    g.setColour(text.withAlpha(0.45f));
    g.drawRoundedRectangle(bounds.reduced(0.5f), 1.5f, 1.0f);

    g.setFont(getItemFont());
    const auto textX = menu.tickOnRight ? 6 : 22;
    for (int i = 0; i < menu.getNumItems(); ++i)
    {
        const auto& entry = menu.getItem(i);
        const auto isSubmenu = entry.submenu != nullptr;
        // A submenu row counts as enabled when any of its children is, not by its own enabled
        // flag.
        const auto enabled = isSubmenu ? entry.hasEnabledChild : entry.enabled;
        // A row lights up while it is hovered or while its submenu is open, but only when it is
        // enabled.
        const auto lit = enabled && (i == highlightedRow || i == openRow);
        if (lit)
        {
            g.setColour(highlight);
            g.fillRoundedRectangle(getRowArea(i).toFloat(), 1.5f);
        }
        const auto ink = lit ? highlightedText : (enabled ? text : text.withMultipliedAlpha(0.4f));
        g.setColour(ink);
        g.drawText(entry.text, textX, 3 + rowHeight * i, getWidth() - 12, rowHeight,
                   juce::Justification::centredLeft, true);

        if (isSubmenu)
        {
            const auto left = (float) getWidth() - 14.0f;
            const auto midY = (float) (rowTop + rowHeight * i) + rowHeight * 0.5f;
            juce::Path arrow;
            arrow.addTriangle(left, midY - 4.0f, left, midY + 4.0f, left + 5.0f, midY);
            // The arrow is dimmed when nothing inside the submenu is ticked, so the parent row
            // shows whether a choice lies deeper in the tree.
            g.setColour(entry.hasTickedChild ? ink : ink.withMultipliedAlpha(0.55f));
            g.fillPath(arrow);
        }
        else if (entry.ticked)
        {
            // The tick goes in the left or right column chosen by tickOnRight; submenu rows show
            // an arrow instead of a tick.
            const auto tickX = menu.tickOnRight ? (float) getWidth() - 12.0f : 7.0f;
            const juce::Rectangle<float> mark(tickX, 9.0f + (float) (rowHeight * i), 5.0f, 5.0f);
            if (menu.radioTicks)
                g.fillEllipse(mark);
            else
                g.fillRect(mark);
        }
    }
}

void PopupMenuEx::Window::mouseMove(const juce::MouseEvent& e)
{
    const auto row = rowAt(e.y);
    // Positions outside the rows and the row already highlighted are ignored, so small movements
    // within one row do not restart the submenu delay.
    if (row < 0 || row == highlightedRow)
        return;
    setHighlightedRow(row);
    // Each newly hovered row, plain or not, is scheduled, so that resting on a plain row closes a
    // sibling's open submenu after the delay.
    layer.scheduleOpen(*this, row);
}

void PopupMenuEx::Window::mouseDown(const juce::MouseEvent& e)
{
    // A click inside a Window stops here, so the layer's own mouseDown only sees clicks outside
    // every level.
    const auto row = rowAt(e.y);
    if (row >= 0)
        layer.activateRow(*this, row, false);
}

void PopupMenuEx::Window::mouseExit(const juce::MouseEvent&)
{
    setHighlightedRow(-1);
}

//==============================================================================
PopupMenuEx::PopupMenuComponent::PopupMenuComponent(PopupMenuEx& rootMenu) : root(rootMenu)
{
    setWantsKeyboardFocus(true);
}

PopupMenuEx::PopupMenuComponent::~PopupMenuComponent()
{
    stopTimer();
    levels.clear();
}

bool PopupMenuEx::PopupMenuComponent::open(juce::Component* target, juce::Rectangle<int> area, int direction)
{
    // Levels left from an earlier showing are discarded so that the top level is rebuilt at index
    // 0.
    levels.clear();
    // The layer is attached under target only the first time; later opens reuse the parent it
    // already has.
    if (getParentComponent() == nullptr)
        target->addChildComponent(this);
    // If showAt fails, open returns false with no level built.
    if (!showAt({}, nullptr))
        return false;
    toFront(false);
    // area is converted into layer coordinates before the top level is placed next to it.
    openLevel(root, getLocalArea(target, area), direction);
    if (isShowing())
        grabKeyboardFocus();
    return true;
}

void PopupMenuEx::PopupMenuComponent::paint(juce::Graphics& g)
{
    // A soft shadow under each open level lifts it off the panel.
    const juce::DropShadow shadow(juce::Colours::black.withAlpha(0.28f), 8, { 0, 3 });
    // The shadows are painted on the layer beneath the Window children, one per open level.
    for (auto* level : levels)
        shadow.drawForRectangle(g, level->getBounds());
}

void PopupMenuEx::PopupMenuComponent::positionComponent()
{
    if (auto* cover = getCoveringWindow())
        setBounds(cover->getLocalBounds());
}

// With levelIndex -1 every level is removed; otherwise the surviving last level loses its open-row
// mark because its submenu is gone.
void PopupMenuEx::PopupMenuComponent::closeLevelsAfter(int levelIndex)
{
    while (levels.size() > levelIndex + 1)
        levels.removeLast();
    if (auto* last = levels[levelIndex])
        last->setOpenRow(-1);
}

void PopupMenuEx::PopupMenuComponent::openLevel(PopupMenuEx& menu, juce::Rectangle<int> anchor, int direction)
{
    // A level's index is its depth below the root menu, so the top level is 0 and any first
    // submenu is 1, whichever row it came from.
    const auto index = juce::jmax(0, menu.getDepth() - root.getDepth());
    // Reopening a level that already shows this menu only closes the levels below it instead of
    // rebuilding it.
    if (auto* existing = levels[index]; existing != nullptr && &existing->getMenu() == &menu)
    {
        closeLevelsAfter(index);
        return;
    }
    // A different menu at this depth, such as a sibling submenu, is removed together with every
    // level after it.
    closeLevelsAfter(index - 1);
    while (levels.size() > index)
        levels.removeLast();

    auto* window = levels.add(std::make_unique<Window>(*this, menu));
    addAndMakeVisible(window); // inherits the editor's look and feel through its parents
    auto bounds = window->getIdealBounds();
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();
    int x = 0, y = 0;
    // To the right, the level starts at the anchor's right edge, or ends at its left edge if it
    // would overflow. It is raised by rowTop so that its first row lines up with the anchor. A
    // parent at x 100, y 50, 120 wide gives for row 2 the anchor {95, 86, 130, 16}, so the submenu
    // goes to x 225, y 82 and its first row starts at 86.
    if (direction == toTheRight)
    {
        x = anchor.getRight();
        if (x + w > getWidth())
            x = anchor.getX() - w;
        y = anchor.getY() - rowTop;
    }
    else
    {
        // Below the anchor, the level starts under it, left-aligned, and is shifted left if its
        // right edge would pass the layer's.
        x = anchor.getX();
        if (x + w > getWidth())
            x = getWidth() - w;
        y = anchor.getBottom();
    }
    // A level that would run off the bottom is moved up so that its bottom ends 24 pixels below
    // the anchor's bottom; it is then clamped into the layer.
    if (y + h > getHeight())
        y = anchor.getBottom() - h + 24;
    // Whatever the anchor, the level stays inside the editor.
    x = juce::jlimit(0, juce::jmax(0, getWidth() - w), x);
    y = juce::jlimit(0, juce::jmax(0, getHeight() - h), y);
    window->setBounds(x, y, w, h);
}

juce::Rectangle<int> PopupMenuEx::PopupMenuComponent::rowAnchorInLayer(Window& window, int row) const
{
    const auto rowArea = window.getRowArea(row);
    // The anchor is 5 pixels wider than the window on each side, so a submenu opens 5 pixels clear
    // of its parent on either side. It is one row tall, at the row's y in the layer.
    return { window.getX() - 5, window.getY() + rowArea.getY(), window.getWidth() + 10, Window::rowHeight };
}

void PopupMenuEx::PopupMenuComponent::openSubmenuOf(Window& window, int row)
{
    const auto index = levelIndexOf(window);
    // Requests for a window no longer among the levels, or for a row out of range, do nothing.
    if (index < 0 || row < 0 || row >= window.getMenu().getNumItems())
        return;
    auto& entry = window.getMenu().getItem(row);
    // A plain row, or a submenu without items, closes whatever is open below this level.
    if (entry.submenu == nullptr || entry.submenu->getNumItems() == 0)
    {
        closeLevelsAfter(index);
        return;
    }
    openLevel(*entry.submenu, rowAnchorInLayer(window, row), toTheRight);
    window.setOpenRow(row);
}

void PopupMenuEx::PopupMenuComponent::scheduleOpen(Window& window, int row)
{
    // pendingWindow is a SafePointer, so a window deleted before the timer fires is skipped. Each
    // call replaces the previous request and restarts the 100 ms timer, so only the row the
    // pointer rests on is opened.
    pendingWindow = &window;
    pendingRow = row;
    startTimer(submenuDelayMs);
}

void PopupMenuEx::PopupMenuComponent::openPendingNow()
{
    stopTimer();
    if (auto* window = pendingWindow.getComponent())
        openSubmenuOf(*window, pendingRow);
    pendingWindow = nullptr;
}

void PopupMenuEx::PopupMenuComponent::timerCallback()
{
    openPendingNow();
}

void PopupMenuEx::PopupMenuComponent::activateRow(Window& window, int row, bool fromKeyboard)
{
    if (row < 0 || row >= window.getMenu().getNumItems())
        return;
    const auto& entry = window.getMenu().getItem(row);
    // A submenu row opens at once and cancels any pending hover-open.
    if (entry.submenu != nullptr)
    {
        stopTimer();
        pendingWindow = nullptr;
        openSubmenuOf(window, row);
        // From the keyboard, the new level's first row is highlighted so that the arrow keys carry
        // on inside it.
        if (fromKeyboard)
            if (auto* opened = levels[levelIndexOf(window) + 1])
                opened->setHighlightedRow(0);
        return;
    }
    // A disabled plain row ignores the click or key.
    if (!entry.enabled)
        return;
    stopTimer();
    pendingWindow = nullptr;
    // The choice goes to the root menu whatever level the row is on, with the entry's own id and
    // tick state.
    root.choose(entry.id, entry.ticked);
}

void PopupMenuEx::PopupMenuComponent::mouseDown(const juce::MouseEvent&)
{
    // Only clicks outside every level arrive here; the dismissal goes through the root menu.
    stopTimer();
    root.requestDismiss();
}

void PopupMenuEx::PopupMenuComponent::moveHighlight(Window& window, int step)
{
    const auto count = window.getMenu().getNumItems();
    if (count == 0)
        return;
    auto row = window.getHighlightedRow();
    for (int tries = 0; tries < count; ++tries)
    {
        // With nothing highlighted, the search starts from the first or last row; otherwise it
        // wraps around. Adding count keeps the index non-negative, so a step of -1 from row 0 of 4
        // gives 3. Disabled rows are skipped; after count tries with none enabled, the last row
        // tried stays highlighted.
        row = row < 0 ? (step > 0 ? 0 : count - 1) : (row + step + count) % count;
        const auto& entry = window.getMenu().getItem(row);
        if (entry.submenu != nullptr ? entry.hasEnabledChild : entry.enabled)
            break;
    }
    window.setHighlightedRow(row);
}

bool PopupMenuEx::PopupMenuComponent::keyPressed(const juce::KeyPress& key)
{
    // With no level open, the key is left unhandled.
    auto* deepest = levels.getLast();
    if (deepest == nullptr)
        return false;
    if (key == juce::KeyPress::escapeKey)
    {
        root.requestDismiss();
        return true;
    }
    if (key == juce::KeyPress::downKey || key == juce::KeyPress::upKey)
    {
        moveHighlight(*deepest, key == juce::KeyPress::downKey ? 1 : -1);
        return true;
    }
    if (key == juce::KeyPress::leftKey)
    {
        // Left closes the deepest level but leaves the top level open.
        if (levels.size() > 1)
            closeLevelsAfter(levels.size() - 2);
        return true;
    }
    if (key == juce::KeyPress::rightKey)
    {
        const auto row = deepest->getHighlightedRow();
        // Right only enters submenus; on a plain row the key is swallowed.
        if (row >= 0 && deepest->getMenu().getItem(row).submenu != nullptr)
            activateRow(*deepest, row, true);
        return true;
    }
    if (key == juce::KeyPress::returnKey || key == juce::KeyPress::spaceKey)
    {
        // With nothing highlighted, activateRow's range check turns this into a no-op.
        activateRow(*deepest, deepest->getHighlightedRow(), true);
        return true;
    }
    return false;
}
