/*
 * Tests for ParameterController: binding by name or from a parameters node, refusing kinds,
 * duplicates and unknown names, writing only into bound parameters, and gestures that host-side
 * listeners see. The value flows from the control into the parameter synchronously, but returns to
 * the control's frame only through the parameter's asynchronous notification. That is why frames
 * are checked both before and after the message loop is drained.
 */
#include "skin/TestSkin.h"
#include "skin/binding/ImageStripComponent.h"
#include "skin/binding/ParameterController.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <thread>

using mirelund::test::TestParameters;

namespace
{
/** A minimal knob in the way the image controls work: a vertical drag writes
    the normalised value inside one gesture, and the frame follows only
    through the parameter's notification. */
class DragKnob : public juce::Component, public ImageStripComponent, public ParameterController
{
public:
    // 101 frames of 10 pixels give one frame per 0.01 of normalised value, and the height of 100
    // maps each pixel of y to 0.01.
    DragKnob()
    {
        setImage (mirelund::test::solidImage (10, 1010, juce::Colours::grey), 101);
        setSize (10, 100);
    }
    void updateFromParameter (Parameter* p) override
    {
        // Counts every notification, bound or not; the frame moves only for the bound parameter.
        ++updates;
        if (p == getParameter())
            setFrameProportion (p->getNormalisedValue());
    }
    void mouseDown (const juce::MouseEvent&) override { beginGesture(); }
    void mouseDrag (const juce::MouseEvent& e) override
    {
        // Top is 1 and bottom is 0: y 30 of 100 writes 0.70.
        setParameterNormalisedValue (1.0f - (float) e.y / (float) getHeight());
        notifyListeners();
    }
    void mouseUp (const juce::MouseEvent&) override { endGesture(); }

    int updates = 0;
};

/** Accepts only switches, like an image switch. */
struct SwitchOnly : ParameterController
{
    // Only BoolParameter is accepted; the test shows that a duplicate is also reported through
    // parameterRejected.
    bool acceptsParameter (Parameter* p) override { return dynamic_cast<BoolParameter*> (p) != nullptr; }
    void parameterRejected (Parameter* p) override { rejected.add (p); }
    void parameterAdded (Parameter* p) override { added.add (p); }
    juce::Array<Parameter*> rejected, added;
};

/** What the host side sees: a synchronous listener recording events in order. */
struct HostRecorder : Parameter::Listener
{
    // Formats the normalised value to two decimals, so the log reads "change 0.70".
    void parameterChanged (Parameter& p) override { events.add ("change " + juce::String (p.getNormalisedValue(), 2)); }
    void parameterGestureStarted (Parameter&) override { events.add ("begin"); }
    void parameterGestureEnded (Parameter&) override { events.add ("end"); }
    juce::StringArray events;
};

struct OrderListener : ParameterController::Listener
{
    OrderListener (juce::StringArray& l, const char* n) : log (l), name (n) {}
    void parameterControllerValueChanged (ParameterController&) override { log.add (name); }
    juce::StringArray& log;
    juce::String name;
};

// Builds a left-button event at (5, y) aimed at c, with the press recorded at (5, 50).
juce::MouseEvent mouseAt (juce::Component& c, float y)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::Point<float> position (5.0f, y);
    return { source, position, juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, juce::Time::getCurrentTime(), { 5.0f, 50.0f }, juce::Time::getCurrentTime(), 1, false };
}
} // namespace

// The param name must match exactly in case; "depth", an unknown name and an empty name bind
// nothing.
TEST (ParameterController, BindsByNameAndRefusesUnknownOrRepeatedParameters)
{
    TestParameters params;
    struct Case
    {
        const char* param;
        bool bound;
    };
    const Case cases[] = { { "Depth", true }, { "depth", false }, { "Nope", false }, { "", false } };
    for (const auto& c : cases)
    {
        DragKnob knob;
        juce::ValueTree node ("ImgKnob");
        node.setProperty ("param", c.param, nullptr);
        EXPECT_EQ (knob.bindFromNode (node, &params.manager), c.bound) << c.param;
        EXPECT_EQ (knob.getNumParameters(), c.bound ? 1 : 0) << c.param;
    }

    DragKnob knob;
    EXPECT_FALSE (knob.bindFromNode (juce::ValueTree ("ImgKnob"), &params.manager)) << "no param attribute";
    EXPECT_TRUE (knob.addParameter (&params["Depth"]));
    EXPECT_FALSE (knob.addParameter (&params["Depth"])) << "bound once";
    EXPECT_FALSE (knob.addParameter (nullptr));
    EXPECT_EQ (knob.getNumParameters(), 1);
    // Depth defaults to 50 in 0 to 100, so 0.5 of 100 steps gives frame 50, set as soon as it is
    // bound.
    EXPECT_EQ (knob.getCurrentFrame(), 50) << "mirrors the value as soon as it is bound";

    SwitchOnly switchControl;
    EXPECT_FALSE (switchControl.addParameter (&params["Rate"]));
    EXPECT_TRUE (switchControl.addParameter (&params["Bypass"]));
    EXPECT_FALSE (switchControl.addParameter (&params["Bypass"]));
    // Rate is refused for its kind, and the second Bypass is refused as a repeat.
    EXPECT_EQ (switchControl.rejected, (juce::Array<Parameter*> { &params["Rate"], &params["Bypass"] }));
    EXPECT_EQ (switchControl.added, (juce::Array<Parameter*> { &params["Bypass"] }));
}

