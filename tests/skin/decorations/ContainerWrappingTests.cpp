/*
 * Checks how a control described by a layout node is wrapped in a decoration container. The
 * container takes the control's place in the parent, and the control sits inside it offset by the
 * container's insets. Placed builds a visible 800x600 parent, adds the decorated control and
 * drains the message loop so any pending placement has run. Moves, resizes, visibility, removal,
 * replacement of the decoration and destruction are followed through to the parent's child list.
 * Two hand-built controls check destruction with either order of base classes.
 */
#include "DecoratedControl.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using mirelund::test::controlNode;
using mirelund::test::DecoratedControl;

namespace
{
// A 40x40 knob at 100,50 with a Label container child; most tests start from it.
const char* labelledKnob = R"(<ImgKnob x="100" y="50" w="40" h="40"><Container type="Label" label="Rate"/></ImgKnob>)";

struct Placed
{
    juce::Component parent;
    std::unique_ptr<DecoratedControl> control;

    explicit Placed(const juce::String& xml)
    {
        parent.setSize(800, 600);
        parent.setVisible(true);
        // The control is added to the parent like any child; the tests then expect the container,
        // not the control, among the parent's children.
        control = std::make_unique<DecoratedControl>(controlNode(xml));
        parent.addAndMakeVisible(*control);
        mirelund::test::drainMessageLoop();
    }
    // Null when the node had no recognised container.
    ContainedComponent::Container* container() const { return control->getContainer(); }
    // Where the control shows up in the parent's coordinates.
    juce::Point<int> shownAt() const { return parent.getLocalPoint(control.get(), juce::Point<int>()); }
};
} // namespace

TEST(ContainerWrapping, ContainerTakesTheControlsPlaceAndTheControlStaysWhereTheLayoutPutIt)
{
    Placed placed(labelledKnob);
    auto* container = placed.container();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(placed.control->getParentComponent(), container);
    EXPECT_EQ(container->getParentComponent(), &placed.parent);
    // The container is the parent's last child, the index the control itself would have taken.
    EXPECT_EQ(placed.parent.getIndexOfChildComponent(container), placed.parent.getNumChildComponents() - 1);

    const auto insets = container->getInsets();
    EXPECT_EQ(placed.shownAt(), juce::Point<int>(100, 50));
    // The container's bounds are the layout rectangle grown by the insets, and the control sits at
    // the insets' top-left inside it, so it still shows at 100,50.
    EXPECT_EQ(container->getBounds(),
              juce::Rectangle<int>(100 - insets.getLeft(), 50 - insets.getTop(), 40 + insets.getLeftAndRight(),
                                   40 + insets.getTopAndBottom()));
    EXPECT_EQ(placed.control->getPosition(), juce::Point<int>(insets.getLeft(), insets.getTop()));
}

TEST(ContainerWrapping, LaterMovesAndResizesCarryTheContainerAlong)
{
    struct Step
    {
        juce::Rectangle<int> bounds;
    };
    // A move, a move with a resize, a wider resize and a small one. Each must carry the container
    // along while the control keeps exactly the size and shown position asked for.
    const Step steps[] = { { { 200, 120, 40, 40 } }, { { 10, 300, 90, 30 } }, { { 10, 300, 150, 30 } },
                           { { 5, 8, 20, 20 } } };
    Placed placed(labelledKnob);
    auto* container = placed.container();
    for (const auto& step : steps)
    {
        placed.control->setBounds(step.bounds);
        mirelund::test::drainMessageLoop();
        const auto insets = container->getInsets();
        EXPECT_EQ(placed.shownAt(), step.bounds.getPosition()) << step.bounds.toString();
        EXPECT_EQ(placed.control->getWidth(), step.bounds.getWidth());
        EXPECT_EQ(placed.control->getHeight(), step.bounds.getHeight());
        EXPECT_EQ(container->getWidth(), step.bounds.getWidth() + insets.getLeftAndRight());
        EXPECT_EQ(container->getHeight(), step.bounds.getHeight() + insets.getTopAndBottom());
    }
}

