// Pictures of the browser for people to look at: as the strip below the
// panel and as a front window, Light and Dark, with a tag filter switched on.
#include "BrowserTestSupport.h"

#include "browser/ContentBrowserParts.h"
#include "browser/filters/FilterTagComp.h"
#include "browser/results/ResultsListItem.h"
#include "support/Screenshots.h"

using namespace mirelund::test;

namespace
{
// Two user presets with different Feedback values are saved before each test, so the results mix
// user items with the factory package's. The destructor puts the shared theme back to Light, so a
// test that switched to Dark does not leave it in Dark.
struct ContentBrowserScreenshots : BrowserFixture
{
    ContentBrowserScreenshots()
    {
        saveUserPreset ("My Slow Sweep", "0.35");
        saveUserPreset ("My Jet", "0.8");
    }
    ~ContentBrowserScreenshots() override { theme->setTheme ("Light"); }

    /** Switches on the first tag of the factory design in the filter block. */
    juce::String switchOnATag()
    {
        // Takes the first tag of the first group. If findTag finds no component for it, nothing is
        // clicked and the tag is still returned, so the tag checks in checkFilteredAndSave then
        // run against unfiltered results.
        const auto tag = browser().getFactoryDesign().groups.getFirst().tags[0];
        if (auto* component = browser().getFiltersEditor().getFilterComp().findTag (tag))
            click (*component);
        return tag;
    }

    // Checks that the filter took effect and that the rows use the theme's colours, then saves the
    // editor's picture under the name given.
    void checkFilteredAndSave (const juce::String& tag, const juce::String& name, bool dark)
    {
        // The filter narrowed the results to items carrying the tag.
        ASSERT_FALSE (results().getItems().isEmpty());
        // The strict less-than proves the filter dropped at least one item from the union of all
        // sources.
        EXPECT_LT (results().getItems().size(), (int) browser().getSourcesManager().getAllItems().size());
        for (const auto& item : results().getItems())
            EXPECT_TRUE (item.tags.contains (tag)) << item.name;

        // The selected row shows the selection colour, the others the rows colour of the theme.
        results().select (results().getItems()[0], true, true);
        // Lets the selection's repaint happen before the snapshot is taken.
        drainMessageLoop();
        const auto image = editor().createComponentSnapshot (editor().getLocalBounds());
        auto* row = results().getRowComponent (0);
        ASSERT_NE (row, nullptr);
        const auto selected = areaOf (*row);
        // Samples one pixel on the selected row's vertical centre, 60 pixels in from its right
        // edge.
        EXPECT_EQ (image.getPixelAt (selected.getRight() - 60, selected.getCentreY()), results().getSelectionColour());
        // The rows colour must follow the theme that is switched on: Light when dark is false,
        // Dark when it is true.
        EXPECT_EQ (results().getRowsColour(), GlobalGuiTheme::getThemeColour (dark, GlobalGuiTheme::textEditorBackgroundColour));
        saveScreenshot (image, name);
    }

    // Shared theme object; the tests switch between Light and Dark through setTheme.
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
};
} // namespace

// The same tag stays switched on across the theme change, so both pictures show the same filtered
// results.
TEST_F (ContentBrowserScreenshots, StripLightAndDark)
{
    openStrip();
    const auto tag = switchOnATag();
    checkFilteredAndSave (tag, "browser_strip_light", false);
    // The message loop is drained after each theme change so the repaint reaches the components
    // before the next snapshot.
    theme->setTheme ("Dark");
    drainMessageLoop();
    checkFilteredAndSave (tag, "browser_strip_dark", true);
}

// The browse action opens the browser as a front window here, and the assert makes sure of that
// before any pictures are taken.
TEST_F (ContentBrowserScreenshots, FrontWindowLightAndDark)
{
    editor().performBrowserAction (BasePluginEditor::presetBrowse);
    drainMessageLoop();
    ASSERT_TRUE (browser().isOpenAsFrontWindow());
    const auto tag = switchOnATag();
    checkFilteredAndSave (tag, "browser_window_light", false);
    theme->setTheme ("Dark");
    drainMessageLoop();
    checkFilteredAndSave (tag, "browser_window_dark", true);
}

namespace
{
// Passing true changes one byte of the factory package, so the factory source refuses it.
struct RefusedFactoryBrowser : ::testing::Test, BrowserSetup
{
    RefusedFactoryBrowser() : BrowserSetup (true) {}
    ~RefusedFactoryBrowser() override { theme->setTheme ("Light"); }
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
};
} // namespace

TEST_F (RefusedFactoryBrowser, TheSourcesPaneSaysWhyTheFactoryPresetsAreMissing)
{
    saveUserPreset ("My Jet", "0.8");
    openStrip();
    auto& sources = browser().getSourcesManager();
    // The factory row comes first, then the user row.
    ASSERT_EQ (sources.getNumItems(), 2);
    const auto& factoryRow = *sources.getItem (0);
    EXPECT_EQ (factoryRow.getButtonText(), "Factory");
    ASSERT_TRUE (factoryRow.getRefusal().isNotEmpty());
    // The single user preset saved in this test is the only result, because the factory
    // contributes none.
    EXPECT_EQ (results().getItems().size(), 1) << "only the user's preset";

    for (const auto dark : { false, true })
    {
        theme->setTheme (dark ? "Dark" : "Light");
        drainMessageLoop();
        const auto image = editor().createComponentSnapshot (editor().getLocalBounds());
        // The factory row in the theme's error colour, the reason under it in
        // the quieter text colour, inside the left pane.
        const auto countNear = [&image] (juce::Rectangle<int> area, juce::Colour colour)
        {
            // Counts pixels whose red, green and blue differences add up to less than 16, with
            // alpha ignored. For example, pixel (100,100,100) against colour (105,98,110) sums to
            // 17 and is not counted.
            int count = 0;
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    if (const auto pixel = image.getPixelAt (x, y); std::abs (pixel.getRed() - colour.getRed())
                                                                         + std::abs (pixel.getGreen() - colour.getGreen())
                                                                         + std::abs (pixel.getBlue() - colour.getBlue())
                                                                     < 16)
                        ++count;
            return count;
        };
        // The refusal area is given in the sources manager's coordinates; this maps it into the
        // host's coordinates so it can be compared with the snapshot.
        const auto reason = host->getLocalArea (&sources, sources.getRefusalArea (0));
        ASSERT_FALSE (reason.isEmpty());
        EXPECT_TRUE (areaOf (browser().getContentPanel()).contains (reason));
        // More than 10 pixels near the error colour count as the factory row being drawn in that
        // colour.
        EXPECT_GT (countNear (areaOf (*sources.getItem (0)), GlobalGuiTheme::getThemeColour (dark, GlobalGuiTheme::errorColour)), 10);
        // More than 20 pixels near the secondary text colour count as the reason being drawn under
        // the row.
        EXPECT_GT (countNear (reason, GlobalGuiTheme::getThemeColour (dark, GlobalGuiTheme::secondaryTextColour)), 20);
        saveScreenshot (image, dark ? "browser_strip_refused_factory_dark" : "browser_strip_refused_factory_light");
    }
}

