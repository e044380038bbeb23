#include "skin/theme/ColourContrast.h"
#include "skin/theme/GlobalGuiTheme.h"

#include <gtest/gtest.h>

TEST(ColourContrast, RatiosFollowTheWcagFormula)
{
    struct Case
    {
        juce::uint32 a, b;
        double ratio;
    };
    const Case cases[] = {
        { 0xFF000000, 0xFFFFFFFF, 21.0 },
        { 0xFFFFFFFF, 0xFF000000, 21.0 },
        { 0xFF777777, 0xFF777777, 1.0 },
        { 0xFF767676, 0xFFFFFFFF, 4.54 }, // the familiar just-passing grey
        { 0xFF0000FF, 0xFFFFFFFF, 8.59 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ColourContrast::ratio(juce::Colour(c.a), juce::Colour(c.b)), c.ratio, 0.01)
            << std::hex << c.a << " on " << c.b;
}

TEST(ColourContrast, ReadableTextKeepsTheWantedColourWhenItSuffices)
{
    const juce::Colour orange(0xFFF25E0D), charcoal(0xFF484848);
    // Readable: kept.
    EXPECT_EQ(ColourContrast::readableOn(juce::Colours::black, orange, juce::Colours::white), juce::Colours::black);
    // Red on orange: the alternative if it reads, else black or white.
    EXPECT_EQ(ColourContrast::readableOn(juce::Colour(0xFFF06464), orange, juce::Colour(0xFFBBBBBB)),
              juce::Colours::black);
    EXPECT_EQ(ColourContrast::readableOn(juce::Colour(0xFFF06464), charcoal, juce::Colour(0xFFBBBBBB)),
              juce::Colour(0xFFBBBBBB));
}

// Text colour / background pairs the look and feel draws, with the ratio each
// theme reaches. Pairs under 4.5:1 come from the theme table itself; they are
// listed with what they reach so a change to either side shows up here.
TEST(ColourContrast, ThemeTextPairsReachTheirRatios)
{
    struct Pair
    {
        const char* what;
        int text, background;
        double light, dark;
    };
    const Pair pairs[] = {
        { "label and menu text on the panel and menu", 0, 9, 12.68, 4.91 },
        { "text editor text on its field", 0, 12, 21.0, 6.82 },
        { "text button text on the button", 5, 7, 7.50, 2.92 },
        { "button text on the highlight (replaced when drawn)", 5, 4, 2.87, 1.05 },
        { "theme text on the button", 0, 7, 16.67, 6.93 },
        { "secondary text on the panel", 8, 9, 5.41, 2.00 },
        { "strong text 22 on 23", 22, 23, 12.17, 7.07 },
    };
    for (const auto& p : pairs)
    {
        for (bool dark : { false, true })
        {
            const double ratio = ColourContrast::ratio(GlobalGuiTheme::getThemeColour(dark, p.text),
                                                       GlobalGuiTheme::getThemeColour(dark, p.background));
            EXPECT_NEAR(ratio, dark ? p.dark : p.light, 0.01) << p.what << (dark ? " (Dark)" : " (Light)");
        }
    }
    // Label, menu and field text carry the words the user reads: both themes
    // keep them at body-text contrast.
    for (const auto& p : { pairs[0], pairs[1], pairs[4] })
        for (bool dark : { false, true })
            EXPECT_GE(ColourContrast::ratio(GlobalGuiTheme::getThemeColour(dark, p.text),
                                            GlobalGuiTheme::getThemeColour(dark, p.background)),
                      ColourContrast::bodyTextRatio)
                << p.what << (dark ? " (Dark)" : " (Light)");
    // Fixed pairs: black on the selection/highlight orange, the tooltip and the title bar.
    EXPECT_GE(ColourContrast::ratio(juce::Colours::black, juce::Colour(0xFFF25E0D)), 6.3);
    EXPECT_GE(ColourContrast::ratio(juce::Colours::black, juce::Colour(0xFFF4F4F1)), 19.0);
    EXPECT_GE(ColourContrast::ratio(juce::Colours::black, juce::Colour(0xFFCBCBCB)), 12.9);
}
