#pragma once

#include "content/FilterDesign.h"

/** The edits the browser makes to a filter design, shared by the tag-group
    component, the filter block and the browser. Each returns whether the
    design changed, and none of them breaks the design's invariants: a group
    name stays unique ignoring case, a tag stays in one group, the unassigned
    group stays last. Group names are found ignoring case, tags compared
    case-sensitively. */
struct FilterDesignEdits
{
    /** Appends the tags the named group lacks (found by exact name); creates
        the group (mode "Any") by the insertion rule when none has that name.
        Empty tags and tags another group already holds are left out. */
    static bool addTags(FilterDesign& design, const juce::String& groupName, const juce::StringArray& tags);
    /** Renames the first group named oldName (ignoring case); refused for an
        empty new name or one another group already has. */
    static bool renameGroup(FilterDesign& design, const juce::String& oldName, const juce::String& newName);
    /** Replaces the tag in place in the first group holding it; refused when
        the new tag is empty or already in the design. */
    static bool renameTag(FilterDesign& design, const juce::String& oldTag, const juce::String& newTag);
    /** Takes the tag (and its spellings differing only in case) out of the
        first group holding it and appends it to the target group; an empty
        target removes it. */
    static bool moveTag(FilterDesign& design, const juce::String& tag, const juce::String& targetGroup);
    /** Removes the named group, only when it holds no tags. */
    static bool removeGroup(FilterDesign& design, const juce::String& groupName);
    /** Moves the named group by step places, clamped to the design. */
    static bool moveGroup(FilterDesign& design, const juce::String& groupName, int step);

    /** base, or base + " (n)" with the smallest n that no existing name equals (case-sensitive). */
    static juce::String uniqueName(const juce::String& base, const juce::StringArray& existing);
    /** The names of the design's groups, in order. */
    static juce::StringArray groupNames(const FilterDesign& design);

    /** The filter state restricted to the design: tags no group of the design
        holds are dropped, then groups left without tags. */
    static FilterDesign restrictState(const FilterDesign& state, const FilterDesign& design);
    /** The design with every tag in use that it lacks added to the unassigned
        group (created at the end when missing), and an empty unassigned
        group dropped. */
    static FilterDesign withTagsInUse(const FilterDesign& design, const juce::StringArray& tagsInUse);
    /** The design without the given factory design's tags and groups (names
        compared exactly) and without the unassigned group: what the user's
        own filter file holds. */
    static FilterDesign userPart(const FilterDesign& design, const FilterDesign& factory);
};
