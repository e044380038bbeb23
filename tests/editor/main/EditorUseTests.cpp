// The flanger's editor as a musician uses it, on the artwork skins: value
// texts right after a link or Auto Mix switch, the clock without audio, the
// MIDI button, the keyboard (focus order, focus ring, Escape), hover help,
// quick clicks on the preset arrows, the strip on the screen it opens on and
// the window put back after it, the gear from the keyboard, the value on a
// wheel step and synced rates as note values.
#include "RealSkinFixture.h"

#include "browser/ContentBrowser.h"
#include "dsp/MirelundCore.h"
#include "editor/FocusRing.h"
#include "editor/MidiLearnOverlay.h"
#include "editor/MirelundEditor.h"
#include "editor/ParameterInfo.h"
#include "editor/ParameterTooltip.h"
#include "skin/Panel.h"
#include "skin/controls/GFXMultiStateButton.h"
#include "skin/controls/ImgButton.h"
#include "skin/controls/TextDisplay.h"
#include "skin/theme/GlobalGuiTheme.h"
#include "support/HeadlessPeer.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
/** A desktop component without a native window holding the host's editor
    window, so the keyboard focus and key presses work as in a host. */
class HeadlessHost : public juce::Component
{
public:
    // Sets its own size from the editor window before joining the desktop, so the peer that
    // addToDesktop asks for through createNewPeer starts at the window's size, with the window at
    // its top left.
    explicit HeadlessHost (juce::Component& content)
    {
        setBounds (content.getBounds().withZeroOrigin());
        addAndMakeVisible (content);
        setVisible (true);
        addToDesktop (0);
    }
    // Takes the window out first, so it is not left inside a component that is being destroyed;
    // removeFromDesktop then lets JUCE delete the headless peer.
    ~HeadlessHost() override
    {
        removeAllChildren();
        removeFromDesktop();
    }
    // JUCE calls this from addToDesktop and owns the returned peer. A HeadlessPeer in place of a
    // native one lets focus changes and key presses go through JUCE's usual peer path without a
    // real window.
    juce::ComponentPeer* createNewPeer (int styleFlags, void*) override { return new HeadlessPeer (*this, styleFlags); }
    // Follows the window's size as a host frame would: when the strip makes the editor taller, the
    // host grows with it and keeps its position, which the window placement test reads.
    void childBoundsChanged (juce::Component* child) override { setSize (child->getWidth(), child->getHeight()); }
};

// "." is the theme argument for the default skin; it reads as "Light" in failure messages and
// screenshot names, so themeName(".") is "Light" and themeName("Dark") stays "Dark".
juce::String themeName (const juce::String& theme) { return theme == "." ? juce::String ("Light") : theme; }

struct EditorUse : RealSkinEditor
{
    // The name must belong to a TextDisplay in the installed skin. The jassert catches a wrong
    // name in debug builds.
    TextDisplay& display (const char* name) const
    {
        auto* text = dynamic_cast<TextDisplay*> (find (name));
        jassert (text != nullptr);
        return *text;
    }

    /** A press and release with nothing in between, as a touchpad tap gives. */
    void tap (juce::Component& on, juce::Point<float> at)
    {
        // Nothing is dispatched through the desktop here, so each receiver is called by hand. The
        // control gets the press, then the editor gets the same event, as the editor listening on
        // the panel would. The release carries no button modifiers, and no message loop runs
        // between these calls.
        const auto left = juce::ModifierKeys::leftButtonModifier;
        on.mouseDown (mouseEvent (on, at, at, left));
        editor().mouseDown (mouseEvent (on, at, at, left));
        on.mouseUp (mouseEvent (on, at, at, juce::ModifierKeys()));
    }
};
} // namespace

