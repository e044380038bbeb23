/*
 * Tests SourcesManager, the list of preset sources in the browser's left pane. Areas covered:
 * adding sources, restoring and saving which sources are active and pinned, batching of
 * notifications, clicks on tick boxes and names, the row menu, light and dark colours, and how a
 * refused package shows its reason. SourcesFixture counts calls to the manager's four callbacks,
 * and findAll lists every item the active sources offer. Tests that need the mouse or screenshots
 * place the manager in a TestEditor window, then remove it and clear any look and feel they set.
 */
#include "BrowserGuiSupport.h"
#include "BrowserTestSupport.h"
#include "browser/filters/FilterDesignEdits.h"
#include "browser/filters/FiltersEditor.h"
#include "browser/sources/ContentBrowserLAF.h"
#include "browser/sources/PaneBlockHeader.h"
#include "browser/sources/SourcesManager.h"
#include "windows/dialogs/DialogWidgets.h"
#include "support/Screenshots.h"

#include <vector>

using namespace mirelund::test;

namespace
{
struct SourcesFixture : BrowserSourcesFixture
{
    SourcesFixture()
    {
        manager.onSourcesAdded = [this] { ++added; };
        manager.onContentChanged = [this] { ++contentChanges; };
        manager.onSourceActivated = [this] { ++activated; };
        manager.onSourceDeactivated = [this] { ++deactivated; };
        manager.setWidth(200);
    }
    // An empty filter, so the result depends only on which sources are active.
    juce::StringArray findAll() { return namesOf(manager.findItems({}, {}, false, false)); }

