// The browser over the artwork skins this build draws, at the smallest and a
// large skin width, Light and Dark: the strip with the sources pane and the
// Tags menu of the item information, and the browser moved into a window
// from the name display's menu with the results menu open. The pictures are
// left for people to look at.
#include "BrowserTestSupport.h"

#include "browser/sources/SourcesManager.h"
#include "skin/PackageSkin.h"
#include "skin/controls/PresetNameDisplay.h"
#include "support/Screenshots.h"

using namespace mirelund::test;

namespace
{
// Each test gets its own folders holding copies of the skin packages and the factory package. It
// also gets an editor instance opened in a window under a headless host, and two user presets
// saved with Feedback L/M at 0.5.
struct BrowserOnRealSkins : ::testing::Test
{
    BrowserOnRealSkins()
    {
        // The packages are copied before the editor instance is created, so they are already on
        // disk when it starts.
        juce::File(MIRELUND_SKIN_PACKAGES_DIR).copyDirectoryTo(skins.getFolder());
        // The factory package is placed under the same commonApplicationData root that is passed
        // to the instance below.
        auto factory = folders.roots().commonApplicationData.getChildFile("T7R Group/Mirelund/Presets");
        factory.createDirectory();
        juce::File(MIRELUND_FACTORY_PACKAGE).copyFileTo(factory.getChildFile("Presets.t7rpkg"));
        instance = std::make_unique<EditorInstance>(folders.roots());
        window = std::make_unique<OpenEditor>(*instance);
        host = std::make_unique<HeadlessHost>(*window->wrapper);
        drainMessageLoop();
        for (const auto* name : {"My Slow Sweep", "My Jet"})
        {
            instance->set("Feedback L/M", "0.5");
            EXPECT_TRUE(instance->plugin().getUserContentSource()->saveCurrentAs(name));
        }
        drainMessageLoop();
    }
    // Teardown runs in reverse of construction. The host wraps the window's wrapper and the window
    // refers to the instance, so each is destroyed before what it uses.
    ~BrowserOnRealSkins() override
    {
        host.reset();
        window.reset();
        instance.reset();
        // The global theme is shared through a SharedResourcePointer. A run that ends on a Dark
        // skin is therefore set back to Light for whatever uses the shared object next.
        theme->setTheme("Light");
    }

    // A dynamic_cast to a reference throws std::bad_cast if the editor has any other type, failing
    // the test instead of yielding null.
    LumenrailEffectEditor& editor() const { return dynamic_cast<LumenrailEffectEditor&>(instance->editor()); }
    ContentBrowser& browser() const { return *editor().getBrowser(0); }
    juce::Image snapshot() const { return editor().createComponentSnapshot(editor().getLocalBounds()); }
    // Requests the skin and runs the message loop for up to 30 seconds until the skin is current
    // and no load is running. It returns false on timeout, and every caller asserts on that.
    bool install(const SkinId& id)
    {
        editor().requestSkin(id, false, false, false);
        return runMessageLoopUntil([&] { return editor().getCurrentSkinId() == id && !editor().isLoadingSkin(); },
                                   30000);
    }

    TestFolders folders;
    // Declared after folders because it is built from them, and members are initialised in
    // declaration order.
    SkinFolder skins{folders};
    std::unique_ptr<EditorInstance> instance;
    std::unique_ptr<OpenEditor> window;
    std::unique_ptr<HeadlessHost> host;
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
};
} // namespace

TEST_F(BrowserOnRealSkins, StripAndWindowInBothThemesAtTwoWidths)
{
    // Four runs in all: the root folder "." is the Light theme and "Dark" the dark one, each at
    // widths 944 and 1475.
    for (const auto& themeFolder : {juce::String("."), juce::String("Dark")})
        for (const auto* size : {"944", "1475"})
        {
            // For example, "." and "944" give "Light-944", which tags failure messages and
            // screenshot file names.
            const auto name = (themeFolder == "." ? juce::String("Light") : themeFolder) + "-" + size;
            ASSERT_TRUE(install({themeFolder, size})) << name;
            // The browser follows the skin's theme.
            EXPECT_EQ(theme->getColour(GlobalGuiTheme::textColour),
                      GlobalGuiTheme::getThemeColour(themeFolder == "Dark", GlobalGuiTheme::textColour))
                << name;
            // Fixes the screen area the editor sizes against, so layouts and screenshots do not
            // depend on the test machine's display.
            editor().getScreenArea = [] { return juce::Rectangle<int>(0, 0, 2560, 1600); };
            // Read before the strip opens, so that the window step can check that the editor's
            // height returns to it.
            const auto panel = editor().getPanelHeight();

            // The strip, a user preset selected and the Tags title's menu open.
            editor().presetNameDisplayAction(*editor().getPresetNameDisplay(), BasePluginEditor::presetBrowse);
            drainMessageLoop();
            ASSERT_TRUE(browser().isVisible()) << name;
            // Opened from the name display, the browser is the strip inside the editor, not a
            // front window.
            ASSERT_FALSE(browser().isOpenAsFrontWindow()) << name;
            auto& results = browser().getResultsList();
            results.select(*instance->plugin().getUserContentSource()->findItem("My Jet"), true, true);
            drainMessageLoop();
            auto& sources = browser().getSourcesManager();
            // Two source items are expected, and the second one's check box must be on screen for
            // the screenshot to show it.
            ASSERT_EQ(sources.getNumItems(), 2) << name;
            EXPECT_TRUE(sources.getItem(1)->getCheckBox().isShowing()) << name;
            auto& info = browser().getItemInfo();
            info.showTagsMenu();
            drainMessageLoop();
            ASSERT_NE(info.getTagsMenu(), nullptr);
            EXPECT_TRUE(info.getTagsMenu()->isShowing()) << name;
            saveScreenshot(snapshot(), "browser-strip-tags-menu-" + name);
            // Closes the Tags menu so that it is not left over the window screenshot that follows.
            info.getTagsMenu()->dismiss();
            drainMessageLoop();

            // Moved into a window from the name display's menu; the results menu of a mixed selection open.
            editor().getPresetNameDisplay()->sendAction(PresetNameDisplay::optionBrowseWindow);
            drainMessageLoop();
            ASSERT_TRUE(browser().isVisible()) << name;
            EXPECT_TRUE(browser().isOpenAsFrontWindow()) << name;
            EXPECT_EQ(editor().getHeight(), panel) << name << ": the strip gave its room back";
            // Pinning one of the two presets and refreshing makes the selection below mix a pinned
            // and an unpinned item.
            instance->plugin().getUserContentSource()->setPinned("My Jet", true);
            browser().refresh();
            drainMessageLoop();
            results.select(*instance->plugin().getUserContentSource()->findItem("My Jet"), true, false);
            results.select(*instance->plugin().getUserContentSource()->findItem("My Slow Sweep"), false, false);
            results.showItemMenu(*results.getCurrent());
            drainMessageLoop();
            ASSERT_NE(results.getItemMenu(), nullptr);
            EXPECT_TRUE(results.getItemMenu()->isShowing()) << name;
            saveScreenshot(snapshot(), "browser-window-results-menu-" + name);
            results.getItemMenu()->dismiss();
            // Closes the browser window, so the next theme and width start again from the strip.
            browser().close(true);
            drainMessageLoop();
        }
}

