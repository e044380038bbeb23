#pragma once

#include "skin/binding/GUIController.h"
#include "skin/binding/ImageStripComponent.h"

/** A controller-style control that draws from an image strip. Its layout
    element carries the geometry ("x", "y", "w", "h") and a "gfx" child with
    the strip ("resource") and the number of states ("framesNum"). Derived
    controls move and resize their component in positionChanged and
    sizeChanged. */
class BaseGFXController : public GUIController, public ImageStripComponent
{
public:
    BaseGFXController() = default;
    ~BaseGFXController() override;

    /** The GUIController part, then the strip, size and position. */
    void initFromXml (const juce::XmlElement* element, Skin* skin) override;
    /** The same data read from a layout node. */
    void initFromNode (const juce::ValueTree& node, Skin& skin);

    /** The stored size changed; nothing by default. */
    virtual void sizeChanged() {}
    /** The stored position changed; nothing by default. */
    virtual void positionChanged() {}
    /** Both bases know the blink hook; one override serves them. Nothing by default. */
    void blinkStateChanged() override {}
    /** A new strip: the state count follows its frame count, the size its frame size. */
    void imageChanged() override;

    int getStateCount() const noexcept { return stateCount; }
    /** The stored position and size (named apart from juce::Component's
        bounds, which a derived control also has). */
    juce::Rectangle<int> getGfxBounds() const noexcept { return { x, y, width, height }; }

private:
    void applyGeometry (int newX, int newY, int newW, int newH, const juce::String& resource, int framesNum,
                        Skin* skin);
    void storeSize (int newW, int newH);

    int stateCount = 1;
    int width = 0, height = 0;
    int x = 0, y = 0;

    JUCE_DECLARE_NON_COPYABLE (BaseGFXController)
};
