/*
 * Holds a filter design, the factory design and the tag state lists, and turns them into one
 * FilterGroupComp per design group, stacked top to bottom. Setters store their value and then do
 * one of three things: rebuild all groups (a new design or factory design), reapply settings to
 * the existing groups (tag states, editing, operators), or only lay them out again (width). A
 * rebuild discards and recreates every group component, so any group or tag pointer obtained
 * earlier goes stale. Tag clicks come back through tagStateChanged, which keeps the on and off
 * lists in step and tells the owner.
 */
#include "browser/filters/FilterComp.h"

#include "browser/filters/FilterDesignEdits.h"

#include <unordered_set>

FilterComp::FilterComp() = default;

FilterComp::~FilterComp()
{
    // The menu is destroyed after this body runs, so this component is detached from it first.
    if (menu != nullptr)
        menu->removeListener(this);
    // Prompts hold this component as their caller: close them before it goes.
    newGroupPrompt.reset();
    newTagPrompt.reset();
    renameGroupPrompt.reset();
    renameTagPrompt.reset();
    // The group components are built with a reference to this component, so they are destroyed
    // here before any other member goes.
    groups.clear();
}

void FilterComp::setDesign(const FilterDesign& newDesign)
{
    // Equal designs may still differ in the groups' modes' meaning for the
    // owner, but the shown components would be identical: keep them.
    if (newDesign == design && groups.size() == design.groups.size())
        return;
    // Any other case rebuilds every group, including an equal design whose group count no longer
    // matches the components.
    design = newDesign;
    rebuild();
}

FilterDesign FilterComp::getDesign() const
{
    auto copy = design;
    // Only the returned copy is reset; the shown design keeps its modes.
    for (auto& group : copy.groups)
        group.mode = 0;
    return copy;
}

FilterDesign FilterComp::getSelection() const
{
    auto selection = design;
    // A hash set makes each membership test a lookup instead of a scan of the on list.
    const std::unordered_set<juce::String> on(onTags.begin(), onTags.end());
    for (auto& group : selection.groups)
    {
        juce::StringArray kept;
        for (const auto& tag : group.tags)
            if (on.count(tag) != 0)
                kept.add(tag);
        // Group and tag order are kept, and a group with no switched-on tags stays in the result
        // with an empty tag list.
        group.tags = kept;
    }
    return selection;
}

void FilterComp::setFactoryDesign(const FilterDesign& factory)
{
    // Always rebuilds, because the factory design decides which groups are constructed as factory
    // groups.
    factoryDesign = factory;
    rebuild();
}

void FilterComp::setTagStates(bool enabled, bool marks, const juce::StringArray& on, const juce::StringArray& off,
                              const juce::StringArray& locked)
{
    tagsEnabled = enabled;
    showMarks = marks;
    // Later clicks change only onTags and offTags, so the initial lists keep the states as they
    // were given here, and each group receives both.
    onTags = initialOn = on;
    offTags = initialOff = off;
    lockedTags = locked;
    applyAllGroupSettings();
}

// Reads the states from the tag components, not from the on and off lists.
juce::StringArray FilterComp::getTagsInState(int state) const
{
    juce::StringArray found;
    for (auto* group : groups)
        for (int i = 0; i < group->getNumTags(); ++i)
            if (group->getTag(i)->getState() == state)
                found.add(group->getTag(i)->getTag());
    return found;
}

void FilterComp::setGroupEditing(bool editing)
{
    if (editing == groupEditing)
        return;
    groupEditing = editing;
    applyAllGroupSettings();
}

void FilterComp::setOperatorsVisible(bool visible)
{
    if (visible == operatorsVisible)
        return;
    operatorsVisible = visible;
    applyAllGroupSettings();
}

void FilterComp::setMenusEnabled(bool enabled)
{
    // Only stored: the menus read it when they are asked to open, so nothing shown changes here.
    menusEnabled = enabled;
}

void FilterComp::setWidth(int newWidth)
{
    if (newWidth == width)
        return;
    width = newWidth;
    layoutGroups();
}

// State 2 removes the tag from both lists, 1 moves it into onTags, and 0 moves it into offTags.
// For example, clicking an on tag "Bass" to 0 removes it from onTags and adds it to offTags. Any
// other value leaves both lists alone but still notifies the owner.
void FilterComp::tagStateChanged(const juce::String& tag, int state)
{
    if (state == 2)
    {
        onTags.removeString(tag);
        offTags.removeString(tag);
    }
    else if (state == 1)
    {
        onTags.addIfNotAlreadyThere(tag);
        offTags.removeString(tag);
    }
    else if (state == 0)
    {
        onTags.removeString(tag);
        offTags.addIfNotAlreadyThere(tag);
    }
    if (onTagStateChanged)
        onTagStateChanged();
}

bool FilterComp::isFactoryGroup(const juce::String& groupName) const
{
    // The empty name counts as factory, so the unnamed group can never be edited.
    return groupName.isEmpty() || factoryDesign.indexOfGroup(groupName) >= 0;
}

bool FilterComp::isFactoryTag(const juce::String& tag) const
{
    return factoryDesign.containsTag(tag);
}

FilterGroupComp* FilterComp::findGroup(const juce::String& name) const
{
    // Names are compared ignoring case, and the first match in display order wins.
    for (auto* group : groups)
        if (group->getGroup().name.equalsIgnoreCase(name))
            return group;
    return nullptr;
}

FilterTagComp* FilterComp::findTag(const juce::String& tag) const
{
    for (auto* group : groups)
        if (auto* comp = group->findTag(tag))
            return comp;
    return nullptr;
}

void FilterComp::resized()
{
    // Follows the width set by the parent. Because layoutGroups sets the same width again, the
    // resized call it causes stops at setWidth's equality check.
    if (getWidth() != width)
        setWidth(getWidth());
}

void FilterComp::rebuild()
{
    groups.clear();
    for (auto& group : design.groups)
    {
        auto* comp = groups.add(new FilterGroupComp(*this, group, isFactoryGroup(group.name)));
        // The new component is configured before it becomes visible.
        applyGroupSettings(*comp);
        addAndMakeVisible(comp);
    }
    layoutGroups();
}

void FilterComp::applyGroupSettings(FilterGroupComp& group)
{
    group.setEditable(groupEditing && !isFactoryGroup(group.getGroup().name));
    group.applyTagStates(tagsEnabled, showMarks, onTags, offTags, initialOn, initialOff, lockedTags);
    group.setOperatorVisible(operatorsVisible);
}

void FilterComp::applyAllGroupSettings()
{
    for (auto* group : groups)
        applyGroupSettings(*group);
    layoutGroups();
}

void FilterComp::layoutGroups()
{
    // Each group works out its own height for the width. The total height includes a trailing gap:
    // two groups 40 and 60 high sit at y 0 and 50, and the result is 120 high.
    int y = 0;
    for (auto* group : groups)
    {
        group->setWidth(width);
        group->setTopLeftPosition(0, y);
        y += group->getHeight() + groupGap;
    }
    setSize(width, y);
}
