// The parameter panel with MIDI learn, the value tooltip of a drag and the
// reset gestures, on the flanger test layout.
#include "EditorTestSupport.h"

#include "editor/ParameterInfo.h"
#include "editor/ParameterTooltip.h"
#include "skin/PackageSkin.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
// The processor is prepared at 48 kHz with 256-sample blocks, so sendController's blocks reach the
// MIDI path. The destructor body releases it before the members are destroyed.
struct PanelFixture : ::testing::Test
{
    PanelFixture()
    {
        skins.addFlangerPackage (".", "1180", 1.0f);
        instance = std::make_unique<EditorInstance> (folders.roots());
        window = std::make_unique<OpenEditor> (*instance);
        instance->processor.prepareToPlay (48000.0, 256);
        drainMessageLoop();
    }
    ~PanelFixture() override { instance->processor.releaseResources(); }

    BasePluginEditor& editor() const { return instance->editor(); }
    // Dereferences the lookup, so the name must exist in the flanger layout.
    juce::Component& control (const char* name) const { return *editor().getSkin()->findComponent (name); }
    Parameter& feedback() const { return instance->parameter ("Feedback L/M"); }
    MidiControlMap& map() const { return instance->plugin().getMidiControlMap(); }

    // Opens the info panel for Feedback L/M, anchored at its knob. The jassert only checks in
    // debug builds.
    ParameterInfo& openPanel()
    {
        editor().openParameterInfo (feedback(), control ("FeedbackLMKnob"));
        auto* panel = editor().getParameterInfo();
        jassert (panel != nullptr);
        return *panel;
    }

    /** One audio block with a controller message at its start: the way a
        controller reaches the plug-in. */
    void sendController (int controller, int value)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, controller, value), 0);
        instance->processor.processBlock (buffer, midi);
    }

    // juce::Button::triggerClick delivers the click through the message queue, so the drain is
    // what makes the click take effect.
    static void click (juce::Button& button)
    {
        button.triggerClick();
        drainMessageLoop();
    }

    TestFolders folders;
    SkinFolder skins { folders };
    std::unique_ptr<EditorInstance> instance;
    std::unique_ptr<OpenEditor> window;
};
} // namespace

TEST_F (PanelFixture, LearnedControllerDrivesTheParameterThroughTheAudioPath)
{
    auto& panel = openPanel();
    // Expanding the panel reveals the controller row. The text "# ---" stands for no controller.
    panel.getExpandToggle().setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (panel.getNameText(), "Feedback L/M");
    EXPECT_EQ (panel.getControllerText(), "# ---");
    EXPECT_TRUE (panel.getLearnButton().isVisible());

    // Learning swaps the Learn button for OK.
    click (panel.getLearnButton());
    EXPECT_TRUE (map().isLearning());
    EXPECT_TRUE (panel.getOkButton().isVisible());
    EXPECT_FALSE (panel.getLearnButton().isVisible());

    sendController (74, 100);
    // The panel refreshes the controller text while learning.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return panel.getControllerText() == "#74"; }));
    auto* shot = &panel;
    saveScreenshot (editor().createComponentSnapshot (editor().getLocalBounds()), "editor-parameter-panel-learning");
    // OK commits the learned controller and closes the panel.
    click (shot->getOkButton());
    EXPECT_FALSE (map().isLearning());
    EXPECT_EQ (map().getController (&feedback()), 74);
    drainMessageLoop();
    EXPECT_EQ (editor().getParameterInfo(), nullptr) << "OK closes the panel";

    // Once learned, CC 74 at 0 and at 127 map to the parameter's normalised ends, 0 and 1.
    sendController (74, 0);
    EXPECT_FLOAT_EQ (feedback().getNormalisedValue(), 0.0f);
    sendController (74, 127);
    EXPECT_FLOAT_EQ (feedback().getNormalisedValue(), 1.0f);
}

TEST_F (PanelFixture, ClearThenCancelGivesTheControllerBack)
{
    // The panel must show an assignment that existed before it opened.
    map().assign (&feedback(), 20);
    auto& panel = openPanel();
    panel.getExpandToggle().setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (panel.getControllerText(), "#20");

    // Clear takes effect in the map at once, with -1 for none. Cancel then brings back the old 20
    // and leaves the panel open.
    click (panel.getClearButton());
    EXPECT_EQ (panel.getControllerText(), "# ---");
    EXPECT_EQ (map().getController (&feedback()), -1);
    click (panel.getCancelButton());
    EXPECT_EQ (panel.getControllerText(), "#20");
    EXPECT_EQ (map().getController (&feedback()), 20);
    EXPECT_NE (editor().getParameterInfo(), nullptr);

    click (panel.getClearButton());
    // Clear followed by OK keeps the removal and closes the panel.
    click (panel.getOkButton());
    EXPECT_EQ (map().getController (&feedback()), -1);
    drainMessageLoop();
    EXPECT_EQ (editor().getParameterInfo(), nullptr);
}