TEST(ContainerWrapping, TheLastOfSeveralMovesInOneCycleWins)
{
    Placed placed(labelledKnob);
    // Two moves before the loop drains: only the second may show afterwards.
    placed.control->setTopLeftPosition(300, 200);
    placed.control->setTopLeftPosition(320, 240);
    mirelund::test::drainMessageLoop();
    EXPECT_EQ(placed.shownAt(), juce::Point<int>(320, 240));
}

TEST(ContainerWrapping, HidingTheControlHidesItsDecoration)
{
    Placed placed(labelledKnob);
    auto* container = placed.container();
    EXPECT_TRUE(container->isVisible());
    // Hiding the control hides the container too, and showing it restores both.
    placed.control->setVisible(false);
    EXPECT_FALSE(container->isVisible());
    placed.control->setVisible(true);
    EXPECT_TRUE(container->isVisible());
    EXPECT_TRUE(placed.control->isShowing() == placed.parent.isShowing());
}

TEST(ContainerWrapping, ClicksOutsideTheControlGoToTheParentAndOnItToTheControl)
{
    Placed placed(labelledKnob);
    // The caption below the knob is decoration: it takes no clicks.
    EXPECT_EQ(placed.parent.getComponentAt(120, 50 + 40 + 10), &placed.parent);
    // y 70 is inside the knob's rows 50..90, so that hit goes to the control.
    EXPECT_EQ(placed.parent.getComponentAt(120, 70), placed.control.get());
}

TEST(ContainerWrapping, NodesWithoutAKnownContainerTypeGetNoDecoration)
{
    // Only a Container child with a known type, matched exactly, counts. A missing type, lowercase
    // label, the unknown type Knob or another tag name leave the control directly in the parent at
    // its layout position.
    const char* nodes[] = {
        R"(<ImgKnob x="10" y="20" w="40" h="40"/>)",
        R"(<ImgKnob x="10" y="20" w="40" h="40"><Container label="Rate"/></ImgKnob>)",
        R"(<ImgKnob x="10" y="20" w="40" h="40"><Container type="label" label="Rate"/></ImgKnob>)",
        R"(<ImgKnob x="10" y="20" w="40" h="40"><Container type="Knob" label="Rate"/></ImgKnob>)",
        R"(<ImgKnob x="10" y="20" w="40" h="40"><Decoration type="Label" label="Rate"/></ImgKnob>)",
    };
    for (const char* xml : nodes)
    {
        Placed placed(xml);
        EXPECT_EQ(placed.container(), nullptr) << xml;
        EXPECT_EQ(placed.control->getParentComponent(), &placed.parent) << xml;
        EXPECT_EQ(placed.control->getPosition(), juce::Point<int>(10, 20)) << xml;
    }
}

TEST(ContainerWrapping, OnlyTheFirstContainerChildCounts)
{
    // With two Container children, only the Label counts, so the insets are its 20 pixels at the
    // bottom and none on top.
    Placed placed(R"(<ImgKnob x="10" y="20" w="40" h="40"><Container type="Label" label="One"/>)"
                  R"(<Container type="CircularScale"/></ImgKnob>)");
    ASSERT_NE(placed.container(), nullptr);
    EXPECT_EQ(placed.container()->getInsets().getTop(), 0);
    EXPECT_EQ(placed.container()->getInsets().getBottom(), 20);
}

TEST(ContainerWrapping, DestroyingTheControlTakesItsDecorationOutOfTheParent)
{
    Placed placed(labelledKnob);
    EXPECT_EQ(placed.parent.getNumChildComponents(), 1);
    // Resetting the pointer destroys the control, and the container must leave the parent with it.
    placed.control.reset();
    EXPECT_EQ(placed.parent.getNumChildComponents(), 0);
}