// Each case pairs a switch with a readout and the parameter the readout normally shows. Every case
// ends with its switch On, so after the loop all four links and Auto Mix are on.
TEST_F (EditorUse, ValueTextsFollowTheirLinkAndAutoMixSwitchesAtOnce)
{
    struct Case
    {
        const char* switchName;
        const char* display;
        const char* parameter;
    };
    const Case cases[] = {
        { "Delay Offset Link", "DelayOffsetRSValue", "Delay Offset R/S" },
        { "LFO Rate Link", "LFORateRSValue", "LFO Rate R/S" },
        { "LFO Depth Link", "LFODepthRSValue", "LFO Depth R/S" },
        { "Feedback Link", "FeedbackRSValue", "Feedback R/S" },
        { "Mistress Auto Mix Mode", "GainLMValue", "Gain L/M" },
        { "Mistress Auto Mix Mode", "GainRSValue", "Gain R/S" },
        { "Mistress Auto Mix Mode", "FXAmountValue", "FX Amount" },
    };
    for (const auto& c : cases)
    {
        // Only the switch moves: the text changes without a change of its own value.
        instance->set (c.switchName, "On");
        // The readout is read only after the pending messages have run, so any update the editor
        // queues has reached it.
        drainMessageLoop();
        EXPECT_EQ (display (c.display).getText(), "Inactive") << c.switchName << " on: " << c.display;

        instance->set (c.switchName, "Off");
        drainMessageLoop();
        // The parameter's own text must differ from "Inactive", or the check below could not tell
        // the two states apart.
        const auto own = instance->parameter (c.parameter).getText();
        EXPECT_NE (own, "Inactive") << c.parameter;
        EXPECT_EQ (display (c.display).getText(), own) << c.switchName << " off: " << c.display;

        // Switching on again after a value was shown checks the way back to "Inactive" too, not
        // only the first state.
        instance->set (c.switchName, "On");
        drainMessageLoop();
        EXPECT_EQ (display (c.display).getText(), "Inactive") << c.switchName << " on again: " << c.display;
    }

    // The knobs Auto Mix overrides read as subordinate while it is on.
    for (const auto* autoMix : { "On", "Off", "On" })
    {
        // On, Off, On: the knobs must fade to inactiveAlpha, come back to full opacity and fade
        // again, each within 0.01.
        instance->set ("Mistress Auto Mix Mode", autoMix);
        drainMessageLoop();
        for (const auto* knob : { "GainLMKnob", "GainRSKnob", "FXAmountKnob" })
            EXPECT_NEAR (find (knob)->getAlpha(), juce::String (autoMix) == "On" ? MirelundEditor::inactiveAlpha : 1.0f, 0.01f)
                << knob << " with Auto Mix " << autoMix;
    }
    // Auto Mix is on here because the loop above ends with "On".
    saveScreenshot (snapshot(), "editor-auto-mix-on");

    // All links are still on from the first loop. Turning only the depth link and Auto Mix off
    // shows the depth R/S and gain readouts with their own values, while the other linked readouts
    // stay "Inactive".
    instance->set ("LFO Depth Link", "Off");
    instance->set ("Mistress Auto Mix Mode", "Off");
    drainMessageLoop();
    saveScreenshot (snapshot(), "editor-unlinked-depth-texts");
}

TEST_F (EditorUse, TheClockFollowsTheSettingsWhileNoAudioFlows)
{
    // The reference cast throws std::bad_cast if the editor is not a MirelundEditor, which ends
    // the test.
    auto& flanger = dynamic_cast<MirelundEditor&> (editor());
    auto& clock = instance->parameter ("Current BBD Frequency");
    // Prepared, but not a single block processed: the core has published nothing.
    editor().timerCallback();
    const float atStart = flanger.getSettingsBbdFrequency();
    EXPECT_GT (atStart, 1000.0f);
    EXPECT_FLOAT_EQ (clock.getValue(), atStart);
    EXPECT_EQ (display ("BBDClockDisplay").getText(), clock.getText());
    EXPECT_TRUE (clock.getText().isNotEmpty());

    // Each length step doubles the buckets, and so the clock that gives the same delay.
    struct Case
    {
        const char* length;
        float ratioTo256;
    };
    // The clock scales with the bucket count. For example, "512" has twice the buckets of "256",
    // so its clock is twice the 256 clock, and "16" gives one sixteenth.
    for (const auto& c : { Case { "16", 1.0f / 16.0f }, Case { "64", 0.25f }, Case { "256", 1.0f }, Case { "512", 2.0f } })
    {
        // Sets the length, lets the messages run, then calls the timer once, so the clock
        // parameter holds the value for this length.
        instance->set ("BBD Length", c.length);
        drainMessageLoop();
        editor().timerCallback();
        // Switches to 256 only to read the settings clock for that length, then sets the length
        // back. The clock parameter is not refreshed in between, because no timer call runs, so it
        // still holds the value for c.length.
        instance->set ("BBD Length", "256");
        const float at256 = flanger.getSettingsBbdFrequency();
        instance->set ("BBD Length", c.length);
        // The ratio must match within 1e-5, so a clock that is off by even a small fraction of a
        // hertz fails.
        EXPECT_NEAR (clock.getValue() / at256, c.ratioTo256, 1.0e-5f) << c.length;
    }
    saveScreenshot (snapshot(), "editor-clock-without-audio");
}

