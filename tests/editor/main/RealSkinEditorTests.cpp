// The flanger's editor with the artwork skins this build draws and signs:
// every theme and size installs with its named components at its own width,
// and the menu, the drag tooltip, the parameter panel and the About window
// work on them. Each state is written as a screenshot for people to review.
#include "RealSkinFixture.h"

#include "editor/LumenrailEffectEditor.h"
#include "editor/MirelundEditor.h"
#include "editor/ParameterInfo.h"
#include "editor/ParameterTooltip.h"
#include "plugin/BuildInfo.h"
#include "windows/dialogs/AboutWindow.h"
#include "skin/PackageSkin.h"
#include "skin/theme/ColourContrast.h"
#include "skin/theme/GlobalGuiTheme.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
// The components that every installed skin must expose by name. The first test looks each one up
// through the skin after every install, so a failure names both the skin and the missing
// component.
const char* const namedComponents[] = { "Settings",        "PresetName",   "PresetPrevious", "PresetNext",
                                        "PresetSave",      "MidiLearnButton", "LeftVUMeter", "RightVUMeter",
                                        "FeedbackLMKnob",  "LFOFreePanel", "BBDClockDisplay" };

/** Mean brightness of an image, sampled on a grid (0 black, 1 white). */
float meanBrightness (const juce::Image& image)
{
    // Only every seventh pixel in each direction is read. For example, a 14 by 14 image samples x
    // and y at 0 and 7, so four pixels are averaged and count ends at 4.
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7, ++count)
            sum += image.getPixelAt (x, y).getPerceivedBrightness();
    // An empty image samples nothing and count stays zero, so the function returns 0 instead of
    // dividing by zero. A zero-size snapshot therefore reads as black: it fails the Light check
    // and passes the Dark one.
    return count > 0 ? (float) (sum / count) : 0.0f;
}
} // namespace

TEST_F (RealSkinEditor, EveryThemeAndSizeInstallsAtItsWidthWithItsNamedComponents)
{
    // The skin table holds one SkinId per installed theme-and-size package. ASSERT stops the test
    // on a wrong count, so the loop never runs over an unexpected list.
    const auto entries = editor().getSkinTable().getEntries();
    ASSERT_EQ (entries.size(), 8u) << "two themes in four sizes";
    // Theme "." is the package installed directly in the skins folder. The editor starts on it at
    // the reference width of 1180.
    EXPECT_EQ (editor().getCurrentSkinId(), (SkinId { ".", "1180" })) << "the default skin";

    for (const auto& id : entries)
    {
        // Builds the label used in failure messages and screenshot file names, printing "." as
        // "Light". For example, { "Dark", "944" } gives "Dark-944".
        const auto name = (id.theme == "." ? juce::String ("Light") : id.theme) + "-" + id.size;
        // install waits up to 30 seconds for the skin to become current and finish loading. ASSERT
        // ends the test on a timeout, because every later check would otherwise read the previous
        // skin.
        ASSERT_TRUE (install (id)) << name;
        EXPECT_EQ (editor().getWidth(), id.size.getIntValue()) << name;
        EXPECT_EQ (window->wrapper->getWidth(), editor().getWidth()) << name;
        // The size string is the editor width and 1180 is the reference, so the GUI scale is their
        // ratio: "944" expects 0.8 and "1475" expects 1.25, within 0.001.
        EXPECT_NEAR (editor().getGuiScale(), id.size.getFloatValue() / 1180.0f, 0.001f) << name;
        EXPECT_FALSE (editor().isStripOpen()) << name;
        for (const auto* component : namedComponents)
            EXPECT_NE (find (component), nullptr) << name << ": " << component;
        EXPECT_NE (editor().getPresetNameDisplay(), nullptr) << name;
        EXPECT_NE (editor().getSettingsComponent(), nullptr) << name;

        // The snapshot is taken only after install reports loading finished, so it shows the new
        // skin's artwork rather than the old one.
        const auto image = snapshot();
        // Light: a warm light grey panel; Dark: charcoal.
        if (id.theme == ".")
            EXPECT_GT (meanBrightness (image), 0.6f) << name;
        else
            EXPECT_LT (meanBrightness (image), 0.4f) << name;
        saveScreenshot (image, "editor-skin-" + name);
    }
}

