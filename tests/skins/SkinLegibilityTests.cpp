// Text a musician can read: at least 11 pixels high at the smallest size,
// at least 4.5:1 against what is behind it in both themes (WCAG AA), and
// never cut off by its box.
#include "GeneratedSkin.h"

#include "tools/skinbuilder/BackgroundArt.h"
#include "tools/skinbuilder/ButtonArt.h"
#include "tools/skinbuilder/LayoutWriter.h"
#include "tools/skinbuilder/PanelDescription.h"
#include "tools/skinbuilder/SkinGeometry.h"

#include <gtest/gtest.h>

using namespace PanelDescription;

namespace
{
constexpr double minimumContrast = 4.5;
constexpr float minimumTextHeight = 11.0f;

juce::Colour layoutColour(const juce::XmlElement& e, const char* attribute)
{
    // Keeps only hex digits, so a leading # is dropped and 0x leaves a harmless leading 0; the
    // value is read as 32-bit ARGB, so a six-digit colour has zero alpha.
    return juce::Colour((juce::uint32) e.getStringAttribute(attribute)
                            .retainCharacters("0123456789abcdefABCDEF")
                            .getHexValue64());
}

class Legibility : public ::testing::TestWithParam<SkinCase>
{
protected:
    GeneratedSkin skin{GetParam()};
    SkinGeometry geometry{GetParam().width};
    const SkinPalette& palette = *GetParam().palette;
};
} // namespace

TEST(Contrast, RatioFollowsTheWcagDefinition)
{
    // Black on white gives the maximum ratio of 21, grey 0x777777 on white falls just under 4.5,
    // and any colour against itself gives 1.
    EXPECT_NEAR(contrastRatio(juce::Colours::black, juce::Colours::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(juce::Colour(0xff777777), juce::Colours::white), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(juce::Colours::red, juce::Colours::red), 1.0, 1e-9);
}

TEST(Contrast, EveryTextColourOfBothThemesStandsOutFromItsBackground)
{
    for (const auto* palette : SkinPalette::all())
        for (const auto& pair : palette->textPairs())
        {
            // Checks each palette's declared text and background pairs, independent of any
            // package.
            EXPECT_GE(contrastRatio(pair.text, pair.background), minimumContrast)
                << palette->themeName << ": " << pair.what;
        }
}

TEST_P(Legibility, DisplayColoursInTheLayoutMeetContrast)
{
    int displays = 0;
    for (const auto& c : skin.getControls())
    {
        // Only text and preset-name displays carry txtCol and bkgCol.
        if (c.tag != "TextDisplay" && c.tag != "PresetNameDisplay")
            continue;
        ++displays;
        const auto text = layoutColour(*c.element, "txtCol");
        const auto background = layoutColour(*c.element, "bkgCol");
        // A ratio against a translucent background would not describe what is seen, so opacity is
        // checked first.
        EXPECT_TRUE(background.isOpaque()) << c.name;
        EXPECT_GE(contrastRatio(text, background), minimumContrast) << c.name;
    }
    // The count ensures no described display is missing from the layout, since a missing one would
    // escape the loop.
    EXPECT_EQ(displays, std::count_if(controls().begin(), controls().end(), [](const Control& c) {
                  return c.element == Element::textDisplay || c.element == Element::presetName;
              }));
}

TEST_P(Legibility, CaptionsStandOutFromThePixelsBehindThem)
{
    const auto background = skin.image(LayoutWriter::backgroundFileName);
    ASSERT_TRUE(background.isValid());
    for (const auto& caption : captions())
    {
        // Only captions painted on the main background image are sampled.
        if (caption.parent.isNotEmpty())
            continue;
        // The corner of the caption's box shows what its text is drawn on.
        const auto box = geometry.captionInParent(caption);
        const auto behind = background.getPixelAt(box.getX(), box.getY());
        // The sampled pixel must equal the backdrop the art reports, so the contrast check below
        // measures what is really drawn.
        EXPECT_EQ(behind, BackgroundArt::captionBackdrop(caption, palette)) << caption.text;
        EXPECT_GE(contrastRatio(BackgroundArt::captionColour(caption, palette), behind), minimumContrast)
            << caption.text;
    }
}

TEST_P(Legibility, TextIsAtLeastElevenPixelsHigh)
{
    for (const auto& caption : captions())
    {
        EXPECT_GE(BackgroundArt::captionFont(caption.style, skinFonts(), geometry).getHeight(), minimumTextHeight)
            << caption.text;
    }
    // Button captions are drawn at ButtonArt::captionHeight scaled to this width, which must also
    // reach the minimum.
    EXPECT_GE(geometry.length(ButtonArt::captionHeight), minimumTextHeight);
    for (const auto& c : skin.getControls())
        if (auto* font = c.element->getChildByName("font"))
        {
            EXPECT_GE(font->getDoubleAttribute("height"), minimumTextHeight) << c.name;
        }
}

TEST_P(Legibility, TextFitsItsBox)
{
    for (const auto& caption : captions())
    {
        const auto font = BackgroundArt::captionFont(caption.style, skinFonts(), geometry);
        EXPECT_LE(SkinFonts::textWidth(font, caption.text), (float) geometry.captionInParent(caption).getWidth())
            << caption.text;
    }
    for (const auto& c : controls())
    {
        const auto* placed = skin.find(c.name);
        ASSERT_NE(placed, nullptr);
        if (auto* fontNode = placed->element->getChildByName("font"))
        {
            const auto font = skinFonts().bookFont((float) fontNode->getDoubleAttribute("height"));
            for (const auto& text : c.longestTexts)
            {
                // Each longest text plus 4 pixels must fit the placed width, so the widest value
                // the parameter can show is never clipped.
                EXPECT_LE(SkinFonts::textWidth(font, text) + 4.0f, (float) placed->bounds.getWidth()) << c.name;
            }
            EXPECT_LE(font.getHeight(), (float) placed->bounds.getHeight()) << c.name;
        }
    }
    const auto buttonFont = skinFonts().bookFont(geometry.length(ButtonArt::captionHeight));
    for (const auto& strip : strips())
        if (!strip.items.isEmpty())
        {
            const auto frame = geometry.frameSize(strip);
            // Segmented strips share the frame width among items, less 6 pixels each, e.g. 120
            // wide with 4 items leaves 24; other strips lose a square of the frame height, e.g.
            // 120x30 leaves 90.
            const auto room = strip.art == Art::segments || strip.art == Art::segmentToggle
                                  ? frame.getWidth() / strip.items.size() - 6
                                  : frame.getWidth() - frame.getHeight();
            for (const auto& item : strip.items)
            {
                EXPECT_LE(SkinFonts::textWidth(buttonFont, item), (float) room) << strip.name << " " << item;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(AllSkins, Legibility, ::testing::ValuesIn(allSkinCases()),
                         [](const auto& info) { return info.param.label().toStdString(); });
