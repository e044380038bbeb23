/*
 * Describes a vertical film strip: frameCountFromName reads the frame count from a resource name,
 * set cuts an image into that many equal frames, and getFrameBounds and drawFrame pick one frame
 * by clamped index.
 */
#include "skin/binding/ImageStrip.h"

int ImageStrip::frameCountFromName (const juce::String& resourceName)
{
    auto baseName = resourceName.fromLastOccurrenceOf ("/", false, false);
    if (baseName.containsChar ('.'))
        baseName = baseName.upToLastOccurrenceOf (".", false, false);

    // "knob.png" has no digit at the end and gives 1. "skins/knob_128.png" reduces to "knob_128"
    // and gives 128.
    if (baseName.isEmpty() || ! juce::CharacterFunctions::isDigit (baseName.getLastCharacter())
        || ! baseName.containsChar ('_'))
        return 1;

    // The suffix is read as its leading integer; a run of digits too long for
    // an int must not wrap around into a negative count.
    const auto suffix = baseName.fromLastOccurrenceOf ("_", false, false);
    // Only the leading digits count: "a_12b3" ends in a digit, and its suffix "12b3" reads as 12.
    // "knob_0" reads as 0, which jmax raises to 1.
    const auto digits = suffix.initialSectionContainingOnly ("0123456789");
    const auto count = digits.length() > 9 ? std::numeric_limits<int>::max() : digits.getIntValue();
    return juce::jmax (1, count);
}

void ImageStrip::set (const juce::Image& newImage, int frameCount)
{
    if (! newImage.isValid() || frameCount < 1)
    {
        clear();
        return;
    }
    image = newImage;
    // A huge count from a name is cut down to the image height here.
    numFrames = juce::jmin (frameCount, image.getHeight());
    frameWidth = image.getWidth();
    // Integer division: a 100-pixel tall image with 3 frames gives 33-row frames, and the last row
    // is never drawn.
    frameHeight = image.getHeight() / numFrames;
}

void ImageStrip::clear()
{
    image = {};
    frameWidth = frameHeight = numFrames = 0;
}

juce::Rectangle<int> ImageStrip::getFrameBounds (int frameIndex) const noexcept
{
    if (! isValid())
        return {};
    // Out-of-range indices show the first or last frame instead of reading outside the image.
    const auto index = juce::jlimit (0, numFrames - 1, frameIndex);
    return { 0, index * frameHeight, frameWidth, frameHeight };
}

void ImageStrip::drawFrame (juce::Graphics& g, int frameIndex, int x, int y) const
{
    if (! isValid())
        return;
    const auto source = getFrameBounds (frameIndex);
    g.drawImage (image, x, y, source.getWidth(), source.getHeight(), source.getX(), source.getY(), source.getWidth(),
                 source.getHeight());
}
