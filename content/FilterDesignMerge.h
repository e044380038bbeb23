#pragma once

#include "content/FilterDesign.h"

/** Joining two instances' edits of the user's filter design (the groups in
    "User.filter"): this instance read base, edited it into mine, and finds
    theirs in the file when it comes to write, because another instance wrote
    in between. Neither instance's edits may vanish. */
namespace FilterDesignMerge
{
/** theirs with the changes from base to mine applied on top. Groups are
    matched by name ignoring case. Mine's groups that base lacks are added
    (or joined with theirs of the same name); base's groups that mine lacks
    are removed; in every group mine kept, the tags mine added are moved into
    it (out of any other group) and the tags mine took out are taken out;
    a mode or the letter case of a name mine changed is taken. When mine
    reordered groups, mine's order comes first and theirs' other groups
    follow. A group theirs removed stays removed unless mine changed it. The
    design's invariants hold for the result. */
FilterDesign merge(const FilterDesign& base, const FilterDesign& mine, const FilterDesign& theirs);
} // namespace FilterDesignMerge
