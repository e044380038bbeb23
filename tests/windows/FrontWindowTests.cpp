/*
 * Checks the editor's front-window registry. Transient windows close when a click lands outside
 * them or when another transient window opens. Modal windows with a cover ignore outside clicks
 * and block the controls beneath until they are hidden or deleted. Each test shows a Panel through
 * the TestEditor, then drives clicks, visibility or deletion. It checks registration, the panel's
 * parent and visibility, and what the Requester callback recorded. The later tests check placement
 * against an anchor component, clamping inside the editor, and sizing under the ScaledGUI scale.
 */
#include "windows/FrontWindow.h"
#include "windows/ScaledGUI.h"
#include "support/MessageLoop.h"
#include "support/TestEditor.h"

#include <gtest/gtest.h>

namespace
{
using mirelund::test::drainMessageLoop;
using mirelund::test::TestEditor;

/** A floating panel with one inner button, painted in a flat colour. */
struct Panel : juce::Component
{
    // Sized to 200 by 120 unless other sizes are given; the inner button gives the tests a child
    // to click, so they can check that clicks on a window's children count as inside it.
    Panel(int w = 200, int h = 120)
    {
        setSize(w, h);
        inner.setBounds(10, 10, 60, 24);
        addAndMakeVisible(inner);
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::darkblue); }
    juce::TextButton inner { "Inner" };
};

/** Records what the registry reports back. */
struct Requester : juce::Component, FrontWindow::Callback
{
    // Called once for each closing; clicked is the component whose click closed the window, and it
    // is null when the window closed without a click, as when a second transient window pushes out
    // the first.
    void frontWindowClosed(juce::Component* window, juce::Component* clicked) override
    {
        closed.push_back(window);
        lastClicked = clicked;
    }
    std::vector<juce::Component*> closed;
    juce::Component* lastClicked = nullptr;
};

struct FrontWindowTest : ::testing::Test
{
    TestEditor editor;
    Requester requester;
    Panel panel;
};

TEST_F(FrontWindowTest, AClickOutsideATransientWindowClosesItAndNamesTheClickedComponent)
{
    editor.show(&requester, &panel, FrontWindow::transient);
    drainMessageLoop(); // the click watch starts one cycle later
    ASSERT_TRUE(panel.isVisible());

    // The click on the panel's centre and the click on its inner button both count as inside, so
    // the window stays registered and nothing is reported.
    editor.click(editor.areaOf(panel).getCentre()); // inside: stays
    editor.clickOn(panel.inner);
    EXPECT_TRUE(editor.isRegistered(&panel));
    EXPECT_TRUE(requester.closed.empty());

    // The control lies outside the panel, so this click closes it, detaches it from the editor and
    // names the control as the clicked component.
    editor.clickOn(editor.control);
    EXPECT_FALSE(editor.isRegistered(&panel));
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(panel.getParentComponent(), nullptr);
    ASSERT_EQ(requester.closed.size(), 1u);
    EXPECT_EQ(requester.closed[0], &panel);
    EXPECT_EQ(requester.lastClicked, &editor.control);
    EXPECT_EQ(editor.controlClicks, 1); // the click still reaches the control
}

