/*
 * Keeps floating windows in an ordered list inside one owner component, newest last, and closes
 * them when they are hidden, deleted or, if transient, when the user clicks outside them. showAt
 * works out a position and hands the window to registerWindow, which adds it to the owner, raises
 * it and arms the Hider. The Hider listens to the owner and to each registered window for
 * visibility, hierarchy and deletion changes, and listens to mouse presses while transient windows
 * are open. A single cover child is kept just behind the newest modal window by placeCover after
 * every change to modal entries. Closing goes through closeEntry, which detaches the window and
 * then tells its callback.
 */
#include "windows/FrontWindow.h"

#include <cmath>

/** Watches the owner and the registered windows, and while transient windows
    are open, every mouse press inside the owner. Listening to presses starts
    one message-loop cycle after a transient window opens, so the click that
    opened it does not close it again. */
class FrontWindow::Hider : public juce::MouseListener, public juce::ComponentListener, public juce::AsyncUpdater
{
public:
    explicit Hider(FrontWindow& f) : front(f) {}

    // Cancelling here keeps a queued handleAsyncUpdate from running after the Hider, and with it
    // the FrontWindow reference, is gone.
    ~Hider() override { cancelPendingUpdate(); }

    void attachToOwner()
    {
        // Attaching twice does nothing, and nothing is attached once the owner has been destroyed.
        if (attached || ownerDeleted)
            return;
        front.owner.addComponentListener(this);
        attached = true;
    }

    void stopListeningToClicks()
    {
        // Cancelling matters when transient windows close in the same cycle they opened in:
        // otherwise click listening would start with none open.
        cancelPendingUpdate();
        if (listeningToClicks && !ownerDeleted)
            front.owner.removeMouseListener(this);
        listeningToClicks = false;
    }

    void detachFromOwner()
    {
        stopListeningToClicks();
        // Once the owner is destroyed its reference dangles, so every call on it is skipped.
        if (attached && !ownerDeleted)
            front.owner.removeComponentListener(this);
        attached = false;
    }

    bool isOwnerDeleted() const noexcept { return ownerDeleted; }

    void handleAsyncUpdate() override
    {
        if (ownerDeleted || listeningToClicks)
            return;
        // With nested events on, a press anywhere inside the owner, registered windows included,
        // reaches mouseDown.
        front.owner.addMouseListener(this, true);
        listeningToClicks = true;
    }

    void mouseDown(const juce::MouseEvent& e) override
    {
        auto* clicked = e.originalComponent;
        // Walks back from the newest entry over the trailing transient windows only. With entries
        // [modal A, transient B, transient C], a press in B checks C, then B, and returns; a press
        // in A checks C and B, stops at A and closes C then B.
        for (auto i = front.entries.size(); i-- > 0;)
        {
            const auto& entry = front.entries[i];
            if (entry.mode != transient)
                break;
            if (auto* w = entry.window.getComponent(); w != nullptr && (w == clicked || w->isParentOf(clicked)))
                return;
        }
        front.closeTransientsAfterClickOn(clicked);
    }

    void componentVisibilityChanged(juce::Component& c) override
    {
        if (&c == &front.owner)
        {
            // Hiding the owner closes only transient windows; modal ones stay registered.
            if (!c.isVisible())
                front.closeTransients();
            return;
        }
        // A registered window hidden by someone else is closed through hide, so its callback still
        // hears of it; closeEntry removes this listener before hiding, so that hide does not call
        // back here.
        if (!c.isVisible())
            front.hide(&c);
    }

    void componentParentHierarchyChanged(juce::Component& c) override
    {
        if (&c == &front.owner)
            front.closeTransients();
    }

    void componentBeingDeleted(juce::Component& c) override
    {
        if (&c == &front.owner)
        {
            // Entries are dropped without callbacks first; the flags then keep later detach and
            // stop calls off the destroyed owner.
            front.ownerGoingAway();
            ownerDeleted = true;
            attached = false;
            listeningToClicks = false;
            return;
        }
        // A window deleted by its owner is forgotten without a callback: the
        // one deleting it already knows, and must not be asked to delete it.
        c.removeComponentListener(this);
        const auto index = front.indexOf(&c);
        if (index >= 0)
        {
            // The entry is copied because erase invalidates the reference.
            const auto entry = front.entries[(size_t) index];
            front.entries.erase(front.entries.begin() + index);
            if (entry.mode == modalWithCover)
                front.placeCover();
        }
    }

private:
    FrontWindow& front;
    bool attached = false;
    bool listeningToClicks = false;
    bool ownerDeleted = false;
};

//==============================================================================
FrontWindow::Cover::Cover()
{
    // The cover takes clicks itself, which keeps them from reaching the owner's components beneath
    // it, and never takes keyboard focus.
    setInterceptsMouseClicks(true, false);
    setWantsKeyboardFocus(false);
}

void FrontWindow::Cover::paint(juce::Graphics& g)
{
    // A white veil fades a light panel; over a dark panel it would only fog
    // it, so the Dark theme dims with a black veil instead.
    g.fillAll(theme->isDark() ? juce::Colours::black.withAlpha(0.35f) : juce::Colours::white.withAlpha(0.25f));
}

