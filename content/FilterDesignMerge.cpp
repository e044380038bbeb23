/*
 * Merges two instances' edits of a filter design three ways, starting from theirs. Base groups
 * that mine deleted are removed first. For each of mine's groups, the mode, the name's letter case
 * and the tags taken out are applied against base, while tag additions are gathered as moves.
 * Those moves run only after all removals, so a tag moved between groups ends up in one place.
 * Mine's order is then restored if mine reordered, and the unassigned group is put last.
 */
#include "content/FilterDesignMerge.h"

#include <unordered_set>
#include <vector>

namespace
{
const TagGroup* findGroup(const FilterDesign& design, const juce::String& groupName)
{
    const auto index = design.indexOfGroup(groupName);
    // The pointer points into design's groups and stays valid only while design is unchanged.
    return index >= 0 ? &design.groups.getReference(index) : nullptr;
}

/** The tags of a that b lacks, in a's order. */
juce::StringArray without(const juce::StringArray& a, const juce::StringArray& b)
{
    const std::unordered_set<juce::String> others(b.begin(), b.end());
    juce::StringArray result;
    for (const auto& tag : a)
        if (others.count(tag) == 0)
            result.add(tag);
    return result;
}

void removeEverywhere(FilterDesign& design, const juce::StringArray& tags)
{
    const std::unordered_set<juce::String> gone(tags.begin(), tags.end());
    for (auto& group : design.groups)
    {
        juce::StringArray kept;
        for (const auto& tag : group.tags)
            if (gone.count(tag) == 0)
                kept.add(tag);
        group.tags = kept;
    }
}

/** The names of design's groups that other has too, in design's order (lower case). */
juce::StringArray sharedOrder(const FilterDesign& design, const FilterDesign& other)
{
    juce::StringArray order;
    for (const auto& group : design.groups)
        if (other.indexOfGroup(group.name) >= 0)
            order.add(group.name.toLowerCase());
    return order;
}
} // namespace

FilterDesign FilterDesignMerge::merge(const FilterDesign& base, const FilterDesign& mine, const FilterDesign& theirs)
{
    auto result = theirs;

    // A base group missing from mine was deleted here, so it goes whatever theirs did to it.
    for (const auto& group : base.groups)
        if (mine.indexOfGroup(group.name) < 0)
            if (const auto index = result.indexOfGroup(group.name); index >= 0)
                result.groups.remove(index);

    struct TagMove
    {
        juce::String groupName;
        juce::StringArray added;
    };
    std::vector<TagMove> moves;
    for (const auto& group : mine.groups)
    {
        const auto* before = findGroup(base, group.name);
        auto index = result.indexOfGroup(group.name);
        if (index < 0)
        {
            if (before != nullptr && *before == group)
                continue; // removed by the other instance, unchanged here
            // The group is recreated empty; its tags arrive through the moves, which first take
            // them out of every other group.
            result.groups.add(TagGroup{ group.mode, group.name, {} });
            moves.push_back({ group.name, group.tags });
            continue;
        }

        auto& target = result.groups.getReference(index);
        // Mine's mode is taken only when mine changed it (or base lacked the group). Example: base
        // Any, mine Any, theirs All gives All.
        if (before == nullptr || group.mode != before->mode)
            target.mode = group.mode;
        if (before != nullptr && group.name != before->name)
            target.name = group.name;
        const auto added = before != nullptr ? without(group.tags, before->tags) : group.tags;
        if (before != nullptr)
        {
            // Example: base {A,B}, mine {B,C}, theirs {A,B,D} gives takenOut {A} and added {C}, so
            // the target becomes {B,D} and then {B,D,C} after the moves.
            const auto takenOut = without(before->tags, group.tags);
            juce::StringArray kept;
            const std::unordered_set<juce::String> gone(takenOut.begin(), takenOut.end());
            for (const auto& tag : target.tags)
                if (gone.count(tag) == 0)
                    kept.add(tag);
            target.tags = kept;
        }
        moves.push_back({ group.name, added });
    }

    // Additions last: a tag moved from one group into another ends up in the new one only.
    for (const auto& move : moves)
        removeEverywhere(result, move.added);
    // Because removeEverywhere also cleared the target group, a tag theirs already had there is
    // not added twice.
    for (const auto& move : moves)
        if (const auto index = result.indexOfGroup(move.groupName); index >= 0)
            result.groups.getReference(index).tags.addArray(move.added);

    // Mine moved groups: its order wins, the other instance's new groups follow.
    if (sharedOrder(mine, base) != sharedOrder(base, mine))
    {
        juce::Array<TagGroup> ordered;
        for (const auto& group : mine.groups)
            if (const auto index = result.indexOfGroup(group.name); index >= 0)
                ordered.add(result.groups.getReference(index));
        for (const auto& group : result.groups)
            if (mine.indexOfGroup(group.name) < 0)
                ordered.add(group);
        result.groups = ordered;
    }

    // An unassigned group (no name) stays last.
    for (int i = 0; i < result.groups.size() - 1; ++i)
        if (result.groups.getReference(i).name.isEmpty())
        {
            result.groups.move(i, result.groups.size() - 1);
            break;
        }
    return result;
}