// Only param children of a parameters root bind, in document order: other tags and unknown names
// are skipped, and a root named params binds nothing. An index past the end gives null.
TEST (ParameterController, ParametersNodeBindsEachNamedParameterInOrder)
{
    TestParameters params;
    auto node = juce::ValueTree::fromXml ("<parameters><param name=\"Rate\"/><other name=\"Mode\"/>"
                                          "<param name=\"Unknown\"/><param name=\"Depth\"/></parameters>");
    ParameterController controller;
    controller.bindFromParametersNode (node, &params.manager);
    ASSERT_EQ (controller.getNumParameters(), 2);
    EXPECT_EQ (controller.getParameter (0), &params["Rate"]);
    EXPECT_EQ (controller.getParameter (1), &params["Depth"]);
    EXPECT_EQ (controller.getParameter (2), nullptr);

    ParameterController wrongType;
    wrongType.bindFromParametersNode (juce::ValueTree::fromXml ("<params><param name=\"Rate\"/></params>"),
                                      &params.manager);
    EXPECT_EQ (wrongType.getNumParameters(), 0);
}

TEST (ParameterController, WritesOnlyIntoBoundParameters)
{
    TestParameters params;
    ParameterController controller;
    controller.addParameter (&params["Depth"]);
    controller.addParameter (&params["Mode"]);

    // Without a target the write goes to the first bound parameter; a target that is not bound is
    // left unchanged.
    controller.setParameterValue (25.0f);
    EXPECT_FLOAT_EQ (params["Depth"].getValue(), 25.0f) << "null means the primary";
    controller.setParameterIntValue (2, &params["Mode"]);
    EXPECT_EQ (params["Mode"].getIntValue(), 2);

    controller.setParameterValue (5.0f, &params["Rate"]);
    controller.setParameterBoolValue (true, &params["Bypass"]);
    controller.setParameterNormalisedValue (1.0f, &params["Rate"]);
    EXPECT_FLOAT_EQ (params["Rate"].getValue(), 1.0f) << "unbound: unchanged";
    EXPECT_FALSE (params["Bypass"].getBoolValue()) << "unbound: unchanged";

    // With nothing bound, writes and gestures do nothing.
    ParameterController unbound;
    unbound.setParameterValue (1.0f);
    unbound.beginGesture();
    unbound.endGesture();
    EXPECT_EQ (unbound.getParameter(), nullptr);
}

TEST (ParameterController, FollowsChangesFromOtherThreadsOnTheNextMessageLoopCycle)
{
    TestParameters params;
    DragKnob knob;
    knob.addParameter (&params["Depth"]);
    mirelund::test::drainMessageLoop();
    const auto updatesBefore = knob.updates;

    // The change from another thread must not reach the control synchronously; the frame stays 50
    // until the loop runs.
    std::thread automation ([&params] { params["Depth"].setNormalisedValue (0.8f, true); });
    automation.join();
    EXPECT_EQ (knob.updates, updatesBefore) << "never synchronously from the changing thread";
    EXPECT_EQ (knob.getCurrentFrame(), 50);

    // The queued triggers are handed over before draining; only then does the frame reach 0.8 *
    // 100 = 80, with exactly one update.
    RealtimeAsyncUpdater::handOverQueuedTriggers();
    mirelund::test::drainMessageLoop();
    EXPECT_EQ (knob.getCurrentFrame(), 80);
    EXPECT_EQ (knob.updates, updatesBefore + 1);

    // A change on the message thread arrives asynchronously as well.
    params["Depth"].setNormalisedValue (0.1f, true);
    // A message-thread change is deferred too; 0.1 shows frame 10 once the loop runs.
    EXPECT_EQ (knob.getCurrentFrame(), 80);
    mirelund::test::drainMessageLoop();
    EXPECT_EQ (knob.getCurrentFrame(), 10);
}

// mouseDown begins the gesture, drags at y 30 and y 10 write 0.70 and 0.90, and mouseUp ends it.
// The synchronous host listener sees all four in order while the gesture is active. first is added
// twice but is heard once per change, after second, the latest added.
TEST (ParameterController, DragWritesInsideOneGestureThatTheHostSees)
{
    TestParameters params;
    auto& depth = params["Depth"];
    DragKnob knob;
    knob.addParameter (&depth);
    juce::StringArray order;
    OrderListener first (order, "first"), second (order, "second");
    knob.addListener (&first);
    knob.addListener (&second);
    knob.addListener (&first);

    HostRecorder host;
    depth.addSyncListener (&host);
    knob.mouseDown (mouseAt (knob, 50.0f));
    knob.mouseDrag (mouseAt (knob, 30.0f));
    knob.mouseDrag (mouseAt (knob, 10.0f));
    EXPECT_TRUE (depth.isGestureActive());
    knob.mouseUp (mouseAt (knob, 10.0f));
    depth.removeSyncListener (&host);

    EXPECT_EQ (host.events, (juce::StringArray { "begin", "change 0.70", "change 0.90", "end" }));
    EXPECT_FALSE (depth.isGestureActive());
    EXPECT_EQ (order, (juce::StringArray { "second", "first", "second", "first" })) << "latest listener first";

    // The drag only writes the parameter; the frame reaches 90 when the notification is delivered.
    EXPECT_EQ (knob.getCurrentFrame(), 50) << "the control shows the value only once the parameter says so";
    mirelund::test::drainMessageLoop();
    EXPECT_EQ (knob.getCurrentFrame(), 90);
}

// A notification is queued while the knob exists; draining after the knob is destroyed must not
// reach it, and the value written stays.
TEST (ParameterController, StopsListeningWhenDestroyed)
{
    TestParameters params;
    {
        DragKnob knob;
        knob.addParameter (&params["Depth"]);
        params["Depth"].setNormalisedValue (0.3f, true);
    }
    // The pending notification must not reach the deleted control.
    mirelund::test::drainMessageLoop();
    EXPECT_FLOAT_EQ (params["Depth"].getNormalisedValue(), 0.3f);
}
