/*
 * Remembers a window's position when the strip opens, listens to the window's moves, and restores
 * the position on close. A settleMs timer separates the fitting moves made while settling from the
 * user's. forget ends both the listening and the timer before every new opening, on close, on
 * deletion and in the destructor.
 */
#include "editor/StripWindowPlacement.h"

StripWindowPlacement::~StripWindowPlacement()
{
    forget();
}

void StripWindowPlacement::stripOpening (juce::Component* newWindow)
{
    forget();
    if (newWindow == nullptr || ! newWindow->isOnDesktop())
        return;
    window = newWindow;
    before = newWindow->getPosition();
    movedByUser = false;
    settling = true;
    newWindow->addComponentListener (this);
    startTimer (settleMs);
}

void StripWindowPlacement::stripClosed()
{
    auto* shown = window.getComponent();
    const bool moveBack = shown != nullptr && ! movedByUser && shown->getPosition() != before;
    const auto position = before;
    // The window is read before forget clears it; the move comes after, so the removed listener
    // cannot take it for the user's.
    forget();
    if (moveBack)
        shown->setTopLeftPosition (position);
}

void StripWindowPlacement::componentMovedOrResized (juce::Component&, bool wasMoved, bool)
{
    if (wasMoved && ! settling)
        movedByUser = true;
}

void StripWindowPlacement::componentBeingDeleted (juce::Component&)
{
    forget();
}

void StripWindowPlacement::timerCallback()
{
    stopTimer();
    settling = false;
}

void StripWindowPlacement::forget()
{
    stopTimer();
    settling = false;
    if (auto* shown = window.getComponent())
        shown->removeComponentListener (this);
    window = nullptr;
}