TEST_F (RealSkinEditor, SettingsMenuOpensOverTheEditor)
{
    // Runs once for the root theme and once for Dark, both at the reference width.
    for (const auto& theme : { juce::String ("."), juce::String ("Dark") })
    {
        ASSERT_TRUE (install ({ theme, "1180" }));
        // The menu is detected as a new child of the editor, not as a separate desktop window. The
        // later containment check relies on this, since it compares bounds in the editor's
        // coordinates.
        const int childrenBefore = editor().getNumChildComponents();
        // A click on the gear reaches the editor as a press on the gear itself.
        auto* gear = editor().getSettingsComponent();
        ASSERT_NE (gear, nullptr);
        // getLocalArea converts the gear's bounds into editor coordinates, so the hit test uses
        // the same point a real click at the gear's centre would land on.
        const auto centre = editor().getLocalArea (gear, gear->getLocalBounds()).getCentre();
        auto* hit = editor().getComponentAt (centre);
        ASSERT_EQ (hit, gear) << "the gear lets its clicks through";
        const auto local = gear->getLocalBounds().getCentre().toFloat();
        // The press goes to the editor's own mouseDown, with the gear as the event component and
        // the position in gear coordinates.
        editor().mouseDown (mouseEvent (*gear, local, local, juce::ModifierKeys::leftButtonModifier));
        // The menu appears asynchronously, so the message loop runs until a child is added.
        // runMessageLoopUntil returns false on timeout, which the ASSERT turns into a failure.
        ASSERT_TRUE (runMessageLoopUntil ([&] { return editor().getNumChildComponents() > childrenBefore; }));
        // The newest child is taken to be the menu, which relies on it being added after every
        // existing child.
        auto* menu = editor().getChildComponent (editor().getNumChildComponents() - 1);
        ASSERT_NE (menu, nullptr);
        // Beside the gear, inside the editor.
        EXPECT_TRUE (editor().getLocalBounds().contains (menu->getBoundsInParent()));
        // More than 100 pixels tall, so a collapsed or empty menu fails.
        EXPECT_GT (menu->getHeight(), 100);
        saveScreenshot (snapshot(), "editor-settings-menu-" + (theme == "." ? juce::String ("Light") : theme));
        juce::PopupMenu::dismissAllActiveMenus();
        // Waiting for the child count to return to its earlier value leaves the editor as it was
        // found, so the next theme's install and child count start clean.
        ASSERT_TRUE (runMessageLoopUntil ([&] { return editor().getNumChildComponents() == childrenBefore; }));
    }
}

TEST_F (RealSkinEditor, ADraggedKnobShowsItsValueAboveIt)
{
    // Runs on the default skin set up by the fixture, without an install.
    auto* knob = find ("FeedbackLMKnob");
    ASSERT_NE (knob, nullptr);
    auto& feedback = instance->parameter ("Feedback L/M");
    // Recorded so the drag's effect can be compared; dragging up must raise the normalised value.
    const auto before = feedback.getNormalisedValue();
    const auto start = knob->getLocalBounds().getCentre().toFloat();
    const auto left = juce::ModifierKeys::leftButtonModifier;

    // The same press goes to the knob and to the editor, each with the knob as the event component
    // and the position in knob coordinates.
    knob->mouseDown (mouseEvent (*knob, start, start, left));
    editor().mouseDown (mouseEvent (*knob, start, start, left));
    // The drag event keeps start as its mouse-down position, so the knob sees a distance of 40
    // pixels upward.
    knob->mouseDrag (mouseEvent (*knob, start.translated (0.0f, -40.0f), start, left));
    drainMessageLoop();

    EXPECT_GT (feedback.getNormalisedValue(), before) << "dragging up raises the value";
    auto* tooltip = editor().getParameterTooltip();
    ASSERT_NE (tooltip, nullptr);
    EXPECT_TRUE (tooltip->isVisible());
    EXPECT_EQ (tooltip->getText(), feedback.getText());
    // The tooltip sits directly on top of the knob with no gap. If the knob's top is at y = 300 in
    // the editor, the tooltip's bottom must be 300.
    EXPECT_EQ (tooltip->getBoundsInParent().getBottom(), editor().getLocalArea (knob, knob->getLocalBounds()).getY());
    saveScreenshot (snapshot(), "editor-drag-tooltip-real-skin");

    // A release with no buttons held ends the drag. The drain lets its callbacks run before
    // teardown.
    knob->mouseUp (mouseEvent (*knob, start.translated (0.0f, -40.0f), start, juce::ModifierKeys()));
    drainMessageLoop();
}

