#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Puts the editor's window back where it was before the browser strip
    opened. The strip makes the window taller, and the window manager (or the
    window's own constrainer) may move it up to keep it on the screen; once
    the strip closes the short window would stay up there. Moves made while
    the taller window settles count as that fit; a move after it is the
    user's, and then the window stays where the user put it. Message thread
    only. */
class StripWindowPlacement : private juce::ComponentListener, private juce::Timer
{
public:
    /** How long after the strip opened a move still counts as the fit. */
    static constexpr int settleMs = 600;

    StripWindowPlacement() = default;
    ~StripWindowPlacement() override;

    /** The strip is about to open in the given top-level window: remembers
        its position. Null (no window on the desktop) remembers nothing. */
    void stripOpening (juce::Component* window);

    /** The strip has closed and the window is short again: moves it back
        unless the user moved it meanwhile. */
    void stripClosed();

    /** Whether moves are still taken as the fit of the taller window. */
    bool isSettling() const noexcept { return settling; }

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentBeingDeleted (juce::Component&) override;
    void timerCallback() override;
    void forget();

    juce::Component::SafePointer<juce::Component> window;
    juce::Point<int> before;
    bool settling = false;
    bool movedByUser = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StripWindowPlacement)
};
