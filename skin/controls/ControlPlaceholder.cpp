/*
 * Applies the placeholder rule: showing resizes the control to the marker size and adds its kind's
 * icon once; hiding removes the icon but restores no size.
 */
#include "skin/controls/ControlPlaceholder.h"

void ControlPlaceholder::showPlaceholder(juce::Component& control, bool shouldShow, const juce::String& nodeType)
{
    if (!shouldShow)
    {
        hidePlaceholderIcon();
        return;
    }
    control.setSize(placeholderSize, placeholderSize);
    if (!isShowingPlaceholderIcon())
        showPlaceholderIcon(control, kindForNodeType(nodeType), placeholderSize, placeholderSize);
}