TEST_F (EditorUse, TheSettingsClockIsTheCoresClockWhenTheSweepStandsStill)
{
    // With no depth the LFO moves nothing: the running core's clock is the settings' clock.
    instance->set ("LFO Depth L/M", "0");
    // The length, range and offset give a fixed working point. With depth 0 the core's clock
    // should then stay at one value.
    instance->set ("BBD Length", "128");
    instance->set ("BBD Frequency Range", "0.3");
    instance->set ("Delay Offset L/M", "0.4");
    drainMessageLoop();
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    // A fixed seed gives the same noise, between -0.25 and 0.25, on every run. 200 blocks of 256
    // samples let the core settle and publish its clock.
    juce::Random random (7);
    for (int block = 0; block < 200; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);
        instance->processor.processBlock (buffer, midi);
    }
    // The cast yields null if the core is not a MirelundCore. The ASSERT then stops the test
    // before the core is used.
    auto* core = dynamic_cast<MirelundCore*> (instance->plugin().getCore());
    ASSERT_NE (core, nullptr);
    const float live = core->getCurrentBbdFrequency();
    ASSERT_GT (live, 0.0f);
    const float fromSettings = dynamic_cast<MirelundEditor&> (editor()).getSettingsBbdFrequency();
    // Compares as a ratio within 1e-4, so the tolerance is relative to the clock frequency rather
    // than fixed in hertz.
    EXPECT_NEAR (fromSettings / live, 1.0f, 1.0e-4f) << live << " Hz live, " << fromSettings << " Hz from the settings";
}

TEST_F (EditorUse, QuickTapsOnThePresetArrowsAreEveryOneTaken)
{
    auto* next = dynamic_cast<ImgButton*> (find ("PresetNext"));
    ASSERT_NE (next, nullptr);
    // A known start preset makes the sequence of names the same on every run.
    ASSERT_TRUE (instance->plugin().loadPresetByName ("Guitar Doubler", 0));
    drainMessageLoop();

    // Ten taps, each over before the message loop runs: ten steps forward.
    juce::StringArray forward { instance->text ("Preset Name") };
    for (int i = 0; i < 10; ++i)
    {
        tap (*next, next->getLocalBounds().getCentre().toFloat());
        drainMessageLoop();
        forward.add (instance->text ("Preset Name"));
        EXPECT_NE (forward[i + 1], forward[i]) << "tap " << i;
    }
    // Stepping back one at a time passes the same presets: no tap counted twice or lost.
    juce::StringArray backward { instance->text ("Preset Name") };
    // Starts at forward[10] and inserts each earlier name at the front. If every step back undoes
    // exactly one tap, the eleven names line up with forward.
    for (int i = 0; i < 10; ++i)
    {
        editor().performBrowserAction (BasePluginEditor::presetPrevious);
        drainMessageLoop();
        backward.insert (0, instance->text ("Preset Name"));
    }
    EXPECT_EQ (backward, forward);

    // Two taps before the loop runs at all still give two steps.
    ASSERT_EQ (instance->text ("Preset Name"), forward[0]);
    // Both taps land before any message runs. Two steps from forward[0] must reach forward[2], so
    // neither tap is merged with the other or dropped.
    tap (*next, next->getLocalBounds().getCentre().toFloat());
    tap (*next, next->getLocalBounds().getCentre().toFloat());
    drainMessageLoop();
    EXPECT_EQ (instance->text ("Preset Name"), forward[2]);
}

