#include "RenderTestSupport.h"

#include <gtest/gtest.h>

// --preset NAME over a user folder holding names that differ only in letter
// case and a hidden file: the exact name wins, a spelling of neither finds
// one of them, and a hidden file is no preset at all.
namespace mirelund::test
{
namespace
{
juce::String presetWithFeedback(const juce::String& feedback)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preset><Parameters><param name=\"Feedback L/M\" value=\""
           + feedback + "\"/></Parameters></Preset>\n";
}

juce::String feedbackIn(const juce::String& listing)
{
    for (auto& line : juce::StringArray::fromLines(listing))
        if (line.startsWith("Feedback L/M "))
            return line.substring(30).trim().upToFirstOccurrenceOf(" ", false, false);
    return "(missing)";
}

struct NameCase
{
    const char* asked;
    int exitCode;
    const char* feedback; // expected value when the render succeeds
};

class RenderPresetNames : public ::testing::TestWithParam<NameCase>
{
  protected:
    ScopedRenderSandbox sandbox;
};

TEST_P(RenderPresetNames, TheExactNameWinsAndHiddenFilesAreNotPresets)
{
    const auto folder = sandbox.getUserPresetFolder();
    ASSERT_TRUE(folder.getChildFile("Lead.mrprs2").replaceWithText(presetWithFeedback("0.25")));
    ASSERT_TRUE(folder.getChildFile("LEAD.mrprs2").replaceWithText(presetWithFeedback("0.75")));
    ASSERT_TRUE(folder.getChildFile(".Hidden.mrprs2").replaceWithText(presetWithFeedback("0.5")));

    const auto& c = GetParam();
    const auto run = runRenderer({"--preset", c.asked, "--list-params"});
    ASSERT_EQ(run.exitCode, c.exitCode) << run.output;
    if (c.exitCode == 0)
    {
        EXPECT_EQ(feedbackIn(run.output), c.feedback) << run.output;
    }

    const auto listing = runRenderer({"--list-presets"}).output;
    EXPECT_TRUE(listing.contains("User\tLead\t")) << listing;
    EXPECT_TRUE(listing.contains("User\tLEAD\t")) << listing;
    EXPECT_FALSE(listing.contains("Hidden")) << listing;
}

INSTANTIATE_TEST_SUITE_P(Names, RenderPresetNames,
                         ::testing::Values(NameCase{"Lead", 0, "0.25"}, NameCase{"LEAD", 0, "0.75"},
                                           NameCase{".Hidden", 4, ""}, NameCase{"Hidden", 4, ""}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });
} // namespace
} // namespace mirelund::test
