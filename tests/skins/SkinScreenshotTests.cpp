// Pictures of every generated skin as the program draws it, for people to
// look at (<build>/screenshots/skin-<theme>-<width>.png), and the robust facts
// about them: the panel's colours where nothing is drawn over them, and a
// knob's value ring following its parameter.
#include "LoadedSkin.h"

#include "parameters/Parameter.h"
#include "support/MessageLoop.h"
#include "support/Screenshots.h"
#include "tools/skinbuilder/KnobArt.h"
#include "tools/skinbuilder/PanelDescription.h"
#include "tools/skinbuilder/SkinGeometry.h"

#include <gtest/gtest.h>

using namespace PanelDescription;

namespace
{
bool closeColour(juce::Colour a, juce::Colour b, int tolerance = 24)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance
           && std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}

class SkinScreenshot : public ::testing::TestWithParam<SkinCase>
{
protected:
    LoadedSkin loaded{GetParam()};
    SkinGeometry geometry{GetParam().width};
    const SkinPalette& palette = *GetParam().palette;

    /** A point on a knob's value ring, in panel pixels, at a proportion of its travel. */
    juce::Point<int> ringPoint(const juce::String& knobName, float proportion) const
    {
        const auto bounds = geometry.controlBounds(*findControl(knobName)).toFloat();
        const auto size = bounds.getWidth();
        const auto ringWidth = size * 0.062f;
        const auto radius = size * 0.5f - ringWidth * 0.5f - size * 0.015f;
        const auto p = bounds.getCentre().getPointOnCircumference(radius, KnobArt::angleFor(proportion));
        return {juce::roundToInt(p.x - 0.5f), juce::roundToInt(p.y - 0.5f)};
    }
};
} // namespace

TEST_P(SkinScreenshot, ShowsThePanelInItsThemeColours)
{
    ASSERT_NE(loaded.root, nullptr) << loaded.skin.getLastError();
    const auto picture = loaded.snapshot();
    ASSERT_TRUE(picture.isValid());
    EXPECT_TRUE(mirelund::test::saveScreenshot(picture, "skin-" + palette.themeName + "-" + juce::String(GetParam().width)));
    std::cout << GetParam().label() << ": decoded images " << loaded.skin.getDecodedImageBytes() << " bytes\n";

    // The margin between sections, and an empty spot low in each section.
    EXPECT_EQ(picture.getPixelAt(geometry.px(4), geometry.px(PanelDescription::baseHeight - 4)), palette.background);
    for (const auto& section : sections())
    {
        const auto spot = geometry.scaled({section.bounds.getX() + 8, section.bounds.getBottom() - 12, 1, 1});
        EXPECT_EQ(picture.getPixelAt(spot.getX(), spot.getY()), palette.section) << section.title;
    }
}

TEST_P(SkinScreenshot, TheValueRingFollowsItsParameter)
{
    ASSERT_NE(loaded.root, nullptr);
    auto* offset = loaded.manager.getParameter("Delay Offset L/M");
    ASSERT_NE(offset, nullptr);
    const auto nearRightStop = ringPoint("DelayOffsetLMKnob", 0.97f);

    offset->setNormalisedValue(0.0f, true);
    mirelund::test::drainMessageLoop();
    const auto atZero = loaded.snapshot().getPixelAt(nearRightStop.x, nearRightStop.y);
    offset->setNormalisedValue(1.0f, true);
    mirelund::test::drainMessageLoop();
    const auto atFull = loaded.snapshot().getPixelAt(nearRightStop.x, nearRightStop.y);

    EXPECT_TRUE(closeColour(atZero, palette.ringTrack)) << atZero.toDisplayString(false);
    EXPECT_TRUE(closeColour(atFull, palette.accent)) << atFull.toDisplayString(false);
}

TEST_P(SkinScreenshot, SyncedRatesAndUnlinkedTwinsShowTheirOwnArt)
{
    ASSERT_NE(loaded.root, nullptr);
    loaded.manager.getParameter("LFO Sync")->setNormalisedValue(1.0f, true);
    loaded.manager.getParameter("Feedback Link")->setNormalisedValue(0.0f, true);
    loaded.manager.getParameter("LFO Note Rate L/M")->setNormalisedValue(1.0f, true);
    loaded.manager.getParameter("Feedback R/S")->setNormalisedValue(0.0f, true);
    mirelund::test::drainMessageLoop();
    loaded.showTwinsAsTheEditorDoes();
    const auto picture = loaded.snapshot();
    EXPECT_TRUE(mirelund::test::saveScreenshot(
        picture, "skin-" + palette.themeName + "-" + juce::String(GetParam().width) + "-synced-unlinked"));

    // The note rate's stepped knob at its last step, in the synchronised panel.
    const auto noteRate = ringPoint("LFONoteRateLMSwitch", 0.97f);
    EXPECT_TRUE(closeColour(picture.getPixelAt(noteRate.x, noteRate.y), palette.accent));
    // The right/side feedback in full colour, its ring from the top centre to the left stop.
    const auto feedback = ringPoint("FeedbackRSKnob", 0.03f);
    EXPECT_TRUE(closeColour(picture.getPixelAt(feedback.x, feedback.y), palette.accent));
    const auto feedbackRight = ringPoint("FeedbackRSKnob", 0.97f);
    EXPECT_TRUE(closeColour(picture.getPixelAt(feedbackRight.x, feedbackRight.y), palette.ringTrack));
}

INSTANTIATE_TEST_SUITE_P(AllSkins, SkinScreenshot, ::testing::ValuesIn(allSkinCases()),
                         [](const auto& info) { return info.param.label().toStdString(); });
