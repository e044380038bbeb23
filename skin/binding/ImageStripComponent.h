#pragma once

#include "skin/binding/AnimatedComponent.h"
#include "skin/binding/ImageStrip.h"

#include <juce_data_structures/juce_data_structures.h>

class Skin;

/** The frame machinery of the image controls: a film strip and the index of
    the frame shown.

    Controls derive from it beside juce::Component; they repaint in
    frameChanged and adapt their size in imageChanged. The frame index is
    always inside the strip, so drawing never reads outside the image. */
class ImageStripComponent : public AnimatedComponent
{
public:
    ImageStripComponent() = default;
    ~ImageStripComponent() override;

    int getCurrentFrame() const override { return currentFrame; }
    int getNumFrames() const override { return strip.getNumFrames(); }
    /** Clamps into the strip (0 without one); calls frameChanged only on a change. */
    bool setFrame (int frameIndex) override;
    /** floor(p * (count - 1) + 0.5) with p clamped into [0, 1]; frame 0 without an image. */
    void setFrameProportion (float proportion) override;

    /** The strip's image or frame count changed; nothing by default. */
    virtual void imageChanged() {}
    /** The shown frame changed; controls repaint here. Nothing by default. */
    virtual void frameChanged() {}

    /** The proportion of a frame: index / (count - 1), 0 without an image or with one frame. */
    float proportionOfFrame (int frameIndex) const;

    /** Loads the image the node names in "img" from the skin, with the frame
        count from its name; returns whether a valid image is loaded now. */
    bool loadImage (const juce::ValueTree& node, Skin& skin);
    /** Replaces the strip; returns whether the strip shown changed (false for
        the image and count already set). An invalid image or a count below 1
        clears the strip. */
    bool setImage (const juce::Image& image, int frameCount);

    /** Draws the current frame at (0, 0) in its natural size. */
    void drawFrame (juce::Graphics& g) const;

    const ImageStrip& getStrip() const noexcept { return strip; }
    /** True when there is an image to show. */
    bool hasImage() const noexcept { return strip.isValid(); }

private:
    ImageStrip strip;
    int currentFrame = 0;

    JUCE_DECLARE_NON_COPYABLE (ImageStripComponent)
};