TEST_F(FrontWindowTest, AModalWindowIgnoresOutsideClicksAndItsCoverBlocksTheControlsBeneath)
{
    // Pixel (5,5) of the bare editor, kept to measure the cover's tint and to check afterwards
    // that the cover is fully gone.
    const auto before = editor.snapshot().getPixelAt(5, 5);
    editor.show(&requester, &panel, FrontWindow::modalWithCover);
    drainMessageLoop();

    // Neither a click on the control nor one on the bare corner gets through the cover, and
    // neither closes the modal window.
    editor.clickOn(editor.control);
    editor.click({ 5, 5 });
    EXPECT_TRUE(editor.isRegistered(&panel));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(editor.controlClicks, 0);
    EXPECT_TRUE(requester.closed.empty());

    // The cover lightens the editor beneath (white at a quarter).
    const auto dimmed = editor.snapshot().getPixelAt(5, 5);
    EXPECT_GT(dimmed.getBrightness(), before.getBrightness() + 0.1f);

    // The modal window itself still takes clicks.
    int innerClicks = 0;
    panel.inner.onClick = [&] { ++innerClicks; };
    editor.clickOn(panel.inner);
    EXPECT_EQ(innerClicks, 1);

    // hide returns true for a registered window and reports the closing through the callback like
    // any other close.
    EXPECT_TRUE(editor.hide(&panel));
    EXPECT_EQ(requester.closed.size(), 1u);
    editor.clickOn(editor.control);
    EXPECT_EQ(editor.controlClicks, 1); // cover gone with the last modal window
    EXPECT_EQ(editor.snapshot().getPixelAt(5, 5), before);
}

TEST_F(FrontWindowTest, OpeningASecondTransientWindowClosesTheFirst)
{
    Panel second;
    editor.show(&requester, &panel, FrontWindow::transient);
    // Showing the second transient window pushes out the first; no click caused it, so the
    // callback gets a null clicked component.
    editor.show(&requester, &second, FrontWindow::transient);
    EXPECT_FALSE(editor.isRegistered(&panel));
    EXPECT_TRUE(editor.isRegistered(&second));
    ASSERT_EQ(requester.closed.size(), 1u);
    EXPECT_EQ(requester.closed[0], &panel);
    EXPECT_EQ(requester.lastClicked, nullptr);
}

TEST_F(FrontWindowTest, HidingTheEditorClosesTransientWindowsButKeepsModalOnes)
{
    Panel tooltip(80, 30);
    editor.show(&requester, &panel, FrontWindow::modalWithCover);
    editor.show(&requester, &tooltip, FrontWindow::transient);
    ASSERT_EQ(editor.getNumWindows(), 2);

    // Hiding the editor drops only the transient window; the editor is shown again before
    // closeAll, which closes the modal one too, so both closings reach the requester.
    editor.setVisible(false);
    EXPECT_FALSE(editor.isRegistered(&tooltip));
    EXPECT_TRUE(editor.isRegistered(&panel));
    editor.setVisible(true);

    editor.closeAll();
    EXPECT_EQ(editor.getNumWindows(), 0);
    EXPECT_EQ(requester.closed.size(), 2u);
}

TEST_F(FrontWindowTest, AWindowHiddenOrDeletedByItsOwnerLeavesTheRegistry)
{
    editor.show(&requester, &panel, FrontWindow::modalWithCover);
    // The owner hiding its window counts as a closing: the window leaves the registry and the
    // requester hears of it once.
    panel.setVisible(false);
    EXPECT_FALSE(editor.isRegistered(&panel));
    EXPECT_EQ(requester.closed.size(), 1u);

    auto doomed = std::make_unique<Panel>();
    editor.show(&requester, doomed.get(), FrontWindow::modalWithCover);
    // Deleting a window that is still registered removes it from the registry and takes its cover
    // with it.
    doomed.reset();
    EXPECT_EQ(editor.getNumWindows(), 0);
    editor.clickOn(editor.control);
    EXPECT_EQ(editor.controlClicks, 1); // its cover went with it
}

TEST_F(FrontWindowTest, HelpersFindTheRegistryFromAnyNestedComponent)
{
    juce::Component nested;
    editor.addAndMakeVisible(nested);
    // The helpers start from a component nested in the editor and walk up to its registry; the
    // second hide fails because the panel is no longer registered, and a component outside any
    // editor has no registry to show in.
    EXPECT_TRUE(showInFront(&nested, &panel, FrontWindow::transient));
    EXPECT_TRUE(editor.isRegistered(&panel));
    EXPECT_TRUE(hideFrontWindow(&nested, &panel));
    EXPECT_FALSE(hideFrontWindow(&nested, &panel));

    juce::Component loose;
    EXPECT_FALSE(showInFront(&loose, &panel, FrontWindow::transient));
}

