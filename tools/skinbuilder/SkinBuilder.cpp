/*
 * Builds one skin package into a folder. It checks the fonts and empties the folder, then draws
 * every film strip of the panel description at this width, the main background, one sub-panel
 * image per panel control, the logo SVG, the book font bytes and finally the layout document. Each
 * strip goes to the art module its Art value selects, and one SkinGeometry carries the width to
 * all of them. The first write that fails stops the build with a reason in error, which can leave
 * the folder partly filled.
 */
#include "tools/skinbuilder/SkinBuilder.h"
#include "tools/skinbuilder/BackgroundArt.h"
#include "tools/skinbuilder/ButtonArt.h"
#include "tools/skinbuilder/IndicatorArt.h"
#include "tools/skinbuilder/KnobArt.h"
#include "tools/skinbuilder/LayoutWriter.h"
#include "tools/skinbuilder/LogoArt.h"

using namespace PanelDescription;

namespace SkinBuilder
{
namespace
{
// Knob kinds go to KnobArt, meter and gear to IndicatorArt, and the button-like kinds break out of
// the switch into ButtonArt below. Naming every enumerator with no default lets a compiler's
// switch-coverage warning flag a new Art value.
juce::Image drawStrip(const Strip& strip, const SkinPalette& palette, const SkinGeometry& geometry,
                      const SkinFonts& fonts)
{
    switch (strip.art)
    {
    case Art::knob:
    case Art::knobBipolar:
    case Art::steppedKnob:
        return KnobArt::drawStrip(strip, palette, geometry);
    case Art::meter:
        return IndicatorArt::drawMeterStrip(strip, palette, geometry);
    case Art::gear:
        return IndicatorArt::drawGearStrip(strip, palette, geometry);
    case Art::segments:
    case Art::segmentToggle:
    case Art::ledToggle:
    case Art::link:
    case Art::previousButton:
    case Art::nextButton:
    case Art::saveButton:
    case Art::midiButton:
        break;
    }
    return ButtonArt::drawStrip(strip, palette, geometry, fonts);
}
} // namespace

// For example, a palette whose themeName is "Dark" at width 1475 gives root/Dark/1475.
juce::File sourceFolder(const juce::File& root, const SkinPalette& palette, int width)
{
    return root.getChildFile(palette.themeName).getChildFile(juce::String(width));
}

bool writePng(const juce::Image& image, const juce::File& file)
{
    // The old file is deleted first because a FileOutputStream opened on an existing file appends
    // to it. Success needs the stream to open, the encoder to succeed and the stream to report no
    // error afterwards.
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream(image, out) && out.getStatus().wasOk();
}

bool build(const SkinPalette& palette, int width, const SkinFonts& fonts, const juce::File& folder,
           juce::String& error)
{
    // Checked before touching the folder, since the text in strips and backgrounds and the font
    // resource all need both faces.
    if (!fonts.isLoaded())
    {
        error = "the DejaVu Sans fonts are not loaded";
        return false;
    }
    // The folder is deleted and re-created so that no files from an earlier build remain beside
    // the new ones.
    if (folder.exists() && !folder.deleteRecursively())
    {
        error = "cannot empty " + folder.getFullPathName();
        return false;
    }
    if (!folder.createDirectory())
    {
        error = "cannot create " + folder.getFullPathName();
        return false;
    }

    const SkinGeometry geometry(width);
    // Records which entry could not be written and returns false, so each step can end the build
    // with return failed(name).
    auto failed = [&](const juce::String& name)
    {
        error = "cannot write " + folder.getChildFile(name).getFullPathName();
        return false;
    };

    // Each strip is drawn once and written under stripFileName, e.g. base name, "_", frame count,
    // ".png".
    for (const auto& strip : strips())
        if (!writePng(drawStrip(strip, palette, geometry, fonts), folder.getChildFile(stripFileName(strip))))
            return failed(stripFileName(strip));

    // The logo text is made before the background because drawMain draws it in, and the same text
    // is later written as its own entry.
    const auto logo = LogoArt::createSvg(palette, fonts);
    const auto background = BackgroundArt::drawMain(palette, geometry, fonts, logo);
    if (!writePng(background, folder.getChildFile(LayoutWriter::backgroundFileName)))
        return failed(LayoutWriter::backgroundFileName);
    // Only controls of element panel get an image, and drawSubPanel builds it from the finished
    // main background.
    for (const auto& control : controls())
        if (control.element == Element::panel)
        {
            const auto name = LayoutWriter::subPanelImageName(control.name);
            if (!writePng(BackgroundArt::drawSubPanel(background, control.name, palette, geometry, fonts),
                          folder.getChildFile(name)))
                return failed(name);
        }

    if (!folder.getChildFile(logoFileName).replaceWithText(logo))
        return failed(logoFileName);
    // The book face's raw file bytes are stored under the name the displays ask for.
    if (!folder.getChildFile(SkinFonts::bookResourceName).replaceWithData(fonts.bookData().getData(),
                                                                        fonts.bookData().getSize()))
        return failed(SkinFonts::bookResourceName);

    const auto layout = LayoutWriter::createLayout(palette, geometry);
    if (!layout->writeTo(folder.getChildFile(LayoutWriter::layoutFileName)))
        return failed(LayoutWriter::layoutFileName);
    return true;
}
} // namespace SkinBuilder
