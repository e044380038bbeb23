// The signed packages the build makes: they open with the build's key, hold
// a layout of the current format and every image it names with the frames
// its name promises, knob rings that move, and stay within their budgets.
#include "GeneratedSkin.h"

#include "skin/SkinFormat.h"
#include "tools/skinbuilder/KnobArt.h"
#include "tools/skinbuilder/LayoutWriter.h"
#include "tools/skinbuilder/PanelDescription.h"
#include "tools/skinbuilder/SkinGeometry.h"
#include "tools/skinbuilder/SkinPreview.h"

#include <gtest/gtest.h>

using namespace PanelDescription;

namespace
{
// Limits for the packed file on disk and for all its images once decoded, both in bytes.
constexpr juce::int64 packageBudget = 4 * 1024 * 1024;
constexpr juce::int64 decodedBudget = 48 * 1024 * 1024;

// Frames are stacked top to bottom, each of height height / frames; a 100 by 6400 strip of 64
// frames gives frame 3 at y 300, 100 high.
juce::Image frameOf(const juce::Image& strip, int frames, int frame)
{
    const auto h = strip.getHeight() / frames;
    return strip.getClippedImage({0, frame * h, strip.getWidth(), h});
}

// Compares red, green and blue separately, each within the tolerance, and ignores alpha, so
// antialiasing and blending near a ring's edge still match.
bool near(juce::Colour a, juce::Colour b, int tolerance = 24)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance
           && std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}

/** The colour of a frame on the value ring at a proportion of the knob's travel. */
juce::Colour ringColourAt(const juce::Image& frame, float proportion)
{
    const auto size = (float) frame.getWidth();
    const auto ringWidth = size * 0.062f;
    // The middle of the ring's band, inset by half its width and a small margin: a frame 100 wide
    // gives width 6.2 and radius 50 - 3.1 - 1.5 = 45.4.
    const auto radius = size * 0.5f - ringWidth * 0.5f - size * 0.015f;
    const auto p = juce::Point<float>(size * 0.5f, size * 0.5f).getPointOnCircumference(radius, KnobArt::angleFor(proportion));
    // Pixel centres lie half a pixel in, so shifting by 0.5 before rounding picks the pixel that
    // contains the point.
    return frame.getPixelAt(juce::roundToInt(p.x - 0.5f), juce::roundToInt(p.y - 0.5f));
}

// Every test builds its own skin, geometry and palette from the case it runs with.
class SkinPackage : public ::testing::TestWithParam<SkinCase>
{
protected:
    GeneratedSkin skin{GetParam()};
    SkinGeometry geometry{GetParam().width};
    const SkinPalette& palette = *GetParam().palette;
};
} // namespace

TEST_P(SkinPackage, OpensWithTheBuildKeyAndDescribesItself)
{
    // Stops the test on an unreadable package, since every later check needs it, and prints the
    // file's path.
    ASSERT_TRUE(skin.getPackage().isValid()) << GetParam().packageFile().getFullPathName();
    EXPECT_EQ(skin.getPackage().getProduct(), "Mirelund");
    EXPECT_EQ(skin.getPackage().getType(), "skin");
    // Each package is named after the panel width it was built for.
    EXPECT_EQ(skin.getPackage().getName(), juce::String(GetParam().width));
}

TEST_P(SkinPackage, LayoutIsOfTheCurrentGuiFormat)
{
    const auto* layout = skin.getLayout();
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->hasTagName(SkinFormat::layoutRootTag));
    EXPECT_EQ(layout->getStringAttribute("application"), "Mirelund");
    // Only hex digits are kept before parsing, so "0x1A" becomes "01A" and reads as 0x1A.
    const auto version = layout->getStringAttribute("gui_ver").retainCharacters("0123456789abcdefABCDEF").getHexValue32();
    EXPECT_EQ(version, SkinFormat::currentGuiVersion());
    EXPECT_EQ(layout->getStringAttribute("id").length(), 36);
    // Exactly one layout entry, so the reader never has to choose among several.
    EXPECT_EQ(skin.getPackage().findEntries(SkinFormat::layoutWildcard, 10).size(), 1);
}