TEST_F (EditorUse, TheMidiButtonPicksTheControlToLearn)
{
    auto* midi = dynamic_cast<GFXMultiStateButton*> (find ("MidiLearnButton"));
    ASSERT_NE (midi, nullptr);
    // State 0 is the unlit button; the button shows 1 while learning is on.
    EXPECT_EQ (midi->getState(), 0);

    // triggerClick posts its click to the message loop, so the mode is awaited rather than checked
    // at once.
    midi->triggerClick();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor().isMidiLearnMode(); }));
    EXPECT_EQ (midi->getState(), 1) << "lit while learning";
    auto* overlay = editor().getMidiLearnOverlay();
    ASSERT_NE (overlay, nullptr);
    auto* knob = find ("FeedbackLMKnob");
    // Takes the knob's centre in editor coordinates and subtracts the overlay's position, which
    // gives the same point in the overlay's own coordinates.
    const auto onKnob = editor().getLocalArea (knob, knob->getLocalBounds()).getCentre() - overlay->getPosition();
    EXPECT_EQ (overlay->controlAt (onKnob), knob);
    // Moves the pointer over the knob before the screenshot, so the overlay has seen it there.
    overlay->mouseMove (mouseEvent (*overlay, onKnob.toFloat(), onKnob.toFloat(), {}));
    saveScreenshot (snapshot(), "editor-midi-learn-mode");

    // The click picks the knob without moving it and opens its panel already learning.
    const auto before = instance->parameter ("Feedback L/M").getValue();
    overlay->mouseDown (mouseEvent (*overlay, onKnob.toFloat(), onKnob.toFloat(), juce::ModifierKeys::leftButtonModifier));
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! editor().isMidiLearnMode(); }));
    auto* panel = editor().getParameterInfo();
    ASSERT_NE (panel, nullptr);
    // The panel's parameter is compared by address, so it must be the plugin's own Feedback L/M
    // object and not a copy.
    EXPECT_EQ (&panel->getInfoParameter(), &instance->parameter ("Feedback L/M"));
    EXPECT_TRUE (panel->isLearning());
    EXPECT_TRUE (instance->plugin().getMidiControlMap().isLearning());
    EXPECT_EQ (instance->parameter ("Feedback L/M").getValue(), before);
    EXPECT_EQ (midi->getState(), 0);
    saveScreenshot (snapshot(), "editor-midi-learn-picked");

    // The button again, or a click beside every control, leaves the mode.
    midi->triggerClick();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor().isMidiLearnMode(); }));
    midi->triggerClick();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! editor().isMidiLearnMode(); }));
    midi->triggerClick();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor().isMidiLearnMode(); }));
    // A point 4 px in from the editor's bottom-left corner. The ASSERT that follows makes sure no
    // control sits there, so the click is truly beside all of them.
    const juce::Point<float> empty (4.0f, (float) editor().getHeight() - 4.0f);
    ASSERT_EQ (editor().getMidiLearnOverlay()->controlAt (empty.toInt()), nullptr);
    editor().getMidiLearnOverlay()->mouseDown (mouseEvent (*editor().getMidiLearnOverlay(), empty, empty,
                                                           juce::ModifierKeys::leftButtonModifier));
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! editor().isMidiLearnMode(); }));
}

TEST_F (EditorUse, TabFollowsThePanelsReadingOrder)
{
    // Sections in signal order, left to right, L/M before its link and R/S.
    const char* const expected[] = { "PresetPrevious",     "PresetNext",         "PresetSave",  "MidiLearnButton",
                                     "PreampKnob",         "CrossfadeKnob",      "MSModeButton",
                                     "DelayOffsetLMKnob",  "DelayOffsetLinkButton", "DelayOffsetRSKnobLinked",
                                     "LFORateLMKnob",      "LFORateLinkButton",  "LFORateRSKnobLinked",
                                     "LFODepthLMKnob",     "LFODepthLinkButton", "LFODepthRSKnobLinked",
                                     "LFOPhaseKnob",       "LFOSyncSwitch",      "LFOCurveSwitch",
                                     "BBDRangeKnob",       "BBDLengthSwitch",    "FeedbackLMKnob",
                                     "FeedbackLinkButton", "FeedbackRSKnobLinked", "LowCutSwitch",
                                     "GainLMKnob",         "GainRSKnob",         "AutoMixButton",
                                     "FXAmountKnob",       "OutputVolumeKnob" };
    // With every link on, the R/S knobs in the list are their "Linked" versions. Sync off leaves
    // the LFO rate knob as it is named in the list.
    for (const auto* linkName : { "Delay Offset Link", "LFO Rate Link", "LFO Depth Link", "Feedback Link" })
        instance->set (linkName, "On");
    instance->set ("LFO Sync", "Off");
    drainMessageLoop();
    for (const auto& theme : { juce::String ("."), juce::String ("Dark") })
    {
        ASSERT_TRUE (install ({ theme, "1180" }));
        auto traverser = editor().createKeyboardFocusTraverser();
        juce::StringArray order;
        // Only components inside the root panel count, so controls that belong to the editor
        // itself are left out of the order.
        for (auto* c : traverser->getAllComponents (&editor()))
            if (editor().getRootPanel()->isParentOf (c))
                order.add (c->getName());
        juce::StringArray wanted;
        for (const auto* name : expected)
            wanted.add (name);
        // Anything else focusable may sit between, but these come in this order.
        int at = 0;
        for (const auto& name : order)
            if (at < wanted.size() && name == wanted[at])
                ++at;
        EXPECT_EQ (at, wanted.size()) << themeName (theme) << ": stopped before " << wanted[at] << " in "
                                      << order.joinIntoString (", ");
    }
}

