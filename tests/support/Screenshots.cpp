/*
 * Writes test images as PNG files into the screenshot folder fixed at build time, reporting any
 * failure to write as false.
 */
#include "support/Screenshots.h"

namespace mirelund::test
{
juce::File screenshotFolder()
{
    return juce::File(MIRELUND_SCREENSHOT_DIR);
}

bool saveScreenshot(const juce::Image& image, const juce::String& name)
{
    if (! image.isValid())
        return false;

    const auto folder = screenshotFolder();
    if (! folder.createDirectory())
        return false;

    const auto file = folder.getChildFile(name + ".png");
    // JUCE's FileOutputStream appends to an existing file, so the older picture is removed first
    // to be replaced.
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream(image, out);
}
} // namespace mirelund::test
