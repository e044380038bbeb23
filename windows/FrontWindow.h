#pragma once

#include "skin/theme/ThemeLink.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The registry of floating components shown in front of everything else
    inside one owner component (the editor): dialogs, the browser, overlays,
    information panels, tooltips and pickers. Transient windows close when the
    user clicks elsewhere; modal windows sit over a dimming cover that blocks
    the editor beneath. The registry never owns the windows: whoever opened a
    window learns through its Callback that it closed and decides whether to
    delete it. Message thread only. */
class FrontWindow
{
public:
    /** Modes of a registered window. */
    enum Mode
    {
        transient = 0, ///< closed by a click outside it and by opening another transient window
        modalWithCover = 3 ///< stays until closed, over a cover that dims and blocks the owner
    };

    /** Told when a registered window closed. */
    class Callback
    {
    public:
        virtual ~Callback() = default;

        /** window closed; clickedComponent is the component whose click closed a
            transient window, or null. The window may be deleted from here. */
        virtual void frontWindowClosed(juce::Component* window, juce::Component* clickedComponent) = 0;
    };

    /** Fills its parent with a translucent veil, follows the parent's size
        and swallows clicks meant for what lies beneath. */
    class Cover : public juce::Component
    {
    public:
        Cover();
        /** White at alpha 0.25 (black at 0.35 in the Dark theme). */
        void paint(juce::Graphics& g) override;
        /** Follows the parent's size. */
        void parentSizeChanged() override;

    private:
        ThemeLink theme { *this, [this] { repaint(); } };
    };

    /** owner is the component the windows float in; it may still be under
        construction (nothing is attached to it before the first show). */
    explicit FrontWindow(juce::Component& owner);
    virtual ~FrontWindow();

    /** Shows window centred on the owner. requester becomes the callback when
        it implements Callback. */
    void show(juce::Component* requester, juce::Component* window, int mode);

    /** Shows window with its windowAnchor point (juce::Justification flags:
        left, right, horizontally centred, bottom, vertically centred) at the
        targetAnchor point of anchor (the owner when null), plus offset, moved
        inside the owner. Sizes are taken at the window's own scale. */
    void showAt(juce::Component* requester, juce::Component* window, juce::Component* anchor, int windowAnchor,
                int targetAnchor, juce::Point<int> offset, int mode);

    /** Closes window if registered (with the transient windows opened after
        it); returns whether it was registered. */
    bool hide(juce::Component* window);

    /** Whether window is registered. */
    bool isRegistered(const juce::Component* window) const;

    /** Closes the transient windows at the end of the list. */
    void closeTransients();

    /** Closes every window, newest first. */
    void closeAll();

    /** The number of registered windows. */
    int getNumWindows() const noexcept { return (int) entries.size(); }

    /** The owner whose FrontWindow is nearest above component (component
        itself included), or null. */
    static FrontWindow* findFor(juce::Component* component);

private:
    struct Entry
    {
        juce::Component::SafePointer<juce::Component> window;
        int mode = transient;
        Callback* callback = nullptr;
    };
    class Hider;

    void registerWindow(juce::Component* requester, juce::Component* window, int mode);
    void closeEntry(const Entry& entry, juce::Component* clickedComponent, bool notify);
    void closeTransientsAfterClickOn(juce::Component* clickedComponent);
    int indexOf(const juce::Component* window) const;
    void ownerGoingAway();
    void placeCover();

    juce::Component& owner;
    std::unique_ptr<Hider> hider;
    Cover cover;
    std::vector<Entry> entries;

    JUCE_DECLARE_NON_COPYABLE(FrontWindow)
};

/** Shows window in front of the editor that holds component. Returns false
    when component is not inside an owner of a FrontWindow. */
bool showInFront(juce::Component* component, juce::Component* window, int mode);

/** showAt on the FrontWindow that holds component (component is the
    requester). Returns false when there is none. */
bool showInFrontAt(juce::Component* component, juce::Component* window, juce::Component* anchor, int windowAnchor,
                   int targetAnchor, juce::Point<int> offset, int mode);

/** Hides window from the FrontWindow that holds component; returns whether it
    was registered there. */
bool hideFrontWindow(juce::Component* component, juce::Component* window);
