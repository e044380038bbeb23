#pragma once

#include "browser/filters/FilterComp.h"

#include <functional>

class SourcesManager;

/** Connects every design-edit callback of a tag-group component (the filter
    block's or the item information's) to what the browser does with an edit:
    a renamed tag is renamed on the items of every source first; after a
    removal, tags the items still carry go back to the unassigned group; then
    the component's design is handed to adopt (the browser passes it on to
    the filters editor with saving, and to the item information).

    Replaces the component's tag-added, tag-renamed, tag-moved and group
    callbacks; the sources manager must outlive the component. */
void wireFilterDesignEdits(FilterComp& comp, SourcesManager& sources,
                           std::function<void(const FilterDesign&)> adopt);