TEST_P(SkinPackage, EveryImageTheLayoutNamesExistsWithTheFramesItsNamePromises)
{
    int images = 0;
    for (const auto& c : skin.getControls())
    {
        // Controls without an image are skipped and do not count towards the minimum below.
        if (c.image.isEmpty())
            continue;
        ++images;
        ASSERT_TRUE(skin.getPackage().hasEntry(c.image)) << c.name << " names " << c.image;
        const auto picture = skin.image(c.image);
        ASSERT_TRUE(picture.isValid()) << c.image;
        const auto frames = SkinPreview::framesInName(c.image);
        EXPECT_EQ(picture.getHeight() % frames, 0) << c.image;
        // The name up to its last underscore finds the strip the image was built from, "Drive_64"
        // giving "Drive"; images of no known strip get only the divisibility check.
        if (const auto* strip = findStrip(c.image.upToLastOccurrenceOf("_", false, false)))
        {
            EXPECT_EQ(frames, strip->frames) << c.image;
            EXPECT_EQ(picture.getWidth(), geometry.frameSize(*strip).getWidth()) << c.image;
            EXPECT_EQ(picture.getHeight() / frames, geometry.frameSize(*strip).getHeight()) << c.image;
        }
    }
    // A lower count means the layout lost controls, even though each image it still names passes.
    EXPECT_GE(images, 40);
    EXPECT_TRUE(skin.getPackage().hasEntry(SkinFonts::bookResourceName));
}

TEST_P(SkinPackage, KnobRingsRunFromTheirOrigin)
{
    for (const auto& strip : strips())
    {
        // Only knob strips carry a value ring; other art is skipped.
        if (strip.art != Art::knob && strip.art != Art::knobBipolar && strip.art != Art::steppedKnob)
            continue;
        const auto image = skin.image(stripFileName(strip));
        ASSERT_TRUE(image.isValid()) << strip.name;
        const auto first = frameOf(image, strip.frames, 0);
        const auto last = frameOf(image, strip.frames, strip.frames - 1);
        // Subordinate knobs draw their ring in the linked accent.
        const auto ring = strip.subordinate ? palette.accentLinked : palette.accent;
        // Near the right stop: lit only in the last frame.
        EXPECT_TRUE(near(ringColourAt(last, 0.97f), ring)) << strip.name;
        EXPECT_TRUE(near(ringColourAt(first, 0.97f), palette.ringTrack)) << strip.name;
        if (strip.art == Art::knobBipolar)
        {
            // From the top centre: the first frame lights the left half, the last frame the right half.
            EXPECT_TRUE(near(ringColourAt(first, 0.03f), ring)) << strip.name;
            EXPECT_TRUE(near(ringColourAt(last, 0.03f), palette.ringTrack)) << strip.name;
            // Halfway through, a bipolar ring sits at its centre, so the right end is still unlit.
            EXPECT_TRUE(near(ringColourAt(frameOf(image, strip.frames, strip.frames / 2), 0.97f), palette.ringTrack));
        }
        else
        {
            // A ring running from the left stop is unlit there at zero travel and lit at full
            // travel.
            EXPECT_TRUE(near(ringColourAt(first, 0.03f), palette.ringTrack)) << strip.name;
            EXPECT_TRUE(near(ringColourAt(last, 0.03f), ring)) << strip.name;
        }
    }
}

TEST_P(SkinPackage, StaysWithinItsSizeBudgets)
{
    const auto bytes = GetParam().packageFile().getSize();
    EXPECT_LT(bytes, packageBudget);

    // Decoded once each (the skin caches images by name): width x height x bytes per pixel.
    juce::int64 decoded = 0;
    juce::StringArray seen;
    for (const auto& c : skin.getControls())
        if (c.image.isNotEmpty() && !seen.contains(c.image))
        {
            seen.add(c.image);
            const auto picture = skin.image(c.image);
            // Four bytes a pixel with alpha, three without: 200 by 100 with alpha counts 80,000.
            decoded += (juce::int64) picture.getWidth() * picture.getHeight() * (picture.hasAlphaChannel() ? 4 : 3);
        }
    const auto background = skin.image(LayoutWriter::backgroundFileName);
    // The background is counted at three bytes a pixel whatever its format.
    decoded += (juce::int64) background.getWidth() * background.getHeight() * 3;
    EXPECT_LT(decoded, decodedBudget);
    RecordProperty("package_bytes", (int) bytes);
    RecordProperty("decoded_image_bytes", (int) decoded);
    std::cout << GetParam().label() << ": package " << bytes << " bytes, decoded images " << decoded << " bytes\n";
}

// Each instance is named by its case's label, so a failure names the theme and width.
INSTANTIATE_TEST_SUITE_P(AllSkins, SkinPackage, ::testing::ValuesIn(allSkinCases()),
                         [](const auto& info) { return info.param.label().toStdString(); });
