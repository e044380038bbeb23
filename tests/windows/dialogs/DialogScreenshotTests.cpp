// Pictures of every dialog, menu and the About window in both themes, for
// people to look at (<build>/screenshots); the tests assert only what the
// pictures must show.
#include "DialogTestSupport.h"
#include "windows/dialogs/AboutWindow.h"
#include "windows/dialogs/InputTextWindow.h"
#include "windows/dialogs/TimeLimitedAlert.h"
#include "windows/PopupMenuExWindow.h"
#include "skin/theme/DefaultLookAndFeel.h"
#include "support/MessageLoop.h"
#include "support/Screenshots.h"
#include "support/TestEditor.h"

#include <gtest/gtest.h>

namespace
{
using mirelund::test::drainMessageLoop;
using mirelund::test::RecordingCaller;
using mirelund::test::saveScreenshot;
using mirelund::test::TestEditor;

/** A stand-in for a skin behind the dialogs: a panel with section headers
    and knobs, in the look brief's panel colours, so the pictures show the
    dialogs in context. */
struct FakePanel : juce::Component
{
    // The backdrop lets every mouse click through, for itself and its children, so the clicks in
    // the menu test reach the menu and not the panel behind it.
    explicit FakePanel(bool darkTheme) : dark(darkTheme) { setInterceptsMouseClicks(false, false); }
    void paint(juce::Graphics& g) override
    {
        const auto panel = dark ? juce::Colour(0xff2b2c2e) : juce::Colour(0xffdedad3);
        const auto ink = dark ? juce::Colour(0xffe6e4e0) : juce::Colour(0xff1c1c1c);
        g.fillAll(panel);
        const char* sections[] = { "INPUT", "DELAY", "LFO", "BBD", "FEEDBACK", "OUTPUT" };
        // The six sections sit in two rows of three: the column comes from i % 3 and the row from
        // i / 3, so i = 4 gives x = 24 + 304 = 328 and y = 80 + 240 = 320.
        for (int i = 0; i < 6; ++i)
        {
            const auto x = 24 + (i % 3) * 304, y = 80 + (i / 3) * 240;
            g.setColour(ink);
            g.setFont(juce::Font(13.0f, juce::Font::bold));
            g.drawText(sections[i], x, y, 280, 18, juce::Justification::centredLeft);
            g.setColour(ink.withAlpha(0.3f));
            g.fillRect(x, y + 20, 280, 1);
            // Each section has three knobs 92 px apart. Each knob is a filled 64 px circle with an
            // arc of radius 36, 4 px outside the circle's edge, running from -2.4 to 0.6 radians.
            for (int k = 0; k < 3; ++k)
            {
                const auto knob = juce::Rectangle<float>((float) (x + 12 + k * 92), (float) (y + 48), 64.0f, 64.0f);
                g.setColour(panel.contrasting(0.08f));
                g.fillEllipse(knob);
                g.setColour(juce::Colour(0xfff25e0d));
                juce::Path ring;
                ring.addCentredArc(knob.getCentreX(), knob.getCentreY(), 36.0f, 36.0f, 0.0f, -2.4f, 0.6f, true);
                g.strokePath(ring, juce::PathStrokeType(3.0f));
            }
        }
    }
    bool dark;
};

// Each test runs once for each theme name given as the parameter. The members build the theme,
// look and feel, editor and backdrop before the constructor body runs.
class DialogScreenshots : public ::testing::TestWithParam<const char*>
{
protected:
    DialogScreenshots()
    {
        // The backdrop is sized to the whole editor and sent to the back, so every dialog shown
        // later is drawn on top of it.
        theme->setTheme(GetParam());
        panel.setBounds(editor.getLocalBounds());
        editor.addAndMakeVisible(panel);
        panel.toBack();
    }
    // The theme comes from a SharedResourcePointer, so the same instance is reached by anything
    // else holding one; resetting it to Light keeps a Dark run from carrying over into later
    // tests.
    ~DialogScreenshots() override { theme->setTheme("Light"); }

    // In the Dark run, name("alert") gives "dialog_alert_Dark".
    juce::String name(const juce::String& what) const { return "dialog_" + what + "_" + GetParam(); }

