/*
 * Tests for the shared control base classes. Small subclasses record what the code under test
 * does: which parameters reach updateFromParameter, the order in which listeners hear events, and
 * how often size and position change. Asynchronous paths are checked by draining the message loop
 * between a change and the assertion.
 */
#include "skin/TestSkin.h"
#include "skin/binding/BaseGFXController.h"
#include "skin/binding/GUIController.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using mirelund::test::TestParameters;

namespace
{
// Records each parameter pushed into updateFromParameter, so a test sees both which parameters
// were mirrored and how often.
struct RecordingController : GUIController
{
    void updateFromParameter (Parameter* p) override { seen.add (p); }
    juce::Array<Parameter*> seen;
};

// All instances share one log, and each entry is prefixed with the listener's name, so the log
// shows the order across listeners.
struct EventLog : GUIController::Listener
{
    EventLog (juce::StringArray& l, const char* n) : log (l), name (n) {}
    void guiControllerGestureStarted (GUIController&) override { log.add (name + " begin"); }
    void guiControllerGestureEnded (GUIController&) override { log.add (name + " end"); }
    void guiControllerValueChanged (GUIController&) override { log.add (name + " value"); }
    void guiControllerEvent (GUIController&, int value) override { log.add (name + " event " + juce::String (value)); }
    juce::StringArray& log;
    juce::String name;
};

struct GeometryLog : BaseGFXController
{
    void sizeChanged() override { ++sizes; }
    void positionChanged() override { ++positions; }
    int sizes = 0, positions = 0;
};

// Returns null for malformed text; every element written in these tests parses.
std::unique_ptr<juce::XmlElement> xml (const char* text)
{
    return juce::parseXML (juce::String (text));
}
} // namespace

// Only a connectedTo link inside a links child binds. The last one that names a known parameter
// wins, unknown names are skipped (Rate then Nope keeps Rate), a watches link binds nothing, and a
// link placed directly under the element is ignored. paramReset ignores case ("TRUE" enables it),
// is turned off by "false" or "0", and is on when absent.
TEST (GUIController, BindsTheLastKnownConnectedLink)
{
    TestParameters params;
    mirelund::test::InMemorySkin skin (&params.manager);
    struct Case
    {
        const char* element;
        const char* bound; // null: nothing bound
        bool reset;
    };
    const Case cases[] = {
        { "<Display><links><link as=\"connectedTo\" param=\"Rate\"/></links></Display>", "Rate", true },
        { "<Display><links><link as=\"connectedTo\" param=\"Rate\"/><link as=\"connectedTo\" param=\"Mode\"/>"
          "</links></Display>",
          "Mode", true },
        { "<Display><links><link as=\"connectedTo\" param=\"Rate\"/><link as=\"connectedTo\" param=\"Nope\"/>"
          "</links></Display>",
          "Rate", true },
        { "<Display><links><link as=\"watches\" param=\"Rate\"/></links></Display>", nullptr, true },
        { "<Display paramReset=\"false\"><link as=\"connectedTo\" param=\"Rate\"/></Display>", nullptr, false },
        { "<Display paramReset=\"0\"/>", nullptr, false },
        { "<Display paramReset=\"TRUE\"/>", nullptr, true },
    };
    for (const auto& c : cases)
    {
        RecordingController controller;
        const auto element = xml (c.element);
        controller.initFromXml (element.get(), &skin);
        EXPECT_EQ (controller.getParameter(), c.bound != nullptr ? &params[c.bound] : nullptr) << c.element;
        EXPECT_EQ (controller.isResetEnabled(), c.reset) << c.element;
    }

    // A skin built without a manager cannot resolve a link, even a valid one, and a null element
    // must leave the controller unbound.
    RecordingController withoutManager;
    mirelund::test::InMemorySkin bareSkin;
    const auto element = xml (cases[0].element);
    withoutManager.initFromXml (element.get(), &bareSkin);
    withoutManager.initFromXml (nullptr, &skin);
    EXPECT_EQ (withoutManager.getParameter(), nullptr);
}

TEST (GUIController, RebindingMirrorsTheNewParameterAndForgetsTheOld)
{
    TestParameters params;
    RecordingController controller;
    controller.setParameter (&params["Rate"]);
    // Binding the same parameter twice pushes it once, and unbinding with null pushes nothing,
    // which is why only Rate and Depth are seen.
    controller.setParameter (&params["Rate"]);
    controller.setParameter (&params["Depth"]);
    controller.setParameter (nullptr);
    EXPECT_EQ (controller.seen, (juce::Array<Parameter*> { &params["Rate"], &params["Depth"] }));

    controller.setParameter (&params["Depth"]);
    controller.seen.clear();
    // After rebinding, changes to the old parameter Rate must no longer arrive; the Depth change
    // arrives only once the message loop runs.
    params["Rate"].setValue (3.0f, true);
    params["Depth"].setValue (3.0f, true);
    EXPECT_TRUE (controller.seen.isEmpty()) << "asynchronous only";
    mirelund::test::drainMessageLoop();
    EXPECT_EQ (controller.seen, (juce::Array<Parameter*> { &params["Depth"] }));

    // While suspended, queued updates are dropped rather than delivered, so the count stays at
    // one.
    controller.setUpdateSuspended (true);
    params["Depth"].setValue (4.0f, true);
    mirelund::test::drainMessageLoop();
    EXPECT_EQ (controller.seen.size(), 1) << "suspended while the control shows its own value";
}

