#pragma once

#include "windows/ModalComponent.h"
#include "windows/PopupMenuEx.h"
#include "skin/theme/ThemeLink.h"

/** One level of a shown PopupMenuEx: 16 pixels per row plus 4 above and below,
    as wide as the widest text plus room for the tick and submenu arrow. */
class PopupMenuEx::Window : public juce::Component
{
public:
    static constexpr int rowHeight = 16;

    Window(PopupMenuComponent& layer, PopupMenuEx& menu);

    /** The size this level needs for its items. */
    juce::Rectangle<int> getIdealBounds() const;

    /** The row under a y position in this window, or -1. */
    int rowAt(int y) const;

    /** The area of a row, in this window's coordinates. */
    juce::Rectangle<int> getRowArea(int row) const;

    /** Highlights a row (-1 for none). */
    void setHighlightedRow(int row);
    int getHighlightedRow() const noexcept { return highlightedRow; }

    /** Marks the row whose submenu is open (-1 for none). */
    void setOpenRow(int row);

    PopupMenuEx& getMenu() const noexcept { return menu; }

    void paint(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;

    /** The font of the items, from the look and feel, fitted to the row. */
    juce::Font getItemFont() const;

private:
    PopupMenuComponent& layer;
    PopupMenuEx& menu;
    ThemeLink theme { *this, [this] { repaint(); } };
    int highlightedRow = -1;
    int openRow = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Window)
};

/** The layer that holds the open levels of a menu. It covers the whole editor
    at the GUI scale; a click on it outside the levels dismisses the menu.
    Submenus open after the pointer rests 100 ms on their row. */
class PopupMenuEx::PopupMenuComponent : public ModalComponent, private juce::Timer
{
public:
    static constexpr int submenuDelayMs = 100;

    explicit PopupMenuComponent(PopupMenuEx& rootMenu);
    ~PopupMenuComponent() override;

    /** Opens the top level next to area (in target's coordinates). */
    bool open(juce::Component* target, juce::Rectangle<int> area, int direction);

    /** Opens menu's level next to anchor (layer coordinates), closing deeper
        levels and another menu's level of the same depth. */
    void openLevel(PopupMenuEx& menu, juce::Rectangle<int> anchor, int direction);

    /** Closes every level after the one at levelIndex (0 is the top level). */
    void closeLevelsAfter(int levelIndex);

    /** After the submenu delay, opens the submenu of row in window, or for a
        plain row closes the levels after window's. */
    void scheduleOpen(Window& window, int row);

    /** Opens what was scheduled now. */
    void openPendingNow();

    /** The row of window was clicked or picked by the keyboard. */
    void activateRow(Window& window, int row, bool fromKeyboard);

    /** The levels now open, top level first. */
    int getNumLevels() const noexcept { return levels.size(); }
    Window* getLevel(int index) const noexcept { return levels[index]; }

    void positionComponent() override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    void timerCallback() override;
    void moveHighlight(Window& window, int step);
    juce::Rectangle<int> rowAnchorInLayer(Window& window, int row) const;

    int levelIndexOf(const Window& window) const { return levels.indexOf(&window); }
    void openSubmenuOf(Window& window, int row);

    PopupMenuEx& root;
    juce::OwnedArray<Window> levels;
    juce::Component::SafePointer<Window> pendingWindow;
    int pendingRow = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PopupMenuComponent)
};