void FrontWindow::Cover::parentSizeChanged()
{
    if (auto* parent = getParentComponent())
        setBounds(parent->getLocalBounds());
}

//==============================================================================
FrontWindow::FrontWindow(juce::Component& ownerToUse) : owner(ownerToUse), hider(std::make_unique<Hider>(*this)) {}

FrontWindow::~FrontWindow()
{
    // Windows are only detached, never deleted, and no callback is told; owner calls are skipped
    // if the owner was destroyed first.
    const auto ownerAlive = !hider->isOwnerDeleted();
    for (auto& entry : entries)
        if (auto* w = entry.window.getComponent())
        {
            w->removeComponentListener(hider.get());
            if (ownerAlive && w->getParentComponent() == &owner)
                owner.removeChildComponent(w);
        }
    entries.clear();
    if (ownerAlive && cover.getParentComponent() == &owner)
        owner.removeChildComponent(&cover);
    hider->detachFromOwner();
}

FrontWindow* FrontWindow::findFor(juce::Component* component)
{
    // Because of the dynamic_cast, an owner is found only when its class derives from both
    // juce::Component and FrontWindow.
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (auto* f = dynamic_cast<FrontWindow*>(c))
            return f;
    return nullptr;
}

void FrontWindow::show(juce::Component* requester, juce::Component* window, int mode)
{
    const auto centred = juce::Justification::centred;
    showAt(requester, window, nullptr, centred, centred, {}, mode);
}

void FrontWindow::showAt(juce::Component* requester, juce::Component* window, juce::Component* anchor,
                         int windowAnchor, int targetAnchor, juce::Point<int> offset, int mode)
{
    // Rejects null, the owner itself and any ancestor of the owner, which could not become its
    // child, and does nothing once the owner is gone.
    if (window == nullptr || window == &owner || window->isParentOf(&owner) || hider->isOwnerDeleted())
        return;

    const auto area = anchor != nullptr ? owner.getLocalArea(anchor, anchor->getLocalBounds()) : owner.getLocalBounds();
    auto target = area.getPosition();
    // Centred wins over right; with neither flag the left or top edge is used. An area at x 100
    // with width 200 gives 200 when centred and 300 for right.
    if ((targetAnchor & juce::Justification::horizontallyCentred) != 0)
        target.x += area.getWidth() / 2;
    else if ((targetAnchor & juce::Justification::right) != 0)
        target.x += area.getWidth();
    if ((targetAnchor & juce::Justification::verticallyCentred) != 0)
        target.y += area.getHeight() / 2;
    else if ((targetAnchor & juce::Justification::bottom) != 0)
        target.y += area.getHeight();

    // The square root of the determinant's magnitude is the factor of a uniform scale: scaling by
    // 2 has determinant 4, so scale 2. A zero, infinite or NaN result falls back to 1.
    const auto scale = std::sqrt(std::abs(window->getTransform().getDeterminant()));
    const auto safeScale = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
    // Sizes in the owner's coordinates: a 100 by 50 window at scale 2 covers 200 by 100.
    const auto screenWidth = juce::roundToInt((float) window->getWidth() * safeScale);
    const auto screenHeight = juce::roundToInt((float) window->getHeight() * safeScale);

    auto topLeft = target + offset;
    if ((windowAnchor & juce::Justification::horizontallyCentred) != 0)
        topLeft.x -= screenWidth / 2;
    else if ((windowAnchor & juce::Justification::right) != 0)
        topLeft.x -= screenWidth;
    if ((windowAnchor & juce::Justification::verticallyCentred) != 0)
        topLeft.y -= screenHeight / 2;
    else if ((windowAnchor & juce::Justification::bottom) != 0)
        topLeft.y -= screenHeight;

    // Only the position of the constrained rectangle is used, moving the window inside the owner;
    // the window's own size is left alone.
    const auto placed = juce::Rectangle<int>(topLeft.x, topLeft.y, screenWidth, screenHeight)
                            .constrainedWithin(owner.getLocalBounds());
    // Dividing by the scale undoes a pure scale transform: placed x 300 at scale 2 becomes
    // position 150.
    window->setTopLeftPosition((placed.getPosition().toFloat() / safeScale).roundToInt());

    registerWindow(requester, window, mode);
}

void FrontWindow::registerWindow(juce::Component* requester, juce::Component* window, int mode)
{
    const auto existing = indexOf(window);
    if (existing >= 0)
    {
        // Showing a window again in its current mode adds no entry; only the position showAt just
        // set changes.
        if (entries[(size_t) existing].mode == mode)
            return;
        // Re-registered in another mode: forget the old entry quietly.
        const auto old = entries[(size_t) existing];
        entries.erase(entries.begin() + existing);
        closeEntry(old, nullptr, false);
    }

    // Opening a transient window first closes the trailing transient ones, with callbacks, so the
    // new one becomes the only trailing transient window.
    if (mode == transient)
        closeTransients();

    // Attaching lazily means a FrontWindow built during its owner's construction touches nothing
    // until the first show.
    hider->attachToOwner();
    // The requester becomes the callback only when it implements Callback; otherwise the close
    // goes unreported.
    entries.push_back({ window, mode, dynamic_cast<Callback*>(requester) });

    // Added hidden, so the cover and stacking order are settled before the window appears.
    owner.addChildComponent(window);
    if (mode == modalWithCover)
        placeCover();
    window->toFront(false);
    window->setVisible(true);
    // The listener is added after setVisible, so showing the window never reaches
    // componentVisibilityChanged.
    window->addComponentListener(hider.get());

    // Several transient opens within one cycle share a single pending update, so the click watch
    // starts once.
    if (mode == transient)
        hider->triggerAsyncUpdate();
}