TEST_F (EditorUse, TheKeyboardFocusWearsARingAndEscapeClosesTheTopmostThing)
{
    // The host gives the editor a peer, which grabKeyboardFocus needs before the knob can take the
    // focus.
    HeadlessHost host (*window->wrapper);
    for (const auto& theme : { juce::String ("."), juce::String ("Dark") })
    {
        for (const auto* size : { "944", "1475" })
        {
            ASSERT_TRUE (install ({ theme, size }));
            const auto name = themeName (theme) + "-" + size;
            auto* knob = find ("LFODepthLMKnob");
            knob->grabKeyboardFocus();
            ASSERT_TRUE (knob->hasKeyboardFocus (false)) << name;
            ASSERT_NE (editor().getFocusRing(), nullptr);
            auto& ring = *editor().getFocusRing();
            // The desktop reports focus changes asynchronously.
            ASSERT_TRUE (runMessageLoopUntil ([&] { return ring.getTarget() == knob; })) << name;
            EXPECT_TRUE (ring.isVisible()) << name;
            const auto knobArea = editor().getLocalArea (knob, knob->getLocalBounds());
            // The ring covers the knob's area in editor coordinates, grown by FocusRing::margin on
            // every side.
            EXPECT_EQ (ring.getBoundsInParent(), knobArea.expanded (FocusRing::margin)) << name;
            // The ring is drawn in the accent colour on the panel.
            const auto image = snapshot();
            // Samples the pixel at the knob's centre x, one pixel inside the ring's top edge,
            // which lies at the knob's top minus the margin.
            const auto onRing = image.getPixelAt (knobArea.getCentreX(), knobArea.getY() - FocusRing::margin + 1);
            const juce::SharedResourcePointer<GlobalGuiTheme> colours;
            const auto accent = colours->getColour (GlobalGuiTheme::highlightColour);
            // Sums the differences of the three colour channels and expects less than 40. For
            // example, being off by 10 in each channel gives 30 and passes.
            EXPECT_LT (std::abs ((int) onRing.getRed() - (int) accent.getRed())
                           + std::abs ((int) onRing.getGreen() - (int) accent.getGreen())
                           + std::abs ((int) onRing.getBlue() - (int) accent.getBlue()),
                       40)
                << name << ": " << onRing.toDisplayString (false) << " for " << accent.toDisplayString (false);
            saveScreenshot (image, "editor-focus-ring-" + name);

            // Tab moves the ring on to the next control of the panel: the link beside the knob.
            knob->moveKeyboardFocusToSibling (true);
            auto* link = find ("LFODepthLinkButton");
            EXPECT_TRUE (link->hasKeyboardFocus (false)) << name;
            EXPECT_TRUE (runMessageLoopUntil ([&] { return ring.getTarget() == link; })) << name;
            link->giveAwayKeyboardFocus();
            EXPECT_TRUE (runMessageLoopUntil ([&] { return ! ring.isVisible(); })) << name;
        }
    }

    ASSERT_TRUE (install ({ ".", "1180" }));
    // Escape: the parameter panel first, then the strip (as Cancel), then nothing.
    instance->set ("Feedback L/M", "0.25");
    // A 1600 px high screen leaves room for the strip in the editor, so the strip opens inside the
    // editor at this size.
    editor().getScreenArea = [] { return juce::Rectangle<int> (0, 0, 2560, 1600); };
    editor().presetNameDisplayAction (*editor().getPresetNameDisplay(), BasePluginEditor::presetBrowse);
    ASSERT_TRUE (editor().isStripOpen());
    // Moves the results list down by one, so the strip has a changed selection for Cancel to undo.
    editor().getBrowser (0)->getResultsList().step (false, 1, false);
    drainMessageLoop();
    editor().openParameterInfo (instance->parameter ("Preamp"), *find ("PreampKnob"));
    ASSERT_NE (editor().getParameterInfo(), nullptr);
    const juce::KeyPress escape (juce::KeyPress::escapeKey);
    // The first Escape closes only the parameter panel. The strip must still be open afterwards.
    EXPECT_TRUE (editor().keyPressed (escape));
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor().getParameterInfo() == nullptr || ! editor().getParameterInfo()->isVisible(); }));
    EXPECT_TRUE (editor().isStripOpen());
    EXPECT_TRUE (editor().keyPressed (escape));
    drainMessageLoop();
    EXPECT_FALSE (editor().isStripOpen());
    EXPECT_EQ (instance->text ("Feedback L/M"), "0.25") << "Escape is Cancel";
    // With nothing left open, Escape is not handled, so the key is passed on.
    EXPECT_FALSE (editor().keyPressed (escape));
}

