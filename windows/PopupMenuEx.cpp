/*
 * Holds a tree of menu items, each submenu a deep copy owned by its entry, and shows it through a
 * PopupMenuComponent layer created on demand. Items keep a depth and, for entries with submenus,
 * cached flags for whether anything below is ticked or enabled, recomputed by addItem and
 * setTicked. choose and requestDismiss only record an outcome and post an async update;
 * handleAsyncUpdate then closes the layer and notifies listeners from a copy of the list.
 */
#include "windows/PopupMenuEx.h"

#include "windows/PopupMenuExWindow.h"

PopupMenuEx::PopupMenuEx(const juce::String& menuName) : name(menuName) {}

// Listeners and the shown layer are not copied: a copy starts unshown with no listeners.
PopupMenuEx::PopupMenuEx(const PopupMenuEx& other)
    : radioTicks(other.radioTicks), tickOnRight(other.tickOnRight), name(other.name)
{
    copyEntriesFrom(other);
}

PopupMenuEx& PopupMenuEx::operator=(const PopupMenuEx& other)
{
    if (this != &other)
    {
        // Replacing the items of a shown menu would pull them from under its
        // windows: close it first.
        layer.reset();
        name = other.name;
        radioTicks = other.radioTicks;
        tickOnRight = other.tickOnRight;
        copyEntriesFrom(other);
    }
    return *this;
}

PopupMenuEx::~PopupMenuEx()
{
    // Cancelling first keeps a pending choice from reaching listeners after the menu is gone.
    cancelPendingUpdate();
    layer.reset();
}

void PopupMenuEx::copyEntriesFrom(const PopupMenuEx& other)
{
    entries.clear();
    // addItem copies each submenu again, so the new menu owns a full deep copy whose entries point
    // at it as owner.
    for (const auto& e : other.entries)
        addItem(e->id, e->text, e->shortText, e->ticked, e->enabled, e->submenu.get());
}

void PopupMenuEx::addItem(int id, const juce::String& text, const juce::String& shortText, bool ticked, bool enabled,
                          const PopupMenuEx* submenu)
{
    auto entry = std::make_unique<Entry>();
    entry->owner = this;
    entry->id = id;
    entry->text = text;
    // An empty short text falls back to the full text.
    entry->shortText = shortText.isEmpty() ? text : shortText;
    entry->ticked = ticked;
    entry->enabled = enabled;
    // A menu passed as its own submenu is ignored; the submenu is copied, so later changes to the
    // passed menu do not reach this one.
    if (submenu != nullptr && submenu != this)
        entry->submenu = std::make_unique<PopupMenuEx>(*submenu);
    entries.push_back(std::move(entry));
    // Renumbering on each add gives submenus one more than their parent: a top menu at 0 has
    // submenus at 1 and theirs at 2.
    renumber(depth);
    recomputeChildFlags();
}

PopupMenuEx::Entry* PopupMenuEx::findItem(int id)
{
    // Depth-first in item order: an entry with a submenu is never matched by its own id, and the
    // first item with a duplicate id wins.
    for (auto& e : entries)
    {
        if (e->submenu != nullptr)
        {
            if (auto* found = e->submenu->findItem(id))
                return found;
        }
        else if (e->id == id)
        {
            return e.get();
        }
    }
    return nullptr;
}

void PopupMenuEx::setTicked(int id, bool ticked, bool exclusive)
{
    if (auto* entry = findItem(id))
        entry->ticked = ticked;
    // Exclusive clears only the plain items at this menu's level; ticks inside submenus stay.
    if (exclusive)
        for (auto& e : entries)
            if (e->submenu == nullptr && e->id != id)
                e->ticked = false;
    recomputeChildFlags();
    repaintShown();
}

void PopupMenuEx::clear()
{
    // The layer closes before the entries it shows are destroyed.
    layer.reset();
    entries.clear();
}

void PopupMenuEx::renumber(int newDepth)
{
    depth = newDepth;
    for (auto& e : entries)
        if (e->submenu != nullptr)
            e->submenu->renumber(newDepth + 1);
}

