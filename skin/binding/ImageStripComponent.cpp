/*
 * Holds the strip and current frame index. setImage and setFrame keep the index inside the strip
 * and call frameChanged, and callers call imageChanged after setImage reports a change.
 */
#include "skin/binding/ImageStripComponent.h"

#include "skin/Skin.h"

ImageStripComponent::~ImageStripComponent() = default;

bool ImageStripComponent::setFrame (int frameIndex)
{
    const auto count = strip.getNumFrames();
    // Without a strip every index collapses to 0.
    const auto clamped = count > 0 ? juce::jlimit (0, count - 1, frameIndex) : 0;
    if (clamped == currentFrame)
        return false;
    currentFrame = clamped;
    frameChanged();
    return true;
}

void ImageStripComponent::setFrameProportion (float proportion)
{
    auto frame = 0;
    if (strip.isValid())
    {
        const auto p = std::isfinite (proportion) ? juce::jlimit (0.0f, 1.0f, proportion) : 0.0f;
        // Rounds to the nearest frame: with 5 frames, 0.6 * 4 + 0.5 = 2.9, which gives frame 2.
        frame = (int) std::floor (p * (float) (strip.getNumFrames() - 1) + 0.5f);
    }
    setFrame (frame);
}

float ImageStripComponent::proportionOfFrame (int frameIndex) const
{
    const auto count = strip.getNumFrames();
    if (! strip.isValid() || count < 2)
        return 0.0f;
    // The inverse of setFrameProportion: frame 2 of 5 gives 0.5.
    return (float) juce::jlimit (0, count - 1, frameIndex) / (float) (count - 1);
}

bool ImageStripComponent::loadImage (const juce::ValueTree& node, Skin& skin)
{
    // Without "img" the current strip is kept, and the result reports whether it is valid.
    if (node.hasProperty ("img"))
    {
        const auto name = node.getProperty ("img").toString();
        if (setImage (skin.getImage (name), ImageStrip::frameCountFromName (name)))
            imageChanged();
    }
    return strip.isValid();
}

bool ImageStripComponent::setImage (const juce::Image& image, int frameCount)
{
    ImageStrip replacement;
    replacement.set (image, frameCount);
    // "Changed" means the strip shown changed: asking again for the same
    // image, or for another invalid one, leaves the control as it is.
    if (replacement.getImage() == strip.getImage() && replacement.getNumFrames() == strip.getNumFrames())
        return false;
    // juce::Image equality compares the shared image data, so the same image loaded twice does not
    // count as a change.
    strip = replacement;

    // A shorter strip must not leave the index pointing past its end.
    const auto count = strip.getNumFrames();
    if (currentFrame > juce::jmax (0, count - 1))
    {
        currentFrame = juce::jmax (0, count - 1);
        // This runs before the caller's imageChanged. For example, frame 10 with a new 4-frame
        // strip moves to frame 3 and repaints.
        frameChanged();
    }
    return true;
}

void ImageStripComponent::drawFrame (juce::Graphics& g) const
{
    strip.drawFrame (g, currentFrame, 0, 0);
}