TEST_F (EditorUse, EveryControlSaysWhatItDoesOnHover)
{
    for (const auto& theme : { juce::String ("."), juce::String ("Dark") })
    {
        ASSERT_TRUE (install ({ theme, "1180" }));
        int controls = 0;
        // A lambda cannot name itself, so it gets itself as self to recurse. Children are checked
        // before the component itself.
        const auto check = [&] (juce::Component& component, auto& self) -> void
        {
            for (auto* child : component.getChildren())
                self (*child, self);
            Parameter* parameter = nullptr;
            if (auto* controller = dynamic_cast<ParameterController*> (&component))
                parameter = controller->getParameter (0);
            else if (auto* gui = dynamic_cast<GUIController*> (&component))
                parameter = gui->getParameter();
            // Only controls that have a parameter and take keyboard focus are counted and checked.
            if (parameter == nullptr || ! component.getWantsKeyboardFocus())
                return;
            ++controls;
            auto* client = dynamic_cast<juce::TooltipClient*> (&component);
            // An ASSERT inside the lambda returns from the lambda only, so a failure skips this
            // control and the walk goes on.
            ASSERT_NE (client, nullptr) << component.getName();
            const auto tip = client->getTooltip();
            EXPECT_TRUE (tip.isNotEmpty()) << component.getName();
            // A tip that only repeats the parameter's name fails, because it does not say what the
            // control does.
            EXPECT_NE (tip, parameter->getName()) << component.getName() << ": says what it does, not only its name";
            EXPECT_FALSE (tip.containsChar ('\n')) << component.getName() << ": one line";
        };
        check (*editor().getRootPanel(), check);
        // More than 25 controls must be checked, so a walk that finds too few controls fails
        // instead of passing with little checked.
        EXPECT_GT (controls, 25) << themeName (theme);

        // These controls may have no parameter, so the walk above could skip them; each is checked
        // by name instead.
        for (const auto* icon : { "Settings", "MidiLearnButton", "PresetName" })
        {
            auto* client = dynamic_cast<juce::TooltipClient*> (find (icon));
            ASSERT_NE (client, nullptr) << icon;
            EXPECT_TRUE (client->getTooltip().isNotEmpty()) << icon;
        }
    }
}

TEST_F (EditorUse, TheStripFitsTheScreenItOpensOn)
{
    struct Case
    {
        const char* size;
        int screenHeight;
        int stripHeight; // 0: no room, the browser opens as a front window
    };
    // Examples: on a 1080 px screen the 1180 panel (640 high) leaves 1080 − 100 − 640 = 340 px,
    // and the strip takes all of it; on a 900 px screen only 160 px are left, and the browser
    // opens as a front window. On 1600 px, 860 px are left, but the strip is 640 high, the panel's
    // own height, just as it is 960 for the 1770 panel on 2160.
    const Case cases[] = {
        // Panels are 512, 640, 800 and 960 high; 100 px stay free for the host's frame.
        { "1180", 1600, 640 }, { "1180", 1080, 340 }, { "1180", 900, 0 },    { "944", 1080, 460 },
        { "1475", 1080, 0 },   { "1475", 1440, 540 }, { "1770", 2160, 960 },
    };
    for (const auto& c : cases)
    {
        const auto name = juce::String (c.size) + " on " + juce::String (c.screenHeight);
        ASSERT_TRUE (install ({ ".", c.size }));
        // c is captured by reference and outlives every call made during this iteration.
        editor().getScreenArea = [&c] { return juce::Rectangle<int> (0, 0, 1920, c.screenHeight); };
        // Read before the browser opens, so the panel height does not include any strip.
        const int panel = editor().getPanelHeight();
        EXPECT_EQ (editor().getFittingStripHeight(), c.stripHeight) << name;

        editor().presetNameDisplayAction (*editor().getPresetNameDisplay(), BasePluginEditor::presetBrowse);
        drainMessageLoop();
        auto* browser = editor().getBrowser (0);
        ASSERT_TRUE (browser->isVisible()) << name;
        if (c.stripHeight > 0)
        {
            EXPECT_FALSE (browser->isOpenAsFrontWindow()) << name;
            EXPECT_EQ (browser->getParentComponent(), &editor()) << name << ": the strip is shown in the editor";
            EXPECT_EQ (editor().getHeight(), panel + c.stripHeight) << name;
            // The editor plus the host frame allowance must still fit on the screen.
            EXPECT_LE (editor().getHeight() + LumenrailEffectEditor::windowFrameAllowance, c.screenHeight) << name;
        }
        else
        {
            EXPECT_TRUE (browser->isOpenAsFrontWindow()) << name;
            EXPECT_EQ (editor().getHeight(), panel) << name;
            // As a front window, the browser lies within the editor's bounds.
            EXPECT_TRUE (editor().getLocalBounds().contains (editor().getLocalArea (browser, browser->getLocalBounds()))) << name;
        }
        if (juce::String (c.size) != "1770")
            saveScreenshot (snapshot(), "editor-browser-" + juce::String (c.size) + "-screen-" + juce::String (c.screenHeight));
        browser->close (true);
        drainMessageLoop();
        // Closing the browser gives the editor back exactly its panel height, in both the strip
        // case and the front window case.
        EXPECT_EQ (editor().getHeight(), panel) << name;
    }
}