// One placement: the window point named by windowAnchor goes onto the anchor point named by
// targetAnchor, moved by offset, and the result is then kept inside the 944 by 560 editor.
struct PlacementCase
{
    const char* what;
    juce::Rectangle<int> anchor;
    int windowAnchor, targetAnchor;
    juce::Point<int> offset;
    juce::Rectangle<int> expected;
};

class FrontWindowPlacement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(FrontWindowPlacement, WindowsArePlacedAtTheirAnchorAndKeptInsideTheOwner)
{
    const auto& c = GetParam();
    TestEditor editor; // 944 x 560
    juce::Component anchor;
    anchor.setBounds(c.anchor);
    editor.addAndMakeVisible(anchor);
    Panel panel(200, 120);

    // No callback is given, so nothing records a closing.
    editor.showAt(nullptr, &panel, &anchor, c.windowAnchor, c.targetAnchor, c.offset, FrontWindow::transient);
    EXPECT_EQ(editor.areaOf(panel), c.expected) << c.what;
}

using J = juce::Justification;
// Traced for a 200 by 120 window. Centred on the anchor's centre (450, 250), it starts at (350,
// 190). In the pushed-in case it would start at x 940 and is moved left to 944 - 200 = 744. The
// bottom case starts at y 550 and moves up to 560 - 120 = 440. The last case puts the window's
// right edge on x 300, so it starts at x 100.
INSTANTIATE_TEST_SUITE_P(
    Anchors, FrontWindowPlacement,
    ::testing::Values(
        PlacementCase { "centred on anchor", { 400, 200, 100, 100 }, J::centred, J::centred, {}, { 350, 190, 200, 120 } },
        PlacementCase { "below, left aligned", { 100, 100, 50, 20 }, J::topLeft, J::bottomLeft, { 0, 4 },
                        { 100, 124, 200, 120 } },
        PlacementCase { "right of anchor", { 100, 100, 50, 20 }, J::topLeft, J::topRight, {}, { 150, 100, 200, 120 } },
        PlacementCase { "pushed in from the right edge", { 900, 100, 40, 20 }, J::topLeft, J::topRight, {},
                        { 744, 100, 200, 120 } },
        PlacementCase { "moved up from the bottom edge", { 100, 520, 40, 30 }, J::topLeft, J::bottomLeft, {},
                        { 100, 440, 200, 120 } },
        PlacementCase { "window's right edge at the anchor's left", { 300, 100, 40, 20 }, J::topRight, J::topLeft, {},
                        { 100, 100, 200, 120 } }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(FrontWindowScale, AWindowAtScaleOneAndAHalfIsOneAndAHalfTimesAsLarge)
{
    TestEditor editor;
    Panel atOne, atOneAndAHalf;
    // Each panel takes the scale set just before its applyScale; the scale goes back to 1 before
    // showing, so only the panels carry the difference.
    ScaledGUI::getInstance()->setScale(1.0f);
    ScaledGUI::getInstance()->applyScale(atOne);
    ScaledGUI::getInstance()->setScale(1.5f);
    ScaledGUI::getInstance()->applyScale(atOneAndAHalf);
    ScaledGUI::getInstance()->setScale(1.0f);

    editor.show(nullptr, &atOne, FrontWindow::modalWithCover);
    editor.show(nullptr, &atOneAndAHalf, FrontWindow::modalWithCover);

    const auto one = editor.areaOf(atOne);
    const auto big = editor.areaOf(atOneAndAHalf);
    // Positions land on half pixels at 1.5, so allow the one pixel of rounding.
    EXPECT_NEAR(big.getWidth(), one.getWidth() * 1.5, 1.0);
    EXPECT_NEAR(big.getHeight(), one.getHeight() * 1.5, 1.0);
    EXPECT_LE(big.getCentre().getDistanceFrom(editor.getLocalBounds().getCentre()), 1); // centred at its screen size
}
} // namespace
