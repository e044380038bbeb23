#pragma once

#include <juce_graphics/juce_graphics.h>

namespace mirelund::test
{
/** <build>/screenshots: where GUI tests leave PNGs for people to look at.
    They are never compared; tests assert on robust facts instead. */
juce::File screenshotFolder();

/** Writes the image as <screenshots>/<name>.png, replacing an older one;
    returns false when it could not be written. */
bool saveScreenshot(const juce::Image& image, const juce::String& name);
} // namespace mirelund::test
