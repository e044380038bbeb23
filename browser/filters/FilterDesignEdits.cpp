/*
 * Edits FilterDesign values in place: each edit takes the design by reference and returns whether
 * it changed anything, so callers rebuild and notify only on true. A group with an empty name is
 * treated as the unassigned group, and tags are added only when the design does not yet hold them,
 * keeping each tag in one group. The remaining functions build new designs from existing ones: one
 * restricted to another design's tags, one extended with tags in use, and the user-owned part left
 * after taking out a factory design.
 */
#include "browser/filters/FilterDesignEdits.h"

namespace
{
// Returns the index of the first group holding the tag, or -1.
int indexOfGroupHolding(const FilterDesign& design, const juce::String& tag)
{
    for (int i = 0; i < design.groups.size(); ++i)
        if (design.groups.getReference(i).tags.contains(tag))
            return i;
    return -1;
}

// Matches names exactly, case included, unlike FilterComp::findGroup.
bool isFactoryGroupName(const FilterDesign& factory, const juce::String& name)
{
    for (const auto& group : factory.groups)
        if (group.name == name)
            return true;
    return false;
}
} // namespace

bool FilterDesignEdits::addTags(FilterDesign& design, const juce::String& groupName, const juce::StringArray& tags)
{
    // Drops empty and repeated tags first, so ["a", "", "a", "b"] becomes ["a", "b"].
    juce::StringArray fresh;
    for (const auto& tag : tags)
        if (tag.isNotEmpty() && !fresh.contains(tag))
            fresh.add(tag);

    // Only the first group with exactly this name receives the tags; the result is true if at
    // least one tag was new.
    for (auto& group : design.groups)
    {
        if (group.name != groupName)
            continue;
        auto changed = false;
        for (const auto& tag : fresh)
            if (!design.containsTag(tag))
            {
                group.tags.add(tag);
                changed = true;
            }
        return changed;
    }

    // No group of that exact name: a new one, unless the insertion rule refuses it.
    TagGroup group;
    group.name = groupName;
    for (const auto& tag : fresh)
        if (!design.containsTag(tag))
            group.tags.add(tag);
    // No group is created when none of the tags is new, and addGroup may still refuse the group.
    return group.tags.size() > 0 && design.addGroup(group);
}

bool FilterDesignEdits::renameGroup(FilterDesign& design, const juce::String& oldName, const juce::String& newName)
{
    const auto index = design.indexOfGroup(oldName);
    if (index < 0 || newName.isEmpty())
        return false;
    const auto clash = design.indexOfGroup(newName);
    // A clash with the group itself is allowed here and is caught as "same name" below.
    if (clash >= 0 && clash != index)
        return false; // two groups may not share a name
    auto& group = design.groups.getReference(index);
    if (group.name.isEmpty() || group.name == newName)
        return false; // the unassigned group has no name to change
    group.name = newName;
    return true;
}

bool FilterDesignEdits::renameTag(FilterDesign& design, const juce::String& oldTag, const juce::String& newTag)
{
    const auto index = indexOfGroupHolding(design, oldTag);
    // The new name must be free across the whole design, not only within the tag's group.
    if (index < 0 || newTag.isEmpty() || design.containsTag(newTag))
        return false;
    auto& tags = design.groups.getReference(index).tags;
    // The tag keeps its position within its group.
    tags.set(tags.indexOf(oldTag), newTag);
    return true;
}

bool FilterDesignEdits::moveTag(FilterDesign& design, const juce::String& tag, const juce::String& targetGroup)
{
    const auto from = indexOfGroupHolding(design, tag);
    if (from < 0)
        return false;
    // The target is validated before anything is removed, so a failed move leaves the design
    // untouched.
    if (targetGroup.isNotEmpty())
    {
        const auto to = design.indexOfGroup(targetGroup);
        if (to < 0 || to == from)
            return false;
    }
    // The removal ignores case, so tags in that group that differ from tag only in case are
    // removed as well.
    design.groups.getReference(from).tags.removeString(tag, true);
    if (targetGroup.isNotEmpty())
        design.groups.getReference(design.indexOfGroup(targetGroup)).tags.addIfNotAlreadyThere(tag);
    return true;
}