TEST_F (EditorUse, TheGearTakesTheKeyboardAndOpensItsMenuOnSpaceOrReturn)
{
    HeadlessHost host (*window->wrapper);
    for (const auto& theme : { juce::String ("."), juce::String ("Dark") })
        for (const auto* size : { "944", "1475" })
        {
            ASSERT_TRUE (install ({ theme, size }));
            // The gear is the editor's settings component, with the name "Settings" in the Tab
            // order below.
            auto* gear = editor().getSettingsComponent();
            ASSERT_NE (gear, nullptr);
            EXPECT_TRUE (gear->getWantsKeyboardFocus()) << themeName (theme);

            // In the Tab order right after the MIDI button, the header's last control.
            auto traverser = editor().createKeyboardFocusTraverser();
            juce::StringArray order;
            for (auto* c : traverser->getAllComponents (&editor()))
                if (editor().getRootPanel()->isParentOf (c))
                    order.add (c->getName());
            // If neither control is found, this compares -1 with 0 and fails.
            EXPECT_EQ (order.indexOf ("Settings"), order.indexOf ("MidiLearnButton") + 1) << order.joinIntoString (", ");

            for (const auto key : { (int) juce::KeyPress::spaceKey, (int) juce::KeyPress::returnKey })
            {
                gear->grabKeyboardFocus();
                ASSERT_TRUE (gear->hasKeyboardFocus (false)) << themeName (theme);
                // The ring shows where the keyboard is (the desktop reports focus asynchronously).
                ASSERT_NE (editor().getFocusRing(), nullptr);
                EXPECT_TRUE (runMessageLoopUntil ([&] { return editor().getFocusRing()->getTarget() == gear; }));
                // The menu shows up as a new child of the editor, so the number of children before
                // the key press tells whether a menu opened.
                const int childrenBefore = editor().getNumChildComponents();
                ASSERT_NE (host.getPeer(), nullptr);
                // The key goes through the host's peer, so JUCE hands it to the focused gear as a
                // host would, instead of calling the gear directly.
                EXPECT_TRUE (host.getPeer()->handleKeyPress (juce::KeyPress (key)));
                ASSERT_TRUE (runMessageLoopUntil ([&] { return editor().getNumChildComponents() > childrenBefore; })) << key;
                if (key == juce::KeyPress::spaceKey)
                {
                    saveScreenshot (snapshot(), "editor-gear-keyboard-menu-" + themeName (theme) + "-" + size);
                }
                // Closes the menu and waits until the child count is back, so the next key starts
                // from the same state.
                juce::PopupMenu::dismissAllActiveMenus();
                ASSERT_TRUE (runMessageLoopUntil ([&] { return editor().getNumChildComponents() == childrenBefore; }));
            }
            // Other keys are left to the editor (Tab, Escape and the rest).
            gear->grabKeyboardFocus();
            const int childrenBefore = editor().getNumChildComponents();
            // handleKeyPress returns false because no component took the key.
            EXPECT_FALSE (host.getPeer()->handleKeyPress (juce::KeyPress ('x')));
            drainMessageLoop();
            EXPECT_EQ (editor().getNumChildComponents(), childrenBefore) << "no menu";
        }
}

TEST_F (EditorUse, AWheelStepShowsTheValueForAMoment)
{
    for (const auto& theme : { juce::String ("."), juce::String ("Dark") })
        for (const auto* size : { "944", "1475" })
        {
            const auto name = themeName (theme) + "-" + size;
            ASSERT_TRUE (install ({ theme, size }));
            auto* knob = find ("FeedbackLMKnob");
            ASSERT_NE (knob, nullptr);
            auto& feedback = instance->parameter ("Feedback L/M");
            // Feedback starts at 0.5, so there is room for the wheel to turn it up.
            instance->set ("Feedback L/M", "0.5");
            drainMessageLoop();
            const auto before = feedback.getNormalisedValue();

            // The wheel reaches the knob, then the editor listening on the panel.
            const auto at = knob->getLocalBounds().getCentre().toFloat();
            const auto event = mouseEvent (*knob, at, at, juce::ModifierKeys());
            juce::MouseWheelDetails wheel {};
            // A positive deltaY is an upward wheel step.
            wheel.deltaY = 0.25f;
            // The knob and the editor are both called by hand: the knob turns the value, and the
            // editor shows the tooltip.
            knob->mouseWheelMove (event, wheel);
            editor().mouseWheelMove (event, wheel);
            drainMessageLoop();

            EXPECT_GT (feedback.getNormalisedValue(), before) << name << ": the wheel turned the knob up";
            auto* tooltip = editor().getParameterTooltip();
            ASSERT_NE (tooltip, nullptr) << name;
            EXPECT_TRUE (tooltip->isVisible()) << name;
            EXPECT_EQ (tooltip->getText(), feedback.getText()) << name;
            // Above the knob (to a pixel: the tooltip is laid out at the GUI scale).
            EXPECT_NEAR (tooltip->getBoundsInParent().getBottom(), editor().getLocalArea (knob, knob->getLocalBounds()).getY(), 1) << name;
            saveScreenshot (snapshot(), "editor-wheel-tooltip-" + name);

            // A second step keeps it up with the new value.
            knob->mouseWheelMove (event, wheel);
            editor().mouseWheelMove (event, wheel);
            drainMessageLoop();
            ASSERT_NE (editor().getParameterTooltip(), nullptr) << name;
            EXPECT_EQ (editor().getParameterTooltip()->getText(), feedback.getText()) << name;

            // Once the wheel rests it goes.
            EXPECT_TRUE (runMessageLoopUntil ([&] { return editor().getParameterTooltip() == nullptr; },
                                              ParameterTooltip::wheelHoldMs * 10)) << name;
        }
}

