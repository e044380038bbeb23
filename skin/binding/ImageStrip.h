#pragma once

#include <juce_graphics/juce_graphics.h>

/** A film-strip image: equally tall frames stacked vertically, frame i
    occupying rows i * frameHeight to (i + 1) * frameHeight - 1.

    Image controls show one frame per value; the number of frames travels in
    the resource name ("knob_128.png" holds 128 frames) so that a layout only
    names the image. */
class ImageStrip
{
public:
    /** An empty strip: null image, all sizes 0. */
    ImageStrip() = default;

    /** The frame count a resource name announces: the integer after the last
        '_' of the base name when that ends in a digit (values below 1 give 1),
        otherwise 1. */
    static int frameCountFromName (const juce::String& resourceName);

    /** Stores the image cut into frameCount frames. An invalid image or a
        count below 1 clears the strip. A count above the image height is
        limited to it, so that no frame is zero rows tall. */
    void set (const juce::Image& newImage, int frameCount);
    /** Back to the empty strip. */
    void clear();

    /** True when there is an image with at least one frame. */
    bool isValid() const noexcept { return image.isValid() && numFrames > 0; }

    const juce::Image& getImage() const noexcept { return image; }
    int getFrameWidth() const noexcept { return frameWidth; }
    int getFrameHeight() const noexcept { return frameHeight; }
    int getNumFrames() const noexcept { return numFrames; }

    /** The rectangle of a frame inside the image (index clamped to the strip). */
    juce::Rectangle<int> getFrameBounds (int frameIndex) const noexcept;
    /** Draws a frame at its natural size with its top-left corner at (x, y). */
    void drawFrame (juce::Graphics& g, int frameIndex, int x, int y) const;

private:
    juce::Image image;
    int frameWidth = 0;
    int frameHeight = 0;
    int numFrames = 0;
};