TEST_F(BrowserOnRealSkins, AnArrowClickAsksBeforeUnsavedChangesGoAndCommandsNeverWait)
{
    for (const auto& themeFolder : {juce::String("."), juce::String("Dark")})
        for (const auto* size : {"944", "1475"})
        {
            const auto name = (themeFolder == "." ? juce::String("Light") : themeFolder) + "-" + size;
            ASSERT_TRUE(install({themeFolder, size})) << name;
            ASSERT_TRUE(instance->plugin().loadPresetByName("Guitar Doubler", 0));
            drainMessageLoop();
            instance->set("Feedback L/M", "0.987");
            drainMessageLoop();
            // Changing a parameter marks the loaded preset as edited with a leading '*' in its
            // name, and that mark is what makes the arrow ask first.
            ASSERT_EQ(instance->text("Preset Name"), "*Guitar Doubler") << name;
            const auto edited = instance->text("Feedback L/M");
            auto* next = editor().getSkin()->findComponent("PresetNext");
            ASSERT_NE(next, nullptr) << name;
            // Clicks the centre of the skin's PresetNext control through the host, after
            // converting its bounds into host coordinates, so the click takes the same path as a
            // user's mouse.
            const auto clickNext = [&]
            {
                clickAt(*host, host->getLocalArea(next, next->getLocalBounds()).getCentre());
                drainMessageLoop();
            };

            // The user's click asks first; Cancel keeps the changes.
            clickNext();
            auto* question = browser().getStepQuestion();
            ASSERT_NE(question, nullptr) << name;
            EXPECT_EQ(question->getMessage(),
                      "The changes to 'Guitar Doubler' are not saved.\nLoad another preset and lose them?");
            EXPECT_EQ(instance->text("Preset Name"), "*Guitar Doubler") << name;
            saveScreenshot(snapshot(), "browser-unsaved-changes-question-" + name);
            // Cancel is clicked on screen as well, and afterwards both the name and the edited
            // value must be unchanged.
            clickAt(*host, host->getLocalArea(question->getButtonForCode(T7R::AlertWindow::cancel),
                                              question->getButtonForCode(T7R::AlertWindow::cancel)->getLocalBounds())
                               .getCentre());
            drainMessageLoop();
            EXPECT_EQ(browser().getStepQuestion(), nullptr) << name;
            EXPECT_EQ(instance->text("Preset Name"), "*Guitar Doubler") << name;
            EXPECT_EQ(instance->text("Feedback L/M"), edited) << name;

            // OK steps on, and the changes go.
            clickNext();
            question = browser().getStepQuestion();
            ASSERT_NE(question, nullptr) << name;
            // OK lets the step go on: the new name differs and has no '*', so the edit was
            // dropped.
            clickAt(*host, host->getLocalArea(question->getButtonForCode(T7R::AlertWindow::ok),
                                              question->getButtonForCode(T7R::AlertWindow::ok)->getLocalBounds())
                               .getCentre());
            drainMessageLoop();
            const auto stepped = instance->text("Preset Name");
            EXPECT_NE(stepped, "Guitar Doubler") << name;
            EXPECT_FALSE(stepped.startsWithChar('*')) << name;

            // A host's or a controller's command never waits on a question.
            instance->set("Feedback L/M", "0.123");
            drainMessageLoop();
            ASSERT_TRUE(instance->text("Preset Name").startsWithChar('*')) << name;
            // Setting the Preset Next parameter acts as a host or controller would, and it
            // replaces the edited preset at once with no question.
            instance->parameter("Preset Next").setBoolValue(true, true);
            drainMessageLoop();
            EXPECT_EQ(browser().getStepQuestion(), nullptr) << name;
            EXPECT_FALSE(instance->text("Preset Name").startsWithChar('*')) << name;
            EXPECT_NE(instance->text("Preset Name"), stepped) << name;

            // Without changes the arrow steps at once.
            const auto before = instance->text("Preset Name");
            clickNext();
            EXPECT_EQ(browser().getStepQuestion(), nullptr) << name;
            EXPECT_NE(instance->text("Preset Name"), before) << name;
        }
}