    /** The window's body colour shows where the window is drawn. */
    void expectDrawn(juce::Component& window)
    {
        // It compares the pixel 6 px inside the window's bottom-left corner with the pixel at (2,
        // 2), which the backdrop covers. If the two are equal, the window was not painted where
        // the editor says it is.
        const auto image = editor.snapshot();
        const auto area = editor.areaOf(window);
        const auto inside = image.getPixelAt(area.getX() + 6, area.getBottom() - 6);
        EXPECT_NE(inside, image.getPixelAt(2, 2)) << area.toString();
    }

    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    DefaultLookAndFeel lookAndFeel;
    // The editor takes the look and feel's address, so lookAndFeel must stay declared above it and
    // be constructed first.
    TestEditor editor { &lookAndFeel };
    // GetParam is "Light" or "Dark", and only "Dark" gives the dark backdrop.
    FakePanel panel { juce::String(GetParam()) == "Dark" };
    // The caller owns whichever alert is in its slot and deletes it when that alert reports, so
    // each test hands its dialog to caller.slot.
    RecordingCaller caller;
};

TEST_P(DialogScreenshots, Alert)
{
    caller.slot = std::make_unique<T7R::AlertWindow>(
        &caller, "Preset exists", "A preset named \"Jet Stream\" already exists in this folder. Replace it?");
    caller.slot->addButton(T7R::AlertWindow::cancel, true, false);
    caller.slot->addButton(T7R::AlertWindow::rename, false, false);
    caller.slot->addButton(T7R::AlertWindow::overwrite, false, true);
    // show must succeed before the loop is drained; the drain lets the window lay out and paint
    // before the pixel check.
    ASSERT_TRUE(caller.slot->show(&editor));
    drainMessageLoop();
    expectDrawn(*caller.slot);
    EXPECT_TRUE(saveScreenshot(editor.snapshot(), name("alert")));
}

TEST_P(DialogScreenshots, Countdown)
{
    // The alert is created with new and then passed to the caller's slot, which takes ownership.
    // One tick runs before the picture is taken.
    auto* countdown = new T7R::TimeLimitedAlert(&caller, "Keep the new size?",
                                                "The editor returns to its previous size in", 15, &editor);
    caller.slot.reset(countdown);
    countdown->tick();
    drainMessageLoop();
    expectDrawn(*countdown);
    EXPECT_TRUE(saveScreenshot(editor.snapshot(), name("countdown")));
}

TEST_P(DialogScreenshots, NamePrompt)
{
    FileNameInputFilter filter;
    caller.slot.reset(T7R::showTextInput(&caller, "Save Preset", "Name of the new preset:", "Jet Stream",
                                         { "Jet Stream", "Tape Flange" }, "A preset with this name exists.", false,
                                         &filter, &editor));
    // showTextInput's result is stored as an AlertWindow, and the cast relies on it being the
    // InputTextWindow it created.
    auto* prompt = static_cast<T7R::InputTextWindow*>(caller.slot.get());
    drainMessageLoop();
    // The typed name replaces the selected initial text. Its slash is dropped by the file-name
    // filter, which is why the error label must be visible in the picture.
    prompt->getEditor().selectAll();
    prompt->getEditor().insertTextAtCaret("Slow/Sweep");
    drainMessageLoop();
    expectDrawn(*prompt);
    EXPECT_TRUE(prompt->getErrorLabel().isVisible());
    EXPECT_TRUE(saveScreenshot(editor.snapshot(), name("name_prompt")));
    // The prompt borrows the filter: it goes first.
    caller.slot.reset();
}

TEST_P(DialogScreenshots, MenuWithSubmenu)
{
    // A plain component of the size of a combo box anchors the menu, and the menu opens against
    // its local bounds.
    juce::Component combo;
    combo.setBounds(300, 150, 180, 24);
    editor.addAndMakeVisible(combo);
    PopupMenuEx sizes("Size");
    sizes.addItem(21, "944 x 472");
    sizes.addItem(22, "1180 x 590", {}, true);
    sizes.addItem(23, "1416 x 708");
    sizes.addItem(24, "1770 x 885");
    PopupMenuEx menu("Settings");
    menu.addItem(11, "Light theme", {}, true);
    menu.addItem(12, "Dark theme");
    // Item 13 carries the sizes menu, and it is row 2 after items 11 and 12. Clicking that row
    // must open a second level, which the next assertion checks.
    menu.addItem(13, "Editor size", {}, false, true, &sizes);
    menu.addItem(14, "MIDI learn (needs a host)", {}, false, false);
    menu.addItem(15, "About Mirelund");
    ASSERT_TRUE(menu.show(&combo, combo.getLocalBounds()));
    auto* layer = menu.getShownLayer();
    auto& top = *layer->getLevel(0);
    // Each menu level is its own component inside the shown layer, so row centres are converted
    // from the level's coordinates to the editor's before the click.
    editor.click(editor.getLocalPoint(&top, top.getRowArea(2).getCentre()));
    ASSERT_EQ(layer->getNumLevels(), 2);
    auto& sub = *layer->getLevel(1);
    // The pointer moves onto row 1 of the submenu, the second size entry, so the picture shows the
    // menu while it is being hovered.
    editor.moveTo(editor.getLocalPoint(&sub, sub.getRowArea(1).getCentre()));
    drainMessageLoop();
    expectDrawn(sub);
    EXPECT_TRUE(saveScreenshot(editor.snapshot(), name("menu")));
}

TEST_P(DialogScreenshots, About)
{
    AboutInfo info;
    info.productName = "Mirelund";
    info.productUrl = "https://t7r-group.invalid/mirelund";
    info.versionText = "1.3.2";
    info.buildDate = "Dec 13 2026";
    info.formatName = "VST3";
    info.architecture = "x86_64";
    info.legalNotice = "Copyright 2026 T7R Group Audio Software. All rights reserved.";
    info.credits = "Analog BBD Stereo Flanger\n\nDSP and design\nT7R Group\n\nFonts\nDejaVu Sans\n\nBuilt with JUCE";
    AboutWindow about(info);
    // The window opens modal with a cover over the editor. The credits are then stepped 90 times,
    // so the picture shows them after those steps and not at their start.
    editor.show(nullptr, &about, FrontWindow::modalWithCover);
    for (int i = 0; i < 90; ++i)
        about.getCredits()->step();
    expectDrawn(about);
    EXPECT_TRUE(saveScreenshot(editor.snapshot(), name("about")));
    // The editor was given the address of a local window, so the window is hidden before it goes
    // out of scope.
    editor.hide(&about);
}

// The name generator uses the theme name, so the tests read as Themes/DialogScreenshots.About/Dark
// and not by index.
INSTANTIATE_TEST_SUITE_P(Themes, DialogScreenshots, ::testing::Values("Light", "Dark"),
                         [](const auto& info) { return std::string(info.param); });
} // namespace