bool FilterDesignEdits::removeGroup(FilterDesign& design, const juce::String& groupName)
{
    const auto index = design.indexOfGroup(groupName);
    // Only a group that holds no tags can be removed.
    if (index < 0 || design.groups.getReference(index).tags.size() > 0)
        return false;
    design.groups.remove(index);
    return true;
}

bool FilterDesignEdits::moveGroup(FilterDesign& design, const juce::String& groupName, int step)
{
    const auto index = design.indexOfGroup(groupName);
    if (index < 0)
        return false;
    // The target is clamped to the list; moving the first group up gives target 0, equal to its
    // index, so the result is false.
    const auto target = juce::jlimit(0, design.groups.size() - 1, index + step);
    if (target == index)
        return false;
    design.groups.move(index, target);
    return true;
}

juce::String FilterDesignEdits::uniqueName(const juce::String& base, const juce::StringArray& existing)
{
    auto candidate = base;
    // Counts up from 1: with "My Group" and "My Group (1)" taken, the result is "My Group (2)".
    for (int n = 1; existing.contains(candidate); ++n)
        candidate = base + " (" + juce::String(n) + ")";
    return candidate;
}

juce::StringArray FilterDesignEdits::groupNames(const FilterDesign& design)
{
    juce::StringArray names;
    for (const auto& group : design.groups)
        names.add(group.name);
    return names;
}

FilterDesign FilterDesignEdits::restrictState(const FilterDesign& state, const FilterDesign& design)
{
    // Keeps the groups of state, each with its mode, holding only tags that appear somewhere in
    // design; groups left empty are dropped.
    FilterDesign restricted;
    restricted.name = state.name;
    const auto designTags = design.tagSet();
    for (auto group : state.groups)
    {
        juce::StringArray kept;
        for (const auto& tag : group.tags)
            if (designTags.count(tag) != 0)
                kept.add(tag);
        group.tags = kept;
        if (group.tags.size() > 0)
            restricted.groups.add(group);
    }
    return restricted;
}

FilterDesign FilterDesignEdits::withTagsInUse(const FilterDesign& design, const juce::StringArray& tagsInUse)
{
    auto result = design;
    juce::StringArray missing;
    auto known = result.tagSet();
    // insert().second is true only for tags not seen before, so repeats within tagsInUse are added
    // once.
    for (const auto& tag : tagsInUse)
        if (tag.isNotEmpty() && known.insert(tag).second)
            missing.add(tag);

    const auto hasUnassigned = result.groups.size() > 0 && result.groups.getLast().name.isEmpty();
    if (missing.size() > 0)
    {
        // Missing tags go into the trailing unnamed group, or into a new unnamed group appended at
        // the end.
        if (hasUnassigned)
            result.groups.getReference(result.groups.size() - 1).tags.addArray(missing);
        else
            result.groups.add(TagGroup{ 0, {}, missing });
    }
    else if (hasUnassigned && result.groups.getLast().tags.isEmpty())
        result.groups.removeLast();
    return result;
}

FilterDesign FilterDesignEdits::userPart(const FilterDesign& design, const FilterDesign& factory)
{
    FilterDesign user;
    user.name = design.name;
    const auto factoryTags = factory.tagSet();
    for (auto group : design.groups)
    {
        // Skips the unnamed group and factory groups by exact name. The other groups lose their
        // factory tags but are kept even when left empty.
        if (group.name.isEmpty() || isFactoryGroupName(factory, group.name))
            continue;
        juce::StringArray kept;
        for (const auto& tag : group.tags)
            if (factoryTags.count(tag) == 0)
                kept.add(tag);
        group.tags = kept;
        user.groups.add(group);
    }
    return user;
}