TEST_F (PanelFixture, ClosingThePanelWhileLearningRestoresTheAssignments)
{
    auto& other = instance->parameter ("Output Volume");
    map().assign (&feedback(), 5);
    map().assign (&other, 10);
    auto& panel = openPanel();
    panel.getExpandToggle().setToggleState (true, juce::sendNotificationSync);
    click (panel.getLearnButton());
    // CC 10 already belongs to Output Volume, so learning takes over another parameter's
    // controller.
    sendController (10, 64);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return panel.getControllerText() == "#10"; }));

    // A click elsewhere closes the transient panel.
    editor().closeTransients();
    drainMessageLoop();
    // Closing mid-learn undoes everything. Feedback is back on 5, and Output Volume keeps 10.
    EXPECT_FALSE (map().isLearning());
    EXPECT_EQ (map().getController (&feedback()), 5);
    EXPECT_EQ (map().getController (&other), 10);
    EXPECT_EQ (editor().getParameterInfo(), nullptr);
}

TEST_F (PanelFixture, LearnThenCancelKeepsTheNewControllerAndStaysOpen)
{
    auto& panel = openPanel();
    panel.getExpandToggle().setToggleState (true, juce::sendNotificationSync);
    click (panel.getLearnButton());
    sendController (33, 1);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return panel.getControllerText() == "#33"; }));
    // Unlike Clear then Cancel, Cancel after a finished learn keeps the learned 33. The panel is
    // still the same object.
    click (panel.getCancelButton());
    EXPECT_FALSE (map().isLearning());
    EXPECT_EQ (map().getController (&feedback()), 33);
    EXPECT_EQ (editor().getParameterInfo(), &panel);
}

TEST_F (PanelFixture, RightClickOpensThePanelBesideTheControl)
{
    auto& knob = control ("FeedbackLMKnob");
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    // Right button plus the popup-menu modifier, at the knob's centre.
    const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), centre,
                                  juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::popupMenuClickModifier,
                                  0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &knob, &knob, juce::Time::getCurrentTime(), centre,
                                  juce::Time::getCurrentTime(), 1, false);
    editor().mouseDown (press);
    auto* panel = editor().getParameterInfo();
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (&panel->getInfoParameter(), &feedback());
    EXPECT_TRUE (panel->isVisible() && panel->getParentComponent() == &editor());
    const auto knobArea = editor().getLocalArea (&knob, knob.getLocalBounds());
    // The panel's left edge lies 5 px past the knob's right edge, measured in editor coordinates.
    EXPECT_EQ (panel->getBoundsInParent().getX(), knobArea.getRight() + 5);
    saveScreenshot (editor().createComponentSnapshot (editor().getLocalBounds()), "editor-parameter-panel");

    // A second right click on the same control keeps the open panel.
    editor().mouseDown (press);
    // The pointer is unchanged, so the panel was kept, not rebuilt.
    EXPECT_EQ (editor().getParameterInfo(), panel);
}

TEST_F (PanelFixture, ADragShowsTheValueTooltipUntilTheGestureEnds)
{
    auto& knob = control ("FeedbackLMKnob");
    const auto start = knob.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto event = [&] (juce::Point<float> at, juce::ModifierKeys mods) {
        return juce::MouseEvent (source, at, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &knob, &knob, now, start, now, 1, false);
    };
    const auto left = juce::ModifierKeys::leftButtonModifier;

    // The press goes to both the knob and the editor, so each gets its own handling. The tooltip
    // already exists after the press.
    knob.mouseDown (event (start, left));
    editor().mouseDown (event (start, left));
    ASSERT_NE (editor().getParameterTooltip(), nullptr);
    // A 60 px upward drag changes the value that the tooltip text must match.
    knob.mouseDrag (event (start.translated (0.0f, -60.0f), left));
    drainMessageLoop();
    auto* tooltip = editor().getParameterTooltip();
    ASSERT_NE (tooltip, nullptr);
    EXPECT_TRUE (tooltip->isVisible() && tooltip->getParentComponent() == &editor());
    EXPECT_EQ (tooltip->getText(), feedback().getText());
    // Above the knob, centred on it.
    const auto knobArea = editor().getLocalArea (&knob, knob.getLocalBounds());
    // The tooltip's bottom edge touches the knob's top edge, and its centre is within 1 px of the
    // knob's centre.
    EXPECT_EQ (tooltip->getBoundsInParent().getBottom(), knobArea.getY());
    EXPECT_NEAR (tooltip->getBoundsInParent().getCentreX(), knobArea.getCentreX(), 1);
    saveScreenshot (editor().createComponentSnapshot (editor().getLocalBounds()), "editor-drag-tooltip");

    // Releasing with no buttons ends the gesture. After the drains, the tooltip must be gone.
    knob.mouseUp (event (start.translated (0.0f, -60.0f), juce::ModifierKeys()));
    drainMessageLoop();
    drainMessageLoop();
    EXPECT_EQ (editor().getParameterTooltip(), nullptr);
}

TEST_F (PanelFixture, ShiftClickResetsToTheLoadedPresetValue)
{
    const auto loaded = feedback().getValueText();
    // Moves the value away from the loaded one, so the reset is visible.
    feedback().setValueFromText ("0.9", true);
    const auto centre = control ("FeedbackLMKnob").getLocalBounds().getCentre().toFloat();
    const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), centre,
                                  juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier, 0.0f, 0.0f,
                                  0.0f, 0.0f, 0.0f, &control ("FeedbackLMKnob"), &control ("FeedbackLMKnob"),
                                  juce::Time::getCurrentTime(), centre, juce::Time::getCurrentTime(), 1, false);
    editor().mouseDown (press);
    // Shift-click restores the value the loaded preset gave.
    EXPECT_EQ (feedback().getValueText(), loaded);
}
