/*
 * Checks the small widgets of the sources pane in a headless editor. The icon button sizes itself
 * from a height and repaints its icon in its state's text colour. The search input shows its clear
 * button only while it holds text, and reports edits through onChange and onReturn. The activity
 * header reports expand, activity and title clicks and lays out from its height, and a pane
 * header's title follows switches of the shared global theme.
 */
#include "BrowserGuiSupport.h"
#include "browser/sources/BrowserIcons.h"
#include "browser/sources/ContentBrowserLAF.h"
#include "browser/sources/PaneBlockHeader.h"
#include "browser/sources/SearchInput.h"
#include "browser/sources/TextButtonWithIcon.h"

#include <cmath>

using namespace mirelund::test;

namespace
{
// fitWidth(20) sets the height to 20 and derives the width from it, measuring the text with the
// button's own font for that height.
TEST(SourcesWidgetTextButtonWithIcon, FitsTextIconAndMarginsForAHeight)
{
    ContentBrowserLAF lookAndFeel;
    TextButtonWithIcon button("Factory", BrowserIcons::create(BrowserIcons::Kind::package, juce::Colours::black));
    button.setLookAndFeel(&lookAndFeel);
    const auto text = (int) std::ceil(button.getFontForHeight(20).getStringWidthFloat("Factory"));
    button.fitWidth(20);
    // icon int(0.75 x 20) = 15, ceil(20 x 0.65) = 13, ceil(20 x 0.65 x 0.75) = 10, and 6.
    EXPECT_EQ(button.getWidth(), text + 15 + 13 + 10 + 6);
    EXPECT_EQ(button.getHeight(), 20);
    // A 15-pixel icon in a 20-pixel button sits at y 2, which is (20 - 15) / 2 rounded down; its x
    // includes the 6-pixel edge margin that the right-hand case below keeps too.
    EXPECT_EQ(button.getIconBounds(), juce::Rectangle<int>(2 + 6, 2, 15, 15));
    button.setIconOnRight(true);
    EXPECT_EQ(button.getIconBounds().getRight(), button.getWidth() - 6);
    button.setLookAndFeel(nullptr);
}

TEST(SourcesWidgetTextButtonWithIcon, TheIconFollowsTheTextColourOfItsState)
{
    TextButtonWithIcon button("User", BrowserIcons::create(BrowserIcons::Kind::person, juce::Colours::black));
    button.setColour(juce::TextButton::textColourOffId, juce::Colours::red);
    button.setColour(juce::TextButton::textColourOnId, juce::Colours::blue);
    button.setSize(80, 40);
    // Paints the whole button into an image and reads one icon pixel, so the check sees the colour
    // actually drawn for the current toggle state.
    const auto colourAtIconCentre = [&]
    {
        auto image = button.createComponentSnapshot(button.getLocalBounds());
        // The person's body fills the lower middle of the icon box.
        const auto area = button.getIconBounds();
        return image.getPixelAt(area.getCentreX(), area.getY() + area.getHeight() * 4 / 5);
    };
    EXPECT_EQ(colourAtIconCentre(), juce::Colours::red);
    button.setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(colourAtIconCentre(), juce::Colours::blue);
}

TEST(SourcesWidgetSearchInput, ClearButtonShowsWithTextAndEscapeEmptiesAndReturns)
{
    TestEditor window;
    SearchInput search("Find preset...");
    search.setBounds(10, 10, 300, 25);
    window.addAndMakeVisible(search);
    juce::StringArray calls;
    search.onChange = [&] { calls.add("change"); };
    search.onReturn = [&] { calls.add("return"); };

    // The clear button starts hidden while the input is empty. At a height of 25 it is int(25 x
    // 0.7) = 17 square, (25 - 17) / 2 = 4 from the top and 4 from the right edge.
    EXPECT_FALSE(search.getClearButton().isVisible());
    search.grabKeyboardFocus();
    window.press(juce::KeyPress('j', juce::ModifierKeys(), 'j'));
    EXPECT_EQ(search.getText(), "j");
    EXPECT_TRUE(search.getClearButton().isVisible());
    EXPECT_EQ(calls, juce::StringArray("change"));
    // The button sits at the right, 0.7 of the height, centred vertically.
    EXPECT_EQ(search.getClearButton().getBounds(), juce::Rectangle<int>(300 - (17 + 4), 4, 17, 17));

    calls.clear();
    // Escape empties the text, hides the clear button and fires change and then return, in that
    // order.
    window.press(juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_TRUE(search.getText().isEmpty());
    EXPECT_FALSE(search.getClearButton().isVisible());
    EXPECT_EQ(calls, juce::StringArray({ "change", "return" }));

    // The calls list is cleared after setText, so the change that setText sends is not counted
    // against the clear button.
    search.setText("jet", true);
    calls.clear();
    // Pressed programmatically: the headless peer cannot show the text field's I-beam cursor.
    search.getClearButton().triggerClick();
    // JUCE delivers triggerClick asynchronously, so the message loop must run before the text
    // clears and the callbacks fire.
    drainMessageLoop();
    EXPECT_TRUE(search.getText().isEmpty());
    EXPECT_EQ(calls, juce::StringArray({ "change", "return" }));
    window.removeChildComponent(&search);
}

TEST(SourcesWidgetHeaders, TheExpandToggleAndTheActivityButtonReport)
{
    TestEditor window;
    ActivityHeader header("Filter");
    header.setBounds(10, 10, 200, 22);
    window.addAndMakeVisible(header);
    juce::Array<bool> expandCalls;
    int activityCalls = 0, titleClicks = 0;
    header.onExpandChanged = [&](bool expanded) { expandCalls.add(expanded); };
    header.onActivityChanged = [&](ActivityHeader&) { ++activityCalls; };
    header.onTitleClicked = [&] { ++titleClicks; };

    EXPECT_TRUE(header.isActive());
    EXPECT_TRUE(header.getTitleLabel().isClickable());
    window.clickOn(header.getTitleLabel());
    EXPECT_EQ(titleClicks, 1);

    // The header starts expanded, so the first click on the expand button reports false.
    window.clickOn(header.getExpandButton());
    EXPECT_EQ(expandCalls, juce::Array<bool>({ false }));
    EXPECT_FALSE(header.isExpanded());

    // Deactivating also makes the title unclickable, which the second title click below confirms.
    window.clickOn(header.getActivityButton());
    EXPECT_FALSE(header.isActive());
    EXPECT_FALSE(header.getTitleLabel().isClickable());
    EXPECT_EQ(activityCalls, 1);
    window.clickOn(header.getTitleLabel());
    EXPECT_EQ(titleClicks, 1); // an inactive block's title does nothing

    // Layout: the activity button is square at the right, the title takes the rest.
    EXPECT_EQ(header.getActivityButton().getBounds(), juce::Rectangle<int>(178, 0, 22, 22));
    // With a 22-pixel height, the square activity button starts at 200 - 22 = 178, and the title
    // ends there.
    EXPECT_EQ(header.getTitleLabel().getRight(), 178);
    EXPECT_EQ(header.getExpandButton().getBounds(), juce::Rectangle<int>(-5, 0, 22, 22));
    window.removeChildComponent(&header);
}

TEST(SourcesWidgetHeaders, TitlesFollowAThemeSwitch)
{
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    // The header is built before any switch, so its title colour must follow each theme change and
    // not only the theme it was built under.
    PaneBlockHeader header("Sources");
    for (const auto* name : { "Dark", "Light" })
    {
        theme->setTheme(name);
        EXPECT_EQ(header.getTitleLabel().findColour(juce::Label::textColourId),
                  theme->getColour(GlobalGuiTheme::textColour)) << name;
    }
}
} // namespace
