/*
 * Checks the ScaledGUI singleton. setScaledBounds, applyScale and getScaledWidth turn editor areas
 * and sizes into component bounds plus a scale transform. setScale rejects values outside a sane
 * range. PopupMenuTargetComponent places an invisible, click-through component over a control at
 * the back of its editor. Every test that changes the scale holds a ScaleRestorer, because the
 * scale is shared state.
 */
#include "windows/ScaledGUI.h"
#include "support/TestEditor.h"

#include <gtest/gtest.h>

namespace
{
using mirelund::test::TestEditor;

// The scale lives in a singleton shared by all tests, so this puts it back to 1 on scope exit,
// even after a failed ASSERT.
struct ScaleRestorer
{
    ~ScaleRestorer() { ScaledGUI::getInstance()->setScale(1.0f); }
};

struct ScaledBoundsCase
{
    float scale;
    juce::Rectangle<int> area;
    juce::Rectangle<int> expectedBounds;
};

class ScaledBoundsTest : public ::testing::TestWithParam<ScaledBoundsCase>
{
};

TEST_P(ScaledBoundsTest, BoundsAreTheAreaDividedByTheScaleAndCoverTheAreaOnScreen)
{
    ScaleRestorer restore;
    const auto& c = GetParam();
    ScaledGUI::getInstance()->setScale(c.scale);
    juce::Component parent, child;
    parent.setSize(1000, 1000);
    parent.addAndMakeVisible(child);

    ScaledGUI::getInstance()->setScaledBounds(child, c.area);

    EXPECT_EQ(child.getBounds(), c.expectedBounds);
    // A uniform scale s has determinant s squared, so its square root is the scale.
    EXPECT_FLOAT_EQ(std::sqrt(child.getTransform().getDeterminant()), c.scale);
    // On screen the child covers at least the area (rounded outwards).
    EXPECT_TRUE(child.getBoundsInParent().contains(c.area)) << child.getBoundsInParent().toString();
}

// At 1.5, a 300 by 200 area becomes 200 by 133.33, rounded up to 134 so the child still covers 200
// on screen. At 2, the area at (10, 20) sized 300 by 201 becomes (5, 10) sized 150 by 100.5,
// rounded up to 101.
INSTANTIATE_TEST_SUITE_P(Scales, ScaledBoundsTest,
                         ::testing::Values(ScaledBoundsCase { 1.5f, { 0, 0, 300, 200 }, { 0, 0, 200, 134 } },
                                           ScaledBoundsCase { 1.0f, { 7, 9, 301, 203 }, { 7, 9, 301, 203 } },
                                           ScaledBoundsCase { 2.0f, { 10, 20, 300, 201 }, { 5, 10, 150, 101 } },
                                           ScaledBoundsCase { 1.5f, { 3, 3, 30, 30 }, { 2, 2, 20, 20 } }),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ScaledGUI, ScaleOneLeavesTheTransformAlone)
{
    ScaleRestorer restore;
    ScaledGUI::getInstance()->setScale(1.0f);
    juce::Component c;
    c.setBounds(1, 2, 30, 40);
    ScaledGUI::getInstance()->applyScale(c);
    EXPECT_TRUE(c.getTransform().isIdentity());
    EXPECT_EQ(c.getBounds(), juce::Rectangle<int>(1, 2, 30, 40));
    EXPECT_EQ(ScaledGUI::getInstance()->getScaledWidth(c), 30);
}

TEST(ScaledGUI, ScaledWidthRoundsUp)
{
    ScaleRestorer restore;
    ScaledGUI::getInstance()->setScale(1.5f);
    juce::Component c;
    c.setSize(201, 10);
    EXPECT_EQ(ScaledGUI::getInstance()->getScaledWidth(c), 302); // 301.5 rounded up
}

TEST(ScaledGUI, ScalesOutsideTheSaneRangeAreIgnored)
{
    ScaleRestorer restore;
    auto& gui = *ScaledGUI::getInstance();
    gui.setScale(1.25f);
    // Zero, negative, too small, too large, NaN and infinite scales each leave the earlier 1.25 in
    // place.
    for (const auto bad : { 0.0f, -1.0f, 0.1f, 100.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity() })
    {
        gui.setScale(bad);
        EXPECT_FLOAT_EQ(gui.getScale(), 1.25f) << bad;
    }
}

TEST(ScaledGUI, MenuTargetAttachesToTheEditorAtTheGuiScale)
{
    ScaleRestorer restore;
    ScaledGUI::getInstance()->setScale(1.5f);
    TestEditor editor;
    juce::Component panel, knob;
    panel.setBounds(300, 150, 400, 300);
    knob.setBounds(30, 60, 90, 45);
    panel.addAndMakeVisible(knob);
    editor.addAndMakeVisible(panel);

    // Built over the knob, the target joins the editor itself, hidden, behind the other children
    // and letting clicks through. At 1.5, the knob at (300 + 30, 150 + 60) sized 90 by 45 gives
    // bounds 90 / 1.5 = 60 wide.
    ScaledGUI::PopupMenuTargetComponent target(&knob);

    ASSERT_TRUE(target.isAttached());
    EXPECT_EQ(target.getParentComponent(), &editor);
    EXPECT_FALSE(target.isVisible());
    EXPECT_EQ(editor.getIndexOfChildComponent(&target), 0); // at the back
    EXPECT_EQ(editor.areaOf(target), juce::Rectangle<int>(330, 210, 90, 45));
    EXPECT_EQ(target.getWidth(), 60); // laid out in unscaled units
    bool interceptsSelf = true, interceptsChildren = true;
    target.getInterceptsMouseClicks(interceptsSelf, interceptsChildren);
    EXPECT_FALSE(interceptsSelf);
}

TEST(ScaledGUI, MenuTargetWithoutAnEditorStaysUnattached)
{
    juce::Component parent, over;
    parent.addAndMakeVisible(over);
    // A target whose component has no editor ancestor, or that has no component at all, stays
    // unattached.
    ScaledGUI::PopupMenuTargetComponent target(&over);
    EXPECT_FALSE(target.isAttached());
    ScaledGUI::PopupMenuTargetComponent nothing(nullptr);
    EXPECT_FALSE(nothing.isAttached());
}
} // namespace
