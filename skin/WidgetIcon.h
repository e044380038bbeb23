#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The placeholder a control shows when it has nothing to show: no image
    for an image control, nothing included for an include. A small vector
    drawing chosen by the control kind, in the signal colour of a missing
    resource, placed top-left inside the control keeping its proportions, so
    a broken skin is obvious at a glance rather than silently empty. */
class WidgetIcon
{
public:
    /** The drawings there are; each control kind picks the closest. */
    enum class Kind
    {
        generic,
        knob,
        slider,
        switchButton,
        button,
        animation,
        display,
        picture,
        mixer,
        include,
        controller
    };

    WidgetIcon();
    virtual ~WidgetIcon();

    /** The drawing for a layout node type ("ImgKnob", "Include", ...). */
    static Kind kindForNodeType (const juce::String& nodeType);
    /** A new drawing of a kind, in a 100 by 100 box. */
    static std::unique_ptr<juce::Drawable> createIconDrawing (Kind kind);

    /** Adds the icon as a child covering the owner, which gets the default size
        when it has none. The icon follows the owner's size. */
    void showPlaceholderIcon (juce::Component& owner, Kind kind, int defaultWidth, int defaultHeight);
    /** Removes the icon (the control got something to show). */
    void hidePlaceholderIcon();
    /** True while the icon is shown. */
    bool isShowingPlaceholderIcon() const noexcept { return icon != nullptr; }

    /** The colour every placeholder is drawn in. */
    static juce::Colour placeholderColour() { return juce::Colour (0xffe0218a); }

private:
    class IconComponent;
    std::unique_ptr<IconComponent> icon;
};