TEST_F (RealSkinEditor, RightClickOpensTheParameterPanel)
{
    ASSERT_TRUE (install ({ "Dark", "1180" }));
    auto* knob = find ("LFODepthLMKnob");
    ASSERT_NE (knob, nullptr);
    const auto centre = knob->getLocalBounds().getCentre().toFloat();
    // popupMenuClickModifier is set alongside the right button, so JUCE's isPopupMenu() is true
    // for this event.
    editor().mouseDown (mouseEvent (*knob, centre, centre,
                                    juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::popupMenuClickModifier));
    drainMessageLoop();

    auto* panel = editor().getParameterInfo();
    ASSERT_NE (panel, nullptr);
    // Compares addresses, so the panel must hold the very parameter object, not just one with the
    // same name.
    EXPECT_EQ (&panel->getInfoParameter(), &instance->parameter ("LFO Depth L/M"));
    EXPECT_TRUE (editor().getLocalBounds().contains (panel->getBoundsInParent()));
    saveScreenshot (snapshot(), "editor-parameter-panel-real-skin");

    // A name too long for one line takes a second one instead of being cut.
    editor().openParameterInfo (instance->parameter ("Channels Crossfade"), *find ("CrossfadeKnob"));
    ASSERT_NE (editor().getParameterInfo(), nullptr);
    // Kept so it can be compared with a one-line name below.
    const int twoLineHeight = editor().getParameterInfo()->getHeight();
    saveScreenshot (snapshot(), "editor-parameter-panel-long-name");
    editor().openParameterInfo (instance->parameter ("Preamp"), *find ("PreampKnob"));
    ASSERT_NE (editor().getParameterInfo(), nullptr);
    // The second line of text adds exactly 22 pixels. For example, a two-line panel 120 high means
    // a one-line panel 98 high.
    EXPECT_EQ (twoLineHeight - editor().getParameterInfo()->getHeight(), 22);
}

TEST_F (RealSkinEditor, AboutWindowShowsTheProductLogo)
{
    editor().openAboutWindow();
    drainMessageLoop();
    // dynamic_cast gives null if the editor's about window is not an AboutWindow, and the ASSERT
    // catches that.
    auto* about = dynamic_cast<AboutWindow*> (editor().getAboutWindow());
    ASSERT_NE (about, nullptr);
    ASSERT_NE (about->getLogo(), nullptr);
    // Non-empty drawable bounds show that the logo has drawn content, not merely that the object
    // exists.
    EXPECT_FALSE (about->getLogo()->getDrawableBounds().isEmpty());
    saveScreenshot (snapshot(), "editor-about-real-skin");

    // In each theme and at the smallest and a large size, the name reads clearly
    // on the window in the editor's own theme.
    for (const auto& theme : { juce::String ("."), juce::String ("Dark") })
        for (const auto* size : { "944", "1475" })
        {
            const auto name = (theme == "." ? juce::String ("Light") : theme) + "-" + size;
            // Installs with the previous about window already hidden at the end of the last pass.
            ASSERT_TRUE (install ({ theme, size }));
            editor().openAboutWindow();
            drainMessageLoop();
            auto* shown = dynamic_cast<AboutWindow*> (editor().getAboutWindow());
            ASSERT_NE (shown, nullptr) << name;
            // The background comes from the global theme, with the dark flag following the
            // installed theme, so contrast is measured against the colours the editor shows.
            const auto panel = GlobalGuiTheme::getThemeColour (theme == "Dark", 23);
            // The hyperlink's text colour must reach at least the body-text contrast ratio against
            // that background.
            EXPECT_GE (ColourContrast::ratio (shown->getNameLink().findColour (juce::HyperlinkButton::textColourId), panel),
                       ColourContrast::bodyTextRatio)
                << name;
            saveScreenshot (snapshot(), "editor-about-" + name);
            editor().hide (shown);
            // Lets the hidden window go away before the next install.
            drainMessageLoop();
        }
}

TEST_F (RealSkinEditor, AboutWindowShowsTheVersionAndDateTheBuildDefined)
{
    editor().openAboutWindow();
    drainMessageLoop();
    auto* about = dynamic_cast<AboutWindow*> (editor().getAboutWindow());
    ASSERT_NE (about, nullptr);
    const auto line = about->getVersionLabel().getText();
    // Only a prefix is checked: a version v and a build date d must give "Version v - d " followed
    // by anything.
    EXPECT_TRUE (line.startsWith ("Version " + juce::String (BuildInfo::getVersion()) + " - " + BuildInfo::getBuildDate() + " "))
        << line;
}

TEST_F (RealSkinEditor, LogoLetteringFollowsTheThemeText)
{
    for (const auto& theme : { juce::String ("."), juce::String ("Dark") })
    {
        ASSERT_TRUE (install ({ theme, "1180" }));
        auto logo = editor().createLogo();
        ASSERT_NE (logo, nullptr);
        // The shared theme instance; the test relies on it holding the installed theme's colours.
        const juce::SharedResourcePointer<GlobalGuiTheme> colours;
        // Replacing the theme colour by itself finds it: the lettering carries it.
        EXPECT_TRUE (logo->replaceColour (colours->getColour (GlobalGuiTheme::textColour), juce::Colours::red)) << theme;
        // False means no part of the logo keeps the fixed wordmark colour.
        EXPECT_FALSE (logo->replaceColour (juce::Colour (MirelundEditor::wordmarkColour), juce::Colours::red)) << theme;
    }
    // After the loop the Dark theme is installed, which is why the screenshot name ends in "Dark".
    editor().openAboutWindow();
    drainMessageLoop();
    saveScreenshot (snapshot(), "editor-about-real-skin-Dark");
}
