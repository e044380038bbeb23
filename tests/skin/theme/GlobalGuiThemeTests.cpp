/*
 * Checks GlobalGuiTheme, the single theme reached through juce::SharedResourcePointer: its Light
 * and Dark colour tables, transparent results for out-of-range indices, switching by name with the
 * notifications that follow, sharing between holders, self-removal of a listener during
 * notification, and icon colours. Each test runs from the empty name and restores it afterwards,
 * since every holder in the process sees the same instance. A listener counts callbacks so a
 * sequence of setTheme calls can be checked against a running total.
 */
#include "skin/theme/GlobalGuiTheme.h"

#include <gtest/gtest.h>

namespace
{
// Counts globalGuiThemeChanged calls so a sequence of setTheme calls can be checked against a
// running total.
struct CountingListener : GlobalGuiTheme::Listener
{
    void globalGuiThemeChanged() override { ++calls; }
    int calls = 0;
};

// Every test starts from the Light colours under the initial empty name.
class GlobalGuiThemeTest : public ::testing::Test
{
protected:
    void SetUp() override { theme->setTheme({}); }
    // TearDown also resets, so other test files holding the same instance start from a known name.
    void TearDown() override { theme->setTheme({}); }
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
};
} // namespace

TEST_F(GlobalGuiThemeTest, HoldsBothColourTablesExactly)
{
    struct Row
    {
        int index;
        juce::uint32 light, dark;
    };
    const Row rows[] = {
        { 0, 0xFF000000, 0xFFE0E0E0 },  { 1, 0xFF7D7D7D, 0xFF878787 },  { 2, 0xFFFF0000, 0xFFFF4444 },
        { 3, 0xFF838383, 0xFFB7B7B7 },  { 4, 0xFFF25E0D, 0xFFF25E0D },  { 5, 0xFF871D1D, 0xFFF06464 },
        { 6, 0xFF72833F, 0xFFA7B96E },  { 7, 0xFFE5E5E5, 0xFF484848 },  { 8, 0xFF514747, 0xFF998C8C },
        { 9, 0xFFC9C9C9, 0xFF5E5E5E },  { 10, 0xFF000000, 0xFF000000 }, { 11, 0xFFFFFFFF, 0xFFFFFFFF },
        { 12, 0xFFFFFFFF, 0xFF494949 }, { 13, 0xFF747474, 0xFF8A8A8A }, { 14, 0xFFA4A4A4, 0xFF777777 },
        { 15, 0xFF6E6E6E, 0xFF979797 }, { 16, 0xFF838383, 0xFFB7B7B7 }, { 17, 0xFF727272, 0xFF4D4D4D },
        { 18, 0xFFF25E0D, 0xFFF25E0D }, { 19, 0xFFFFFFFF, 0xFFDEDEDE }, { 20, 0xFFB4B4B4, 0xFF6F6F6F },
        { 21, 0xFFE2E2E2, 0xFF838383 }, { 22, 0xFF252525, 0xFFE9E9E9 }, { 23, 0xFFE5E5E5, 0xFF4C4C4C },
        { 24, 0xFF000000, 0xFFE0E0E0 }, { 25, 0xFFFFFFFF, 0xFFFFFFFF }, { 26, 0xFFFFFFFF, 0xFF6D6D6D },
        { 27, 0xFFF2AF0D, 0xFFB6730A }, { 28, 0xFFD3D3D3, 0xFF5E5E5E },
    };
    // A colour index added without a row here fails this assertion before any colour is compared.
    ASSERT_EQ(std::size(rows), (size_t) GlobalGuiTheme::numColours);

    for (const auto& row : rows)
        EXPECT_EQ(theme->getColour(row.index).getARGB(), row.light) << "Light " << row.index;
    theme->setTheme("Dark");
    for (const auto& row : rows)
        EXPECT_EQ(theme->getColour(row.index).getARGB(), row.dark) << "Dark " << row.index;
    // getThemeColour is static and picks a table by its flag, not by the current theme, which is
    // Dark at this point.
    for (const auto& row : rows)
    {
        EXPECT_EQ(GlobalGuiTheme::getThemeColour(false, row.index).getARGB(), row.light);
        EXPECT_EQ(GlobalGuiTheme::getThemeColour(true, row.index).getARGB(), row.dark);
    }
}

