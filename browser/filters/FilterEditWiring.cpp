/*
 * Installs one handler per design-edit callback of a FilterComp, each passing the component's
 * current design to adopt when adopt is set. Two edits do more: a tag rename is applied to the
 * sources first, and a removal adopts a design where tags the items still carry are put back into
 * the unassigned group.
 */
#include "browser/filters/FilterEditWiring.h"

#include "browser/filters/FilterDesignEdits.h"
#include "browser/sources/SourcesManager.h"

void wireFilterDesignEdits(FilterComp& comp, SourcesManager& sources, std::function<void(const FilterDesign&)> adopt)
{
    // Holds its own copy of adopt, so the handlers keep working after this function returns; an
    // empty adopt skips adopting.
    auto adoptDesign = [adopt](FilterComp& edited)
    {
        if (adopt)
            adopt(edited.getDesign());
    };

    comp.onTagAdded = [adoptDesign](FilterComp& edited, const juce::String&) { adoptDesign(edited); };
    comp.onTagRenamed = [adoptDesign, &sources](FilterComp& edited, const juce::String& oldTag,
                                                const juce::String& newTag)
    {
        // Renamed on the sources before adopting, so the items carry the new name when the design
        // is passed on.
        sources.renameTag(oldTag, newTag);
        adoptDesign(edited);
    };
    comp.onTagMoved = [adopt, adoptDesign, &sources](FilterComp& edited, const juce::String&,
                                                     const juce::String& target)
    {
        // A non-empty target is a move between groups: the tag stays in the design, which is
        // adopted as it is.
        if (target.isNotEmpty())
        {
            adoptDesign(edited);
            return;
        }
        // A removed tag that presets still carry stays findable under "Unassigned".
        if (adopt)
            adopt(FilterDesignEdits::withTagsInUse(edited.getDesign(), sources.getAllTags()));
    };
    comp.onGroupAdded = [adoptDesign](FilterComp& edited) { adoptDesign(edited); };
    comp.onGroupRenamed = [adoptDesign](FilterComp& edited, const juce::String&, const juce::String&)
    { adoptDesign(edited); };
    comp.onGroupMoved = [adoptDesign](FilterComp& edited, const juce::String&) { adoptDesign(edited); };
    comp.onGroupRemoved = [adoptDesign](FilterComp& edited, const juce::String&) { adoptDesign(edited); };
}
