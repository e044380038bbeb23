#pragma once

#include "skin/WidgetIcon.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The placeholder rule of the image controls on top of WidgetIcon: a control
    whose layout gave it nothing to draw (no image, an image the skin does not
    hold, a zero size) takes 60 by 60 pixels and shows the icon of its kind,
    so a skin author sees at once which element is broken. The control stays
    usable: it still binds and writes its parameter. */
class ControlPlaceholder : public WidgetIcon
{
  public:
    /** Size a control takes while it shows the marker. */
    static constexpr int placeholderSize = 60;

    /** Shows the icon for the layout node type (giving the control
        placeholderSize by placeholderSize) or removes it. */
    void showPlaceholder(juce::Component& control, bool shouldShow, const juce::String& nodeType);
    /** Removes the icon; controls call it first in their destructor, while
        they are still whole (the icon's removal notifies its parent). */
    void removePlaceholder() { hidePlaceholderIcon(); }
    /** True while the icon is shown. */
    bool isShowingPlaceholder() const noexcept { return isShowingPlaceholderIcon(); }
};

/** A control that ended up without a size (a layout element missing its
    geometry and image) takes the placeholder size, so it stays visible and
    clickable instead of silently vanishing. */
inline void giveSizeIfEmpty(juce::Component& control)
{
    if (control.getWidth() <= 0 || control.getHeight() <= 0)
        control.setSize(ControlPlaceholder::placeholderSize, ControlPlaceholder::placeholderSize);
}