TEST_F(GlobalGuiThemeTest, OutOfRangeIndicesAreTransparent)
{
    // -1, one past the end and a far index all give transparent from both the instance and the
    // static lookup.
    for (int index : { -1, GlobalGuiTheme::numColours, 1000 })
    {
        EXPECT_TRUE(theme->getColour(index).isTransparent()) << index;
        EXPECT_TRUE(GlobalGuiTheme::getThemeColour(true, index).isTransparent()) << index;
    }
}

TEST_F(GlobalGuiThemeTest, SwitchesByNameIgnoringCaseAndNotifiesOnlyRealChanges)
{
    struct Step
    {
        const char* name;
        bool darkAfter;
        int notificationsAfter;
        const char* nameAfter;
    };
    // Starts Light under "" with no notification yet.
    // The same name in other letter case is no change at all, so the first
    // spelling stays.
    const Step steps[] = {
        { "dark", true, 1, "dark" },    { "Dark", true, 1, "dark" },   { "DARK", true, 1, "dark" },
        { "Blue", true, 1, "Blue" },    { "blue", true, 1, "Blue" },   { "Light", false, 2, "Light" },
        { ".", false, 3, "." },         { "", false, 4, "" },          { "Dark", true, 5, "Dark" },
        { "light", false, 6, "light" },
    };
    // Adding the same listener twice must still give one call per change, as the counts in the
    // steps show.
    CountingListener listener;
    theme->addListener(&listener);
    theme->addListener(&listener); // registered once
    // Each step sets a name, then checks darkness, the text colour, the running notification count
    // and the stored name.
    for (const auto& step : steps)
    {
        theme->setTheme(step.name);
        EXPECT_EQ(theme->isDark(), step.darkAfter) << step.name;
        EXPECT_EQ(theme->getColour(GlobalGuiTheme::textColour).getARGB(),
                  step.darkAfter ? 0xFFE0E0E0u : 0xFF000000u)
            << step.name;
        EXPECT_EQ(listener.calls, step.notificationsAfter) << step.name;
        EXPECT_EQ(theme->getThemeName(), juce::String(step.nameAfter)) << step.name;
    }
    // After removal, the final switch to Dark, a change away from light, leaves the count at 6.
    theme->removeListener(&listener);
    theme->setTheme("Dark");
    EXPECT_EQ(listener.calls, 6);
}

TEST_F(GlobalGuiThemeTest, OneInstanceIsSharedByEveryHolder)
{
    juce::SharedResourcePointer<GlobalGuiTheme> other;
    // Both holders reach one object, so a switch made through either is seen through the other.
    EXPECT_EQ(&*other, &*theme);
    other->setTheme("Dark");
    EXPECT_TRUE(theme->isDark());
}

// The first listener removes itself in its first callback; notification must still reach the
// second, so after two switches first has 1 call and second has 2.
TEST_F(GlobalGuiThemeTest, ListenerRemovingItselfDuringNotificationIsSafe)
{
    struct SelfRemoving : GlobalGuiTheme::Listener
    {
        explicit SelfRemoving(GlobalGuiTheme& t) : theme(t) {}
        void globalGuiThemeChanged() override
        {
            ++calls;
            theme.removeListener(this);
        }
        GlobalGuiTheme& theme;
        int calls = 0;
    };
    SelfRemoving first(*theme);
    CountingListener second;
    theme->addListener(&first);
    theme->addListener(&second);
    theme->setTheme("Dark");
    theme->setTheme("Light");
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 2);
    theme->removeListener(&second);
}

TEST_F(GlobalGuiThemeTest, IconsFollowTheTextColour)
{
    for (const char* name : { "Light", "Dark" })
    {
        theme->setTheme(name);
        for (auto icon : { GlobalGuiTheme::Icon::search, GlobalGuiTheme::Icon::close })
        {
            // Each icon must be a DrawablePath whose stroke colour equals the current text colour,
            // checked after each switch.
            auto* drawable = dynamic_cast<const juce::DrawablePath*>(theme->getIcon(icon));
            ASSERT_NE(drawable, nullptr);
            EXPECT_EQ(drawable->getStrokeFill().colour, theme->getColour(GlobalGuiTheme::textColour)) << name;
            EXPECT_FALSE(drawable->getPath().isEmpty());
        }
    }
}