// Adding a again is ignored and does not move it to the front. Every event therefore reaches b
// (the latest added) before a, and after b is removed only a hears events.
TEST (GUIController, ListenersHearTheMostRecentlyAddedFirst)
{
    juce::StringArray log;
    EventLog a (log, "a"), b (log, "b");
    GUIController controller;
    controller.addListener (&a);
    controller.addListener (&b);
    controller.addListener (&a);
    controller.notifyGestureStarted();
    controller.notifyListeners();
    controller.notifyEvent (7);
    controller.notifyGestureEnded();
    controller.removeListener (&b);
    controller.notifyListeners();
    EXPECT_EQ (log, (juce::StringArray { "b begin", "a begin", "b value", "a value", "b event 7", "a event 7", "b end",
                                         "a end", "a value" }));
}

// A 40 by 90 strip with framesNum 3 gives 40 by 30 frames placed at x and y. A missing image falls
// back to the element's w and h. Without framesNum there is one state covering the whole image. An
// element without x and y fires no position change, and an empty element fires nothing.
TEST (BaseGFXController, StripSizeAndPositionComeFromTheElement)
{
    TestParameters params;
    mirelund::test::InMemorySkin skin (&params.manager);
    skin.images["rocker.png"] = mirelund::test::solidImage (40, 90, juce::Colours::green);

    struct Case
    {
        const char* element;
        int states;
        juce::Rectangle<int> bounds;
        int sizes, positions;
    };
    const Case cases[] = {
        { "<Rocker x=\"5\" y=\"6\" w=\"70\" h=\"80\"><gfx resource=\"rocker.png\" framesNum=\"3\"/></Rocker>", 3,
          { 5, 6, 40, 30 }, 1, 1 },
        { "<Rocker x=\"5\" y=\"6\" w=\"70\" h=\"80\"><gfx resource=\"missing.png\" framesNum=\"3\"/></Rocker>", 3,
          { 5, 6, 70, 80 }, 1, 1 },
        { "<Rocker w=\"70\" h=\"80\"><gfx resource=\"rocker.png\"/></Rocker>", 1, { 0, 0, 40, 90 }, 1, 0 },
        { "<Rocker/>", 1, { 0, 0, 0, 0 }, 0, 0 },
    };
    for (const auto& c : cases)
    {
        GeometryLog fromXml;
        const auto element = xml (c.element);
        fromXml.initFromXml (element.get(), &skin);

        GeometryLog fromNode;
        fromNode.initFromNode (juce::ValueTree::fromXml (*element), skin);

        // Both ways of reading the element must agree in every respect.
        for (const auto* controller : { &fromXml, &fromNode })
        {
            EXPECT_EQ (controller->getStateCount(), c.states) << c.element;
            EXPECT_EQ (controller->getGfxBounds(), c.bounds) << c.element;
            EXPECT_EQ (controller->sizes, c.sizes) << c.element;
            EXPECT_EQ (controller->positions, c.positions) << c.element;
        }
    }

    // A strip set later decides the state count and the size.
    GeometryLog controller;
    // imageChanged runs only when setImage reports a change. A 60-pixel-high strip with five
    // states gives 12-pixel frames.
    if (controller.setImage (mirelund::test::solidImage (12, 60, juce::Colours::red), 5))
        controller.imageChanged();
    EXPECT_EQ (controller.getStateCount(), 5);
    EXPECT_EQ (controller.getGfxBounds().getWidth(), 12);
    EXPECT_EQ (controller.getGfxBounds().getHeight(), 12);
}

TEST (BlinkingComponent, FlipsItsPhaseWhileRunning)
{
    struct Blinker : BlinkingComponent
    {
        void blinkStateChanged() override { phases.add (getBlinkState()); }
        juce::Array<bool> phases;
    } blinker;

    EXPECT_FALSE (blinker.isBlinking());
    blinker.startBlinking (5);
    EXPECT_TRUE (blinker.isBlinking());
    // The assertion stops the test if three phases never arrive, so the indexing below stays
    // inside the array.
    ASSERT_TRUE (mirelund::test::runMessageLoopUntil ([&] { return blinker.phases.size() >= 3; }));
    blinker.stopBlinking();
    EXPECT_FALSE (blinker.isBlinking());
    EXPECT_EQ (blinker.phases[0], true);
    EXPECT_EQ (blinker.phases[1], false);
    EXPECT_EQ (blinker.phases[2], true);

    // Phases should start true and alternate; after stopBlinking, draining the loop must add no
    // further phase.
    const auto ticks = blinker.phases.size();
    mirelund::test::drainMessageLoop();
    EXPECT_EQ (blinker.phases.size(), ticks) << "no tick after stopping";
}
