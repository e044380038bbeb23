#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The marker a control shows when its layout gave it nothing to draw (no
    image, an image the skin does not hold, a zero size): a square icon in the
    control's top-left corner naming the control kind, so that a skin author
    sees at once which element is broken. The control stays usable. */
class ControlPlaceholder
{
  public:
    /** Size a control takes while it shows the marker. */
    static constexpr int placeholderSize = 60;

    virtual ~ControlPlaceholder();

    /** Shows the marker inside the control (giving it placeholderSize by
        placeholderSize) or removes it. The kind is the text on the icon. */
    void showPlaceholder(juce::Component& control, bool shouldShow, const juce::String& kind);
    /** Removes the marker; controls call it first in their destructor, while
        they are still whole (the icon's removal notifies its parent). */
    void removePlaceholder() { icon.reset(); }
    /** True while the marker is shown. */
    bool isShowingPlaceholder() const noexcept { return icon != nullptr; }

  private:
    class Icon;
    std::unique_ptr<juce::Component> icon;
};