void FrontWindow::placeCover()
{
    // The cover lies just behind the newest modal window, or goes away with
    // the last one.
    for (auto i = entries.size(); i-- > 0;)
    {
        auto* w = entries[i].window.getComponent();
        if (entries[i].mode != modalWithCover || w == nullptr)
            continue;
        if (cover.getParentComponent() != &owner)
            owner.addChildComponent(cover);
        cover.setBounds(owner.getLocalBounds());
        cover.setVisible(true);
        // Raising the cover first and the modal window right after leaves the cover directly
        // beneath that window.
        cover.toFront(false);
        w->toFront(false);
        // Windows opened after the modal one stay above it.
        for (auto j = i + 1; j < entries.size(); ++j)
            if (auto* later = entries[j].window.getComponent())
                later->toFront(false);
        return;
    }
    if (cover.getParentComponent() == &owner)
        owner.removeChildComponent(&cover);
}

void FrontWindow::closeEntry(const Entry& entry, juce::Component* clickedComponent, bool notify)
{
    // Callers erase the entry before calling, so placeCover already sees the list without it; it
    // runs even when the window was deleted.
    if (entry.mode == modalWithCover)
        placeCover();
    auto* w = entry.window.getComponent();
    if (w == nullptr)
        return;
    // The listener goes before setVisible(false), so hiding does not come back through
    // componentVisibilityChanged into hide.
    w->removeComponentListener(hider.get());
    w->setVisible(false);
    if (w->getParentComponent() == &owner)
        owner.removeChildComponent(w);
    // The callback comes last because it may delete the window.
    if (notify && entry.callback != nullptr)
        entry.callback->frontWindowClosed(w, clickedComponent);
}

bool FrontWindow::hide(juce::Component* window)
{
    if (indexOf(window) < 0)
        return false;
    // Trailing transient windows close first, possibly window itself, and their callbacks may
    // change the list, so the index is looked up again.
    closeTransients();
    const auto index = indexOf(window);
    if (index < 0)
        return true; // it was one of the transient windows just closed
    const auto entry = entries[(size_t) index];
    entries.erase(entries.begin() + index);
    closeEntry(entry, nullptr, true);
    return true;
}

bool FrontWindow::isRegistered(const juce::Component* window) const
{
    return indexOf(window) >= 0;
}

void FrontWindow::closeTransients()
{
    closeTransientsAfterClickOn(nullptr);
}

void FrontWindow::closeTransientsAfterClickOn(juce::Component* clickedComponent)
{
    // Each entry is copied and popped before its callback runs, so a callback that changes the
    // list sees it without that entry; every closed window's callback gets the clicked component.
    while (!entries.empty() && entries.back().mode == transient)
    {
        const auto entry = entries.back();
        entries.pop_back();
        closeEntry(entry, clickedComponent, true);
    }
    // A callback may have opened a new transient window meanwhile; it keeps
    // the click watch.
    if (entries.empty() || entries.back().mode != transient)
        hider->stopListeningToClicks();
}

void FrontWindow::closeAll()
{
    while (!entries.empty())
    {
        const auto entry = entries.back();
        entries.pop_back();
        closeEntry(entry, nullptr, true);
    }
    hider->stopListeningToClicks();
}

void FrontWindow::ownerGoingAway()
{
    // The owner's derived parts (often the callbacks themselves) are already
    // gone: let go of the windows without calling anyone.
    for (auto& entry : entries)
        if (auto* w = entry.window.getComponent())
            w->removeComponentListener(hider.get());
    entries.clear();
}

int FrontWindow::indexOf(const juce::Component* window) const
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].window.getComponent() == window && window != nullptr)
            return (int) i;
    return -1;
}

//==============================================================================
bool showInFront(juce::Component* component, juce::Component* window, int mode)
{
    auto* front = FrontWindow::findFor(component);
    if (front == nullptr)
        return false;
    front->show(component, window, mode);
    return true;
}

bool showInFrontAt(juce::Component* component, juce::Component* window, juce::Component* anchor, int windowAnchor,
                   int targetAnchor, juce::Point<int> offset, int mode)
{
    auto* front = FrontWindow::findFor(component);
    if (front == nullptr)
        return false;
    front->showAt(component, window, anchor, windowAnchor, targetAnchor, offset, mode);
    return true;
}

bool hideFrontWindow(juce::Component* component, juce::Component* window)
{
    auto* front = FrontWindow::findFor(component);
    // False both when no FrontWindow holds component and when window is not registered there.
    return front != nullptr && front->hide(window);
}