bool PopupMenuEx::anyTicked() const
{
    for (const auto& e : entries)
        if (e->submenu != nullptr ? e->submenu->anyTicked() : e->ticked)
            return true;
    return false;
}

bool PopupMenuEx::anyEnabled() const
{
    for (const auto& e : entries)
        if (e->submenu != nullptr ? e->submenu->anyEnabled() : e->enabled)
            return true;
    return false;
}

void PopupMenuEx::recomputeChildFlags()
{
    // Submenus update first, so each entry's flags reflect its submenu's refreshed state.
    for (auto& e : entries)
        if (e->submenu != nullptr)
        {
            e->submenu->recomputeChildFlags();
            e->hasTickedChild = e->submenu->anyTicked();
            e->hasEnabledChild = e->submenu->anyEnabled();
        }
}

void PopupMenuEx::repaintShown()
{
    if (layer != nullptr)
        for (int i = 0; i < layer->getNumLevels(); ++i)
            layer->getLevel(i)->repaint();
}

void PopupMenuEx::addListener(Listener* listener)
{
    listeners.addIfNotAlreadyThere(listener);
}

void PopupMenuEx::removeListener(Listener* listener)
{
    listeners.removeAllInstancesOf(listener);
}

bool PopupMenuEx::show(juce::Component* target, juce::Rectangle<int> area, int direction)
{
    if (target == nullptr || entries.empty())
        return false;
    cancelPendingUpdate();
    // Outcomes left from an earlier showing are dropped so this one cannot report them.
    hasPendingChoice = hasPendingDismiss = false;
    if (layer == nullptr)
        layer = std::make_unique<PopupMenuComponent>(*this);
    if (!layer->open(target, area, direction))
    {
        layer.reset();
        return false;
    }
    return true;
}

void PopupMenuEx::dismiss()
{
    // Dismissal is asynchronous too: listeners hear menuDismissed on a later cycle.
    if (layer != nullptr)
        requestDismiss();
}

bool PopupMenuEx::isShowing() const
{
    return layer != nullptr && layer->isVisible();
}

juce::String PopupMenuEx::getShortText() const
{
    // Returns the short text of the first ticked plain item, searching each submenu where it sits;
    // empty when nothing is ticked.
    for (const auto& e : entries)
    {
        if (e->submenu != nullptr)
        {
            const auto text = e->submenu->getShortText();
            if (text.isNotEmpty())
                return text;
        }
        else if (e->ticked)
        {
            return e->shortText;
        }
    }
    return {};
}

void PopupMenuEx::choose(int id, bool ticked)
{
    hasPendingChoice = true;
    pendingId = id;
    pendingTicked = ticked;
    triggerAsyncUpdate();
}

void PopupMenuEx::requestDismiss()
{
    hasPendingDismiss = true;
    triggerAsyncUpdate();
}

void PopupMenuEx::handleAsyncUpdate()
{
    const auto chose = hasPendingChoice;
    // A choice wins when both arrive in one cycle; the dismissal is then not reported.
    const auto dismissed = hasPendingDismiss && !chose;
    hasPendingChoice = hasPendingDismiss = false;
    if (!chose && !dismissed)
        return;

    // The layer is closed before listeners run, so one that calls show gets a fresh layer.
    layer.reset();

    // Listeners may delete this menu: work from copies and stop once it is gone.
    const juce::WeakReference<PopupMenuEx> self(this);
    const auto id = pendingId;
    const auto ticked = pendingTicked;
    const auto toCall = listeners;
    // The copy is walked from the end, and listeners removed during the loop are skipped by the
    // contains check.
    for (int i = toCall.size(); --i >= 0;)
    {
        if (self == nullptr)
            return;
        if (!listeners.contains(toCall[i]))
            continue;
        if (chose)
            toCall[i]->itemSelected(*this, id, ticked);
        else
            toCall[i]->menuDismissed(*this);
    }
}
