/*
 * A toggle button bound to one group's mode: mode 1 shows "All" and is toggled on, any other mode
 * shows "Any". A click flips the toggle first, then clicked writes the matching mode back into the
 * group, refreshes text and tooltip, and calls onOperatorChanged.
 */
#include "browser/filters/FilterTagsOperatorComp.h"

FilterTagsOperatorComp::FilterTagsOperatorComp(TagGroup& groupToEdit) : group(groupToEdit)
{
    setWantsKeyboardFocus(false);
    setClickingTogglesState(true);
    updateFromGroup();
}

void FilterTagsOperatorComp::updateFromGroup()
{
    setToggleState(group.mode == 1, juce::dontSendNotification);
    setButtonText(group.mode == 1 ? "All" : "Any");
    setTooltip(group.mode == 1 ? "Items must carry all of the tags switched on here"
                               : "Items must carry any of the tags switched on here");
}

void FilterTagsOperatorComp::fitSize()
{
    // Wide enough for either word, so the toggle does not jump when clicked.
    const juce::Font font((float) height * 0.7f);
    const auto widest = juce::jmax(font.getStringWidthFloat("Any"), font.getStringWidthFloat("All"));
    // Padded by the full height beyond the wider word, so the text keeps air on both sides.
    setSize((int) std::ceil(widest) + height, height);
}

void FilterTagsOperatorComp::clicked()
{
    group.mode = getToggleState() ? 1 : 0;
    updateFromGroup();
    if (onOperatorChanged)
        onOperatorChanged();
}