TEST(ContainerWrapping, RemovingTheControlFromItsContainerTakesTheDecorationAlong)
{
    Placed placed(labelledKnob);
    auto* container = placed.container();
    // Taking the control out of its container must also take the container out of the parent.
    container->removeChildComponent(placed.control.get());
    EXPECT_EQ(container->getParentComponent(), nullptr);
    EXPECT_EQ(placed.parent.getNumChildComponents(), 0);
}

TEST(ContainerWrapping, ReplacingTheDecorationKeepsThePlacedControlWhereItWas)
{
    Placed placed(labelledKnob);
    // A second initContainer swaps in a top-justified label. The inset moves to the top, the new
    // container replaces the old one in the parent, and the control still shows at 100,50.
    placed.control->initContainer(
        controlNode(R"(<ImgKnob><Container type="Label" label="Top" justification="centredTop"/></ImgKnob>)"),
        *placed.control);
    mirelund::test::drainMessageLoop();
    ASSERT_NE(placed.container(), nullptr);
    EXPECT_EQ(placed.container()->getParentComponent(), &placed.parent);
    EXPECT_EQ(placed.container()->getInsets().getTop(), 20);
    EXPECT_EQ(placed.shownAt(), juce::Point<int>(100, 50));
    EXPECT_EQ(placed.parent.getNumChildComponents(), 1);
}

namespace
{
// Counts hierarchy callbacks that arrive after its own destructor ran.
int lateCallbacks = 0;

// Sets a flag in its destructor and counts any parentHierarchyChanged call that arrives after it,
// while its bases are torn down.
class WatchingControl : public juce::Component, public ContainedComponent
{
public:
    WatchingControl() : ContainedComponent()
    {
        setBounds(10, 10, 40, 40);
        // The control passes itself as the component the container wraps, after its bounds are
        // set.
        initContainer(controlNode(labelledKnob), *this);
    }
    ~WatchingControl() override { destroyed = true; }
    void parentHierarchyChanged() override
    {
        if (destroyed)
            ++lateCallbacks;
    }
    bool destroyed = false;
};

// Same, with the decoration base listed before the component base, so the
// component part goes first.
class ReversedControl : public ContainedComponent, public juce::Component
{
public:
    ReversedControl()
    {
        setBounds(10, 10, 40, 40);
        initContainer(controlNode(labelledKnob), *this);
    }
};
} // namespace

TEST(ContainerWrapping, DeletingAControlNeverCallsBackIntoItsDestroyedParts)
{
    juce::Component parent;
    parent.setVisible(true);
    lateCallbacks = 0;
    {
        // Leaving this scope destroys the control; no late hierarchy callback and no leftover
        // container may remain.
        WatchingControl control;
        parent.addAndMakeVisible(control);
        mirelund::test::drainMessageLoop();
        ASSERT_NE(control.getContainer(), nullptr);
        EXPECT_EQ(parent.getNumChildComponents(), 1);
    }
    EXPECT_EQ(lateCallbacks, 0);
    EXPECT_EQ(parent.getNumChildComponents(), 0);

    {
        // With the bases reversed, the parent must still end up empty after destruction.
        ReversedControl control;
        parent.addAndMakeVisible(control);
        mirelund::test::drainMessageLoop();
        EXPECT_EQ(parent.getNumChildComponents(), 1);
    }
    EXPECT_EQ(parent.getNumChildComponents(), 0);
}

TEST(ContainerWrapping, DroppingTheDecorationLeavesTheControlAlone)
{
    Placed placed(labelledKnob);
    // deleteContainer removes the decoration without putting the control back in the parent, so
    // the control ends with no parent at all.
    placed.control->deleteContainer();
    EXPECT_EQ(placed.control->getContainer(), nullptr);
    EXPECT_EQ(placed.control->getParentComponent(), nullptr);
    EXPECT_EQ(placed.parent.getNumChildComponents(), 0);
}