    // The manager works over the base fixture's source set; the counters below start at zero for
    // every test.
    SourcesManager manager{ sourceSet };
    int added = 0, contentChanges = 0, activated = 0, deactivated = 0;
};

TEST_F(SourcesFixture, SourcesAreAddedOnceInOrderWithTheirIcons)
{
    // The null entry is skipped. The second call only repeats known sources, adds no row and does
    // not call onSourcesAdded again, which leaves added at 1.
    manager.addSources({ factory.get(), nullptr, user.get() });
    manager.addSources({ user.get(), factory.get() });
    EXPECT_EQ(added, 1);
    ASSERT_EQ(manager.getNumItems(), 2);
    EXPECT_EQ(manager.getItem(0)->getButtonText(), "Factory");
    EXPECT_EQ(manager.getItem(1)->getButtonText(), "User");
    EXPECT_EQ(manager.getWritableSource(), user.get());
    // Rows are stacked exactly rowHeight apart, and the manager's height covers two rows with
    // nothing extra.
    EXPECT_EQ(manager.getItem(1)->getY(), SourcesManager::rowHeight);
    EXPECT_EQ(manager.getHeight(), 2 * SourcesManager::rowHeight);
    // The tick box leads each row; the name follows it.
    EXPECT_EQ(manager.getItem(0)->getCheckBox().getBounds(), juce::Rectangle<int>(5, 0, 20, 20));
    EXPECT_EQ(manager.getItem(0)->getX(), manager.getItem(0)->getCheckBox().getRight());
    EXPECT_EQ(manager.getItem(1)->getCheckBox().getY(), SourcesManager::rowHeight);
}

struct ActiveCase
{
    const char* what;
    juce::var activeSources; // void: the property is absent
    juce::StringArray expected;
};

void PrintTo(const ActiveCase& c, std::ostream* os)
{
    *os << c.what;
}

class SourcesActiveState : public SourcesFixture, public ::testing::WithParamInterface<ActiveCase>
{
};

TEST_P(SourcesActiveState, TheStateSwitchesSourcesOnAndOff)
{
    manager.addSources({ factory.get(), user.get() });
    juce::ValueTree state("SourcesManager");
    // A void value leaves the property out, so the "absent" case really has no property.
    if (!GetParam().activeSources.isVoid())
        state.setProperty("activeSources", GetParam().activeSources, nullptr);
    manager.setState(state);
    EXPECT_EQ(findAll(), GetParam().expected);
    EXPECT_EQ(manager.getItem(1)->getToggleState(), user->isActive());
    EXPECT_EQ(activated + deactivated, 0); // restoring calls nothing
}

// "activeSources" holds ";"-separated source names compared exactly. So "factory;User" switches on
// only User, and a missing property switches off every source.
INSTANTIATE_TEST_SUITE_P(
    States, SourcesActiveState,
    ::testing::Values(ActiveCase { "factory only", "Factory", { "F:Glue", "F:Jet", "F:Pipes", "F:Zap" } },
                      ActiveCase { "both", "Factory;User",
                                   { "F:Glue", "F:Jet", "F:Pipes", "F:Zap", "U:Bare", "U:My Jet", "U:My Pad" } },
                      ActiveCase { "names compare exactly", "factory;User", { "U:Bare", "U:My Jet", "U:My Pad" } },
                      ActiveCase { "absent: all off", juce::var(), {} }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SourcesFixture, ActiveSourcesAndPinsSurviveAStateRoundTrip)
{
    manager.addSources({ factory.get(), user.get() });
    factory->setActive(false);
    user->setPinned("My Jet", true);
    factory->setPinned("Zap", true);
    const auto saved = manager.getState();
    // Only User is listed, since Factory was switched off before saving.
    EXPECT_EQ(saved.getProperty("activeSources").toString(), "User");

    // Every saved setting is undone before restoring, so each value checked below has to come from
    // the saved state.
    factory->setActive(true);
    user->setPinned("My Jet", false);
    factory->setPinned("Zap", false);
    manager.setState(saved);
    EXPECT_FALSE(factory->isActive());
    EXPECT_TRUE(user->isActive());
    // Pinned items are listed only for active sources. Factory's pin on Zap survives the round
    // trip and shows again once Factory is switched on.
    EXPECT_EQ(namesOf(manager.findItems({}, {}, false, true)), juce::StringArray({ "U:My Jet" }));
    factory->setActive(true);
    EXPECT_EQ(namesOf(manager.findItems({}, {}, false, true)), juce::StringArray({ "F:Zap", "U:My Jet" }));
}

TEST_F(SourcesFixture, ChangesOfBothSourcesInOneCycleCauseOneNotification)
{
    manager.addSources({ factory.get(), user.get() });
    // Lets the notifications from adding run first; the counter is then reset, so only the two
    // refreshes below are counted.
    drainMessageLoop();
    contentChanges = 0;
    factory->refresh(false);
    user->refresh(false);
    drainMessageLoop();
    // The two refreshes run in one message-loop cycle and produce a single onContentChanged call.
    EXPECT_EQ(contentChanges, 1);
}

TEST_F(SourcesFixture, ClickingASourceSwitchesItAndItsMenuOnlyReloads)
{
    TestEditor window;
    manager.addSources({ factory.get(), user.get() });
    manager.setTopLeftPosition(20, 20);
    window.addAndMakeVisible(manager);

    // The tick box switches its own source only.
    window.clickOn(manager.getItem(1)->getCheckBox());
    EXPECT_FALSE(user->isActive());
    EXPECT_TRUE(factory->isActive());
    EXPECT_FALSE(manager.getItem(1)->getToggleState());
    EXPECT_FALSE(manager.getItem(1)->getCheckBox().getToggleState());
    EXPECT_EQ(deactivated, 1);
    // With User switched off, only the factory presets are listed.
    EXPECT_EQ(findAll(), juce::StringArray({ "F:Glue", "F:Jet", "F:Pipes", "F:Zap" }));
    window.clickOn(manager.getItem(1)->getCheckBox());
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(manager.getItem(1)->getCheckBox().getToggleState());

    // Each row's right-click menu offers only Reload. The first menu is dismissed; the second
    // stays open for the Reload choice below.
    for (int i = 0; i < 2; ++i)
    {
        rightClickOn(window, *manager.getItem(i));
        drainMessageLoop();
        ASSERT_NE(manager.getItemMenu(), nullptr);
        EXPECT_TRUE(manager.getItemMenu()->isShowing());
        EXPECT_EQ(menuRows(*manager.getItemMenu()), juce::StringArray("Reload"));
        if (i == 0)
        {
            manager.getItemMenu()->dismiss();
            drainMessageLoop();
        }
    }
    // Reload rescans: a preset written behind the browser's back appears.
    userFolder.getChildFile("Late.mrprs2").replaceWithText(presetText("tags=\"Chorus\"", {}));
    chooseMenuRow(window, *manager.getItemMenu(), "Reload");
    drainMessageLoop();
    EXPECT_TRUE(findAll().contains("U:Late"));
    // Reloading announced at least one content change.
    EXPECT_GE(contentChanges, 1);
    window.removeChildComponent(&manager);
}

// Clicking names in turn, starting with both sources listed: which sources list their presets after each click.
struct NameClickCase
{
    const char* what;
    // Row 0 is Factory and row 1 is User, in the order the sources were added.
    std::vector<int> clickedRows;
    bool factoryListed, userListed;
    int activations, deactivations;
};

void PrintTo(const NameClickCase& c, std::ostream* os)
{
    *os << c.what;
}

class SourceNameClicks : public SourcesFixture, public ::testing::WithParamInterface<NameClickCase>
{
};

TEST_P(SourceNameClicks, ANameListsThatSourceAloneAndAgainListsEverySource)
{
    TestEditor window;
    manager.addSources({ factory.get(), user.get() });
    manager.setTopLeftPosition(20, 20);
    window.addAndMakeVisible(manager);

    for (const auto row : GetParam().clickedRows)
        window.clickOn(*manager.getItem(row));
    EXPECT_EQ(factory->isActive(), GetParam().factoryListed);
    EXPECT_EQ(user->isActive(), GetParam().userListed);
    juce::StringArray expected;
    if (GetParam().factoryListed)
        expected.addArray({ "F:Glue", "F:Jet", "F:Pipes", "F:Zap" });
    if (GetParam().userListed)
        expected.addArray({ "U:Bare", "U:My Jet", "U:My Pad" });
    EXPECT_EQ(findAll(), expected);
    for (int row = 0; row < 2; ++row)
    {
        const auto listed = manager.getSources()[row]->isActive();
        EXPECT_EQ(manager.getItem(row)->getToggleState(), listed);
        EXPECT_EQ(manager.getItem(row)->getCheckBox().getToggleState(), listed);
    }
    EXPECT_EQ(activated, GetParam().activations);
    EXPECT_EQ(deactivated, GetParam().deactivations);
    window.removeChildComponent(&manager);
}

// Clicking User while both are listed switches Factory off (one deactivation). Clicking the only
// listed source again switches the other back on. Clicking 1 then 0 moves to Factory alone, so
// User is switched off on the second click: one activation and two deactivations.
INSTANTIATE_TEST_SUITE_P(
    Clicks, SourceNameClicks,
    ::testing::Values(NameClickCase { "User shows the user presets alone", { 1 }, false, true, 0, 1 },
                      NameClickCase { "Factory shows the factory presets alone", { 0 }, true, false, 0, 1 },
                      NameClickCase { "the only listed source again lists both", { 1, 1 }, true, true, 1, 1 },
                      NameClickCase { "another name moves to that source", { 1, 0 }, true, false, 1, 2 }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SourcesFixture, ANameShowsItsSourceEvenWhenEverySourceWasOff)
{
    TestEditor window;
    manager.addSources({ factory.get(), user.get() });
    manager.setState(juce::ValueTree("SourcesManager")); // no "activeSources": all off
    manager.setTopLeftPosition(20, 20);
    window.addAndMakeVisible(manager);
    // Nothing was on, so showing User alone activates one source and deactivates none.
    window.clickOn(*manager.getItem(1));
    EXPECT_EQ(findAll(), juce::StringArray({ "U:Bare", "U:My Jet", "U:My Pad" }));
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(deactivated, 0);
    window.removeChildComponent(&manager);
}

TEST_F(SourcesFixture, ScreenshotsOfTheLeftPaneInLightAndDark)
{
    // The left pane as the browser stacks it: Sources header, sources, a line, Filter header, filters.
    manager.addSources({ factory.get(), user.get() });
    user->setActive(false);
    // Re-applies the manager's own state, so the rows match the user source switched off directly
    // on the line above.
    manager.setState(manager.getState());
    FiltersEditor filters(userFilterFile);
    filters.setFactoryDesign(factoryDesign());
    // The filter block shows every tag the sources use, as the browser does.
    filters.setDesign(FilterDesignEdits::withTagsInUse(filters.getDesign(), manager.getAllTags()), false);
    filters.setWidth(200);
    PaneBlockHeader sourcesHeader("Sources");
    ActivityHeader filterHeader("Filter");
    HorizontalLine line;

    juce::Component pane;
    int y = 0;
    // Header height 22, the line its ideal height, the other parts their own heights, with 5
    // pixels after each. The pane's height therefore ends with one spare gap.
    for (auto* part : std::initializer_list<juce::Component*> { &sourcesHeader, &manager, &line, &filterHeader, &filters })
    {
        const auto height = part == &sourcesHeader || part == &filterHeader ? 22
                            : part == &line                                   ? line.getIdealHeight()
                                                                              : part->getHeight();
        part->setBounds(0, y, 200, height);
        pane.addAndMakeVisible(part);
        y += height + 5;
    }
    pane.setSize(200, y);
    ContentBrowserLAF lookAndFeel; // as in the browser window
    pane.setLookAndFeel(&lookAndFeel);
    TestEditor window;
    window.addAndMakeVisible(pane);
    // Switches one tag on and reapplies the state, so the screenshots include a selected filter
    // tag.
    filters.getFilterComp().tagStateChanged("Flanger", 1);
    filters.reapplyState();

    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    for (const auto* name : { "Light", "Dark" })
    {
        theme->setTheme(name);
        drainMessageLoop();
        const auto shot = paneSnapshot(pane, 10);
        saveScreenshot(shot, juce::String("browser_sources_") + name);
        EXPECT_TRUE(manager.getItem(0)->getToggleState());
        EXPECT_FALSE(manager.getItem(1)->getToggleState());
        // The active source's text is the button-text colour, the inactive one the quieter icon grey.
        EXPECT_EQ(manager.getItem(0)->findColour(juce::TextButton::textColourOffId),
                  theme->getColour(GlobalGuiTheme::buttonTextColour));
        EXPECT_EQ(manager.getItem(1)->findColour(juce::TextButton::textColourOffId),
                  theme->getColour(GlobalGuiTheme::iconColour));
    }
    // The theme object is shared, so it is set back to Light for later tests.
    theme->setTheme("Light");
    window.removeChildComponent(&pane);
    // The pane outlives lookAndFeel, which is declared after it and destroyed first. Clearing the
    // pointer keeps the pane from holding a destroyed LookAndFeel.
    pane.setLookAndFeel(nullptr);
}

// A factory package the program refuses, and why.
struct RefusedCase
{
    const char* what;
    std::function<juce::MemoryBlock(const juce::MemoryBlock& validPackage)> make;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.what;
}

class RefusedSources : public SourcesFixture, public ::testing::WithParamInterface<RefusedCase>
{
};

/** True when some opaque pixel of the area is within a small distance of the colour. */
bool areaShows(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt(x, y);
            // Only fully opaque pixels count. A pixel matches when the summed channel differences
            // are under 16: (200,30,30) against (205,28,30) gives 5+2+0 = 7 and matches.
            if (pixel.getAlpha() == 255
                && std::abs(pixel.getRed() - colour.getRed()) + std::abs(pixel.getGreen() - colour.getGreen())
                           + std::abs(pixel.getBlue() - colour.getBlue())
                       < 16)
                return true;
        }
    return false;
}

TEST_P(RefusedSources, ARefusedPackageSaysWhyUnderItsRow)
{
    juce::MemoryBlock valid;
    // Each case derives its refused bytes from a valid package, or ignores it.
    ASSERT_TRUE(packageFile.loadFileAsData(valid));
    const auto refusedFile = temp.folder.getChildFile("Refused.t7rpkg");
    const auto bytes = GetParam().make(valid);
    ASSERT_TRUE(refusedFile.replaceWithData(bytes.getData(), bytes.getSize()));
    // The package is checked with testKeys().publicKey. The case must make it invalid and give a
    // non-empty reason; otherwise the row checks below would mean nothing.
    PresetsPackageContent<Preset> refused(host, "Factory", 0, refusedFile, ".mrprs2", settingsFolder,
                                          testKeys().publicKey, testKind());
    ASSERT_FALSE(refused.getPackage().isValid());
    const auto problem = refused.getPackage().getProblem();
    ASSERT_TRUE(problem.isNotEmpty());

    // A refused source still gets a row and is listed first.
    manager.addSources({ &refused, user.get() });
    ASSERT_EQ(manager.getNumItems(), 2);
    auto& row = *manager.getItem(0);
    EXPECT_EQ(row.getRefusal(), problem);
    EXPECT_TRUE(row.getTooltip().contains(problem));
    EXPECT_TRUE(manager.getItem(1)->getRefusal().isEmpty());
    // The reason takes lines of its own under the row: the next source moves down below them.
    const auto reason = manager.getRefusalArea(0);
    EXPECT_EQ(reason.getY(), SourcesManager::rowHeight);
    EXPECT_GE(reason.getHeight(), 12);
    EXPECT_LE(reason.getRight(), manager.getWidth());
    EXPECT_EQ(manager.getItem(1)->getY(), reason.getBottom());
    EXPECT_EQ(manager.getHeight(), reason.getBottom() + SourcesManager::rowHeight);
    EXPECT_TRUE(manager.getRefusalArea(1).isEmpty());

    ContentBrowserLAF lookAndFeel;
    manager.setLookAndFeel(&lookAndFeel);
    TestEditor window;
    window.addAndMakeVisible(manager);
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    for (const auto* name : { "Light", "Dark" })
    {
        theme->setTheme(name);
        drainMessageLoop();
        // Over the pane's background, as the browser shows it.
        const auto shot = paneSnapshot(manager, 0);
        const auto error = theme->getColour(GlobalGuiTheme::errorColour);
        // The refused row (warning sign and name) in the error colour, the reason in the quieter text colour.
        EXPECT_TRUE(areaShows(shot, manager.getItem(0)->getBounds(), error)) << name;
        // The error colour must be limited to the refused row; the healthy row shows none of it.
        EXPECT_FALSE(areaShows(shot, manager.getItem(1)->getBounds(), error)) << name;
        EXPECT_TRUE(areaShows(shot, reason, theme->getColour(GlobalGuiTheme::secondaryTextColour))) << name;
        // The file name joins the theme and the case description, with spaces replaced by
        // underscores.
        saveScreenshot(paneSnapshot(manager, 10), juce::String("browser_sources_refused_") + name + "_"
                                                      + juce::String(GetParam().what).replaceCharacter(' ', '_'));
    }
    theme->setTheme("Light");
    window.removeChildComponent(&manager);
    // The fixture's manager outlives this local look and feel, so the pointer is cleared before
    // lookAndFeel is destroyed.
    manager.setLookAndFeel(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Packages, RefusedSources,
    ::testing::Values(
        RefusedCase { "tampered",
                      [](const juce::MemoryBlock& valid)
                      {
                          auto bytes = valid;
                          // A byte inside the stored "content" entry, after its local header.
                          bytes[200] = (char) (bytes[200] ^ 0x20);
                          return bytes;
                      } },
        RefusedCase { "signed by another key",
                      [](const juce::MemoryBlock&)
                      {
                          // A well-formed package signed with otherTestKeys' private key, while
                          // the source checks it against testKeys' public key.
                          return PackageBuilder::signAndWrap(makeArchive({ { "__desc__", descriptionFor(testKind()) } }),
                                                             "Mirelund", "presets", otherTestKeys().privateKey);
                      } },
        RefusedCase { "a skin package",
                      [](const juce::MemoryBlock&)
                      {
                          // A package built for a skin, refused because the source expects
                          // presets.
                          const auto skin = ContentPackage::Kind::skin("Mirelund");
                          return makePackage(makeArchive({ { "__desc__", descriptionFor(skin) } }), skin);
                      } },
        RefusedCase { "not a package", [](const juce::MemoryBlock&) { return juce::MemoryBlock("not a zip", 9); } }),
    [](const auto& info) { return "case" + std::to_string(info.index); });
} // namespace