TEST_F (EditorUse, SyncedRatesReadAsNoteValuesInTheEditorOnly)
{
    struct Case
    {
        const char* sync;
        const char* rate;
        const char* shown;
    };
    // Whole-note items gain "/1", and the sync mode adds "T" for triplet or "D" for dotted. For
    // example, "8" in Triplet reads "8/1T", and "1/16" reads "1/16T".
    const Case cases[] = {
        { "Full", "32", "32/1" },     { "Full", "1", "1/1" },       { "Full", "1/4", "1/4" },
        { "Triplet", "8", "8/1T" },   { "Triplet", "1/16", "1/16T" }, { "Dotted", "1/8", "1/8D" },
        { "Dotted", "2", "2/1D" },
    };
    // Link off, so the R/S readout shows its own note value instead of "Inactive".
    instance->set ("LFO Rate Link", "Off");
    for (const auto& theme : { juce::String ("."), juce::String ("Dark") })
        for (const auto* size : { "944", "1475" })
        {
            const auto name = themeName (theme) + "-" + size;
            ASSERT_TRUE (install ({ theme, size }));
            for (const auto& c : cases)
            {
                instance->set ("LFO Sync", c.sync);
                instance->set ("LFO Note Rate L/M", c.rate);
                instance->set ("LFO Note Rate R/S", c.rate);
                drainMessageLoop();
                const auto label = name + " " + c.sync + " " + c.rate;
                EXPECT_EQ (display ("LFONoteRateLMValue").getText(), c.shown) << label;
                EXPECT_EQ (display ("LFONoteRateRSValue").getText(), c.shown) << label;
                // What the host shows stays the item.
                EXPECT_EQ (instance->text ("LFO Note Rate L/M"), c.rate) << label;
            }
            saveScreenshot (snapshot(), "editor-synced-rates-" + name);
        }
    // Linked, the right/side readout still says so.
    instance->set ("LFO Rate Link", "On");
    drainMessageLoop();
    EXPECT_EQ (display ("LFONoteRateRSValue").getText(), "Inactive");
}

TEST_F (EditorUse, AfterTheStripTheWindowGoesBackWhereItWas)
{
    HeadlessHost host (*window->wrapper);
    ASSERT_TRUE (install ({ ".", "1180" }));
    editor().getScreenArea = [] { return juce::Rectangle<int> (0, 0, 1920, 1600); };
    // Turns on restoring the window's position, which this test depends on.
    editor().restoresWindowPosition = true;
    const juce::Point<int> start (100, 400);

    struct Case
    {
        bool userMovesIt;
    };
    for (const auto c : { Case { false }, Case { true } })
    {
        host.setTopLeftPosition (start);
        editor().presetNameDisplayAction (*editor().getPresetNameDisplay(), BasePluginEditor::presetBrowse);
        ASSERT_TRUE (editor().isStripOpen());
        // The taller window is moved up to fit the screen, as a window manager does.
        host.setTopLeftPosition (100, 20);
        juce::Point<int> expected = start;
        if (c.userMovesIt)
        {
            // Later, the user drags it somewhere else.
            ASSERT_TRUE (runMessageLoopUntil ([&] { return ! editor().getStripWindowPlacement().isSettling(); }));
            expected = { 300, 150 };
            host.setTopLeftPosition (expected);
        }
        // Closing puts the window back at start, unless the user moved it after the placement
        // settled.
        editor().getBrowser (0)->close (false);
        drainMessageLoop();
        EXPECT_FALSE (editor().isStripOpen());
        EXPECT_EQ (host.getPosition(), expected) << (c.userMovesIt ? "moved by the user: stays" : "back where it was");
    }
}
