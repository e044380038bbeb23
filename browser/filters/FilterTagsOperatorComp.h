#pragma once

#include "content/FilterDesign.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The "Any" / "All" toggle of one tag group: whether an item must carry any
    or all of the group's switched-on tags. It edits the group's mode in
    place. */
class FilterTagsOperatorComp : public juce::TextButton
{
public:
    static constexpr int height = 16;

    /** The group must outlive the toggle (both belong to one group component). */
    explicit FilterTagsOperatorComp(TagGroup& group);

    /** Called after a click changed the group's mode. */
    std::function<void()> onOperatorChanged;

    /** Takes the toggle and the text from the group's mode. */
    void updateFromGroup();
    /** Sizes the toggle to its text for the height of 16. */
    void fitSize();

    void clicked() override;

private:
    TagGroup& group;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FilterTagsOperatorComp)
};
