#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A cascading pop-up menu drawn by the plug-in itself inside the editor (on a
    ModalComponent layer), so it works in hosts that embed the editor and at
    the GUI scale. Choices and dismissals arrive through the asynchronous
    update, so listeners may delete or rebuild the menu from their callback.
    Message thread only. */
class PopupMenuEx : private juce::AsyncUpdater
{
public:
    /** Told what became of a shown menu. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** An enabled item was clicked; ticked is its tick state at that time. */
        virtual void itemSelected(PopupMenuEx& menu, int id, bool ticked) = 0;
        /** The menu closed without a choice. */
        virtual void menuDismissed(PopupMenuEx&) {}
    };

    /** One item; an item with a submenu opens it instead of being chosen. */
    struct Entry
    {
        PopupMenuEx* owner = nullptr;
        int id = 0;
        juce::String text;
        juce::String shortText;
        bool ticked = false;
        bool enabled = true;
        bool hasTickedChild = false;
        bool hasEnabledChild = false;
        std::unique_ptr<PopupMenuEx> submenu;
    };

    class Window;
    class PopupMenuComponent;

    /** Opening directions for show(). */
    enum Direction
    {
        toTheRight = 2,
        below = 16
    };

    explicit PopupMenuEx(const juce::String& name = {});
    /** Deep copy of the items and submenus; listeners and the shown state are
        not copied. */
    PopupMenuEx(const PopupMenuEx& other);
    PopupMenuEx& operator=(const PopupMenuEx& other);
    ~PopupMenuEx() override;

    /** Appends an item; shortText (the closed combo box's text) defaults to
        text; a submenu is copied. */
    void addItem(int id, const juce::String& text, const juce::String& shortText = {}, bool ticked = false,
                 bool enabled = true, const PopupMenuEx* submenu = nullptr);

    /** The item with that id at any depth, or null. */
    Entry* findItem(int id);

    /** Sets the tick of the item with that id at any depth; with exclusive, the
        other plain items of this level lose theirs. Repaints a shown menu. */
    void setTicked(int id, bool ticked, bool exclusive);

    /** Removes every item. */
    void clear();

    /** Listeners are called last added first. */
    void addListener(Listener* listener);
    /** Removes a listener; safe from inside a callback. */
    void removeListener(Listener* listener);

    /** Shows the menu next to area (in target's coordinates): below it for
        Direction::below, at its right for Direction::toTheRight. Returns false
        when target is not inside an editor. */
    bool show(juce::Component* target, juce::Rectangle<int> area, int direction = below);

    /** Closes a shown menu; listeners hear menuDismissed. */
    void dismiss();

    /** Whether the menu is currently shown. */
    bool isShowing() const;

    /** The layer holding the open levels while shown, else null. */
    PopupMenuComponent* getShownLayer() const noexcept { return layer.get(); }

    /** The short text of the first ticked item at any depth (the combo box
        text), or empty. */
    juce::String getShortText() const;

    /** The menu's name. */
    const juce::String& getName() const noexcept { return name; }
    /** The number of items on this level. */
    int getNumItems() const noexcept { return (int) entries.size(); }
    /** An item of this level; index must be below getNumItems(). */
    const Entry& getItem(int index) const { return *entries[(size_t) index]; }
    /** 0 for a top menu, one more for each submenu level. */
    int getDepth() const noexcept { return depth; }

    /** Round tick marks (radio style) instead of square ones. */
    bool radioTicks = true;
    /** Tick column at the right edge (text from x 6) instead of at the left. */
    bool tickOnRight = true;

private:
    friend class PopupMenuComponent;
    void choose(int id, bool ticked);
    void requestDismiss();
    void handleAsyncUpdate() override;
    void renumber(int newDepth);
    void recomputeChildFlags();
    void copyEntriesFrom(const PopupMenuEx& other);
    bool anyTicked() const;
    bool anyEnabled() const;
    void repaintShown();

    juce::String name;
    int depth = 0;
    std::vector<std::unique_ptr<Entry>> entries;
    juce::Array<Listener*> listeners;
    std::unique_ptr<PopupMenuComponent> layer;

    bool hasPendingChoice = false;
    int pendingId = 0;
    bool pendingTicked = false;
    bool hasPendingDismiss = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE(PopupMenuEx)
    JUCE_LEAK_DETECTOR(PopupMenuEx)
};
