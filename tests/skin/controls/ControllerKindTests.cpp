/*
 * Tests for skin controls that are built from XML elements against an in-memory skin: bitmap-font
 * displays, a multi-state button, a rocker, a note display, a pattern number display, the bender
 * and mod wheel, and a MIDI channel display. Images come from greyStrip and fontStrip, so the red
 * level of a snapshot pixel identifies the frame or glyph drawn there. MouseDriver supplies the
 * input, GestureLog checks what the parameter reports, and EventLog checks the click events. After
 * a parameter change, each test drains the message loop before it reads the control.
 */
#include "ControlTestSupport.h"
#include "skin/controls/GFXDisplay.h"
#include "skin/controls/GFXMidiChannelDisplay.h"
#include "skin/controls/GFXMultiStateButton.h"
#include "skin/controls/GFXRocker.h"
#include "skin/controls/NoteDisplay.h"
#include "skin/controls/PatternNumberDisplay.h"
#include "skin/controls/PerformanceKnobs.h"
#include "parameters/NoteParameter.h"
#include "support/MessageLoop.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
std::unique_ptr<juce::XmlElement> parse(const char* xml)
{
    // juce::parseXML returns null for malformed text, and the tests pass the result on unchecked.
    return juce::parseXML(juce::String(xml));
}

/** Collects the click events of a controller. */
struct EventLog : GUIController::Listener
{
    // Event values are kept in arrival order, so a test can compare the whole sequence of clicks.
    void guiControllerEvent(GUIController&, int value) override { events.push_back(value); }
    void guiControllerGestureStarted(GUIController&) override { ++started; }
    void guiControllerGestureEnded(GUIController&) override { ++ended; }
    std::vector<int> events;
    int started = 0, ended = 0;
};

/** A bitmap font strip: glyph i (plain) is grey level 10 + i, highlighted 200 + i. */
juce::Image fontStrip(int glyphs, int width, int height)
{
    // The strip holds twice as many rows as glyphs. With 10 glyphs of height 8, plain glyph 5
    // starts at y = 40 with level 15, and highlighted glyph 5 starts at y = (10 + 5) * 8 = 120
    // with level 205.
    juce::Image image(juce::Image::ARGB, width, 2 * glyphs * height, false);
    for (int i = 0; i < glyphs; ++i)
    {
        image.clear({0, i * height, width, height}, juce::Colour::greyLevel((float) (10 + i) / 255.0f));
        image.clear({0, (glyphs + i) * height, width, height}, juce::Colour::greyLevel((float) (200 + i) / 255.0f));
    }
    return image;
}
} // namespace

TEST(GFXDisplay, DrawsTheParameterValueTextFromABitmapFont)
{
    TestParameters params;
    InMemorySkin skin(&params.manager);
    // Glyphs '0' to '9' (ten glyphs), 6 by 8 pixels.
    skin.images["digits.png"] = fontStrip(10, 6, 8);
    GFXDisplay display("Display");
    const auto element = parse(R"(<Display name="" x="3" y="4" w="24" h="8" readonly="yes" backgroundColour="FF000000">
                                     <links><link as="connectedTo" param="Mode"/></links>
                                     <gfx resource="digits.png" fontHeight="8" firstASCII="0"/></Display>)");
    display.initFromXml(element.get(), &skin);
    EXPECT_EQ(display.getBounds(), juce::Rectangle<int>(3, 4, 24, 8));
    EXPECT_EQ(display.getFont().getNumGlyphs(), 10);
    // 24 pixels divided by 6-pixel glyphs gives four columns.
    EXPECT_EQ(display.getVisibleCharacters(), 4);

    params["Mode"].setIntValue(3, true);
    drainMessageLoop();
    EXPECT_EQ(display.getText(), "3");
    // One glyph, centred in four columns: glyph '3' from x = 9.
    EXPECT_EQ(pixelAt(display, 10, 4).getRed(), 13);
    EXPECT_EQ(pixelAt(display, 2, 4), juce::Colours::black);

    // Characters outside the font clamp to its ends.
    display.setText("/:");
    // Two glyphs centred in 24 pixels start at x = 6 and x = 12. '/' falls below '0' and shows
    // glyph 0 (level 10); ':' falls above '9' and shows glyph 9 (level 19).
    EXPECT_EQ(pixelAt(display, 7, 4).getRed(), 10);
    EXPECT_EQ(pixelAt(display, 13, 4).getRed(), 19);
    EXPECT_EQ(display.getFont().glyphArea('5', true).getY(), (10 + 5) * 8);
}

TEST(GFXDisplay, EditingKeepsTheCaretVisibleAndReportsChanges)
{
    InMemorySkin skin;
    skin.images["font.png"] = fontStrip(95, 5, 7);
    GFXDisplay display("Display");
    const auto element =
        parse(R"(<Display name="abc" w="15" h="7"><gfx resource="font.png" fontHeight="7"/></Display>)");
    display.initFromXml(element.get(), &skin);
    struct Listener : GFXDisplay::Listener
    {
        void gfxDisplayTextChanged(GFXDisplay& d) override { texts.add(d.getText()); }
        juce::StringArray texts;
    } listener;
    display.addListener(&listener);

    display.focusGained(juce::Component::focusChangedByTabKey);
    // Focus gained by the Tab key puts the caret after the initial text "abc".
    EXPECT_EQ(display.getCaretPosition(), 3);
    for (auto c : juce::String("xyz"))
        display.keyPressed(juce::KeyPress(0, {}, c));
    EXPECT_EQ(display.getText(), "abcxyz");
    EXPECT_EQ(display.getScrollOffset(), 4); // three columns, caret after the last character
    display.keyPressed(juce::KeyPress(juce::KeyPress::backspaceKey));
    display.focusLost(juce::Component::focusChangedDirectly);
    // Only one text arrives, "abcxy", when focus is lost, so neither the typed keys nor the
    // backspace reported a change on their own.
    EXPECT_EQ(listener.texts, juce::StringArray("abcxy"));
    display.removeListener(&listener);
}

TEST(GFXDisplay, FloatDisplayNeverEndsTheWindowWithThePoint)
{
    TestParameters params;
    InMemorySkin skin(&params.manager);
    skin.images["font.png"] = fontStrip(95, 5, 7);
    GFXDisplayFloat display("DisplayFloat");
    const auto element = parse(R"(<DisplayFloat w="10" h="7"><links><link as="connectedTo" param="Rate"/></links>
                                     <gfx resource="font.png" fontHeight="7"/></DisplayFloat>)");
    display.initFromXml(element.get(), &skin);
    params["Rate"].setValue(2.5f, true);
    drainMessageLoop();
    EXPECT_EQ(display.getText(), "2.5");
    // Two columns: "2." would end with the point; glyph ' ' replaces it.
    EXPECT_EQ(pixelAt(display, 7, 3).getRed(), 10);
}

TEST(GFXMultiStateButton, ThreeDFramesAndClickEvents)
{
    TestParameters params;
    InMemorySkin skin(&params.manager);
    skin.images["ms.png"] = greyStrip(6, 20, 10);
    GFXMultiStateButton button("Multi");
    const auto element = parse(R"(<MultiStateButton x="5" y="6" style="3D" states="3">
                                     <links><link as="connectedTo" param="Mode"/></links>
                                     <gfx resource="ms.png"/></MultiStateButton>)");
    button.initFromXml(element.get(), &skin);
    EXPECT_EQ(button.getNumFrames(), 6);
    EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(5, 6, 20, 10));

    params["Mode"].setNormalisedValue(1.0f, true);
    drainMessageLoop();
    // A normalised 1.0 selects the last of the three states.
    EXPECT_EQ(button.getState(), 2);
    // With the 3D style, the expectations map state 2 to frame 4 at rest and frame 5 while
    // pressed.
    EXPECT_EQ(button.getCurrentFrame(), 4);
    button.setVisible(true);
    EventLog log;
    button.addListener(&log);
    button.setEventValue("onClick", 7);
    button.setEventValue("onClickWithCtrl", 9);
    MouseDriver mouse(button);
    mouse.press({2.0f, 2.0f});
    EXPECT_EQ(button.getCurrentFrame(), 5);
    mouse.release();
    mouse.press({2.0f, 2.0f},
                juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier));
    mouse.release();
    mouse.press({2.0f, 2.0f}, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier));
    mouse.release();
    // A plain left click fires onClick (7) and a left click with the command key fires
    // onClickWithCtrl (9). The right click adds nothing.
    EXPECT_EQ(log.events, (std::vector<int>{7, 9}));
    button.removeListener(&log);
}

TEST(GFXRocker, HalvesFireTheirEventsAndShowWhilePressed)
{
    InMemorySkin skin;
    skin.images["rocker.png"] = greyStrip(3, 10, 30);
    GFXRocker rocker("Rocker");
    const auto element = parse(R"(<Rocker><gfx resource="rocker.png" framesNum="3"/></Rocker>)");
    rocker.initFromXml(element.get(), &skin);
    rocker.setEventValue("onLessClick", 1);
    rocker.setEventValue("onMoreClick", 2);
    EventLog log;
    rocker.addListener(&log);
    // At rest the rocker shows the middle frame, 1.
    EXPECT_EQ(frameShown(rocker), 1);

    MouseDriver mouse(rocker);
    mouse.press({5.0f, 3.0f});
    // y = 3 lies in the upper half of the 30-pixel-high control, so frame 0 shows while it is
    // pressed.
    EXPECT_EQ(frameShown(rocker), 0);
    mouse.dragTo({50.0f, 3.0f});
    // Dragging outside the 10-pixel width returns the rocker to the rest frame, and dragging back
    // in shows the pressed half again.
    EXPECT_EQ(rocker.getShownFrame(), 1);
    mouse.dragTo({5.0f, 3.0f});
    EXPECT_EQ(rocker.getShownFrame(), 0);
    mouse.release();
    EXPECT_EQ(rocker.getShownFrame(), 1);
    mouse.press({5.0f, 25.0f});
    // y = 25 lies in the lower half, which shows frame 2.
    EXPECT_EQ(rocker.getShownFrame(), 2);
    mouse.release();
    EXPECT_EQ(log.events, (std::vector<int>{1, 2}));
    rocker.removeListener(&log);
}

TEST(NoteDisplay, FramesTextsAndDrag)
{
    FlangerParameters flanger;
    ParameterManager manager("", 0);
    manager.addParameter(std::make_unique<NoteParameter>(1, "Note", "C-5"));
    InMemorySkin skin(&manager);
    skin.images["notes.png"] = greyStrip(9, 8, 12);
    NoteDisplay display("Note");
    const auto element = parse(R"(<NoteDisplay x="1" y="2"><links><link as="connectedTo" param="Note"/></links>
                                     <size width="30" height="16"/><gfx><notes resource="notes.png"/></gfx></NoteDisplay>)");
    display.initFromXml(element.get(), &skin);
    // The note name "C-5" given to the parameter reads back as note 60.
    EXPECT_EQ(display.getNote(), 60);
    EXPECT_EQ(display.getPartBounds(0).getWidth(), 8);
    EXPECT_EQ(display.getPartBounds(1).getWidth(), 10);

    auto& note = *manager.getParameter(juce::String("Note"));
    note.setIntValue(61, true);
    drainMessageLoop();
    // Note 61 is shown in three parts, "C", "#" and "5". The note part then shows frame 1.
    EXPECT_EQ(display.partFrame(0), 1);
    EXPECT_EQ(display.partText(0), "C");
    EXPECT_EQ(display.partText(1), "#");
    EXPECT_EQ(display.partText(2), "5");

    GestureLog log(note);
    MouseDriver(display).dragBy({2.0f, 2.0f}, 0.0f, -45.0f);
    // A 45-pixel upward drag moves the note from 61 to 63, all inside a single gesture.
    EXPECT_EQ(note.getIntValue(), 63);
    EXPECT_EQ(log.begins, 1);
    EXPECT_EQ(log.ends, 1);
    display.setEnabled(false);
    EXPECT_EQ(display.partFrame(0), 0);
}

TEST(PatternNumberDisplay, ModesAndSlotLimits)
{
    PatternNumberDisplay display("Pattern");
    const auto limits = [](const char* slotMax)
    {
        PatternNumberDisplay d("Pattern");
        const auto element = parse((juce::String("<PatternNumberDisplay slotMax=\"") + slotMax + "\"/>").toRawUTF8());
        d.initFromXml(element.get(), nullptr);
        return d.getSlotsPerBank();
    };
    // A slotMax of 2 gives 4 slots per bank, and a slotMax of 20 gives 16.
    EXPECT_EQ(limits("2"), 4);
    EXPECT_EQ(limits("20"), 16);

    const auto element = parse(R"(<PatternNumberDisplay width="40" height="10"/>)");
    // No skin is passed, so the display needs none for its layout or its digit frames.
    display.initFromXml(element.get(), nullptr);
    display.setMode(PatternNumberDisplay::bankAndSlotPattern);
    display.setValue(14);
    EXPECT_EQ(display.digitFrame(0), 3);
    EXPECT_EQ(display.digitFrame(1), 18);
    EXPECT_EQ(display.digitFrame(2), 1);
    EXPECT_EQ(display.digitFrame(3), 3);
    display.setMode(PatternNumberDisplay::numericPattern);
    // Changing the mode keeps the stored value.
    EXPECT_EQ(display.getValue(), 14);
    display.setValue(40);
    // 40 is above what this display accepts, and it reads back as 16.
    EXPECT_EQ(display.getValue(), 16);
    display.setEnabled(false);
    // A disabled display shows frame 0 in its digits.
    EXPECT_EQ(display.digitFrame(1), 0);
}

TEST(PerformanceKnobs, BenderCentresAndSpringsBack)
{
    TestParameters params;
    InMemorySkin skin(&params.manager);
    PitchBender bender("Bender");
    bender.setStripImage(greyStrip(101, 20, 20), 101);
    EXPECT_EQ(bender.getWidth(), 20);
    ASSERT_TRUE(bender.addParameter(&params["Rate"]));
    params["Rate"].setNormalisedValue(0.75f, true);
    drainMessageLoop();
    // The parameter is at 0.75, yet the bender reads 0.5.
    EXPECT_DOUBLE_EQ(bender.getValue(), 0.5);

    GestureLog log(params["Rate"]);
    MouseDriver(bender).dragBy({10.0f, 10.0f}, 0.0f, -50.0f);
    drainMessageLoop();
    // After the drag the parameter is back at 0.5. Every change arrived inside a gesture, and each
    // begin was matched by an end.
    EXPECT_FLOAT_EQ(params["Rate"].getNormalisedValue(), 0.5f);
    EXPECT_EQ(log.changesOutsideGesture, 0);
    EXPECT_EQ(log.begins, log.ends);

    ModWheel wheel("Wheel");
    ASSERT_TRUE(wheel.addParameter(&params["Depth"]));
    MouseDriver(wheel).dragBy({10.0f, 10.0f}, 0.0f, -50.0f);
    drainMessageLoop();
    // The same upward drag leaves Depth at a normalised 0.
    EXPECT_FLOAT_EQ(params["Depth"].getNormalisedValue(), 0.0f);
}

TEST(GFXMidiChannelDisplay, FramesFollowTheValue)
{
    TestParameters params;
    InMemorySkin skin(&params.manager);
    skin.images["channels.png"] = greyStrip(18, 12, 12);
    GFXMidiChannelDisplay display("Channel");
    const auto element = parse(R"(<MidiChannelDisplay x="2" y="3"><links><link as="connectedTo" param="Depth"/></links>
                                     <gfx resource="channels.png" framesNum="18"/></MidiChannelDisplay>)");
    display.initFromXml(element.get(), &skin);
    // The bounds take the 12 by 12 size of one strip frame.
    EXPECT_EQ(display.getBounds(), juce::Rectangle<int>(2, 3, 12, 12));
    struct Case
    {
        float normalised;
        int frame;
        const char* text;
    };
    // Normalised 0 gives frame 1 and "ALL", 1 gives frame 17 and "16", and 0.5 gives frame 9 and
    // "8". frameShown also checks that the frame is the one actually drawn.
    for (const auto& c : {Case{0.0f, 1, "ALL"}, Case{1.0f, 17, "16"}, Case{0.5f, 9, "8"}})
    {
        params["Depth"].setNormalisedValue(c.normalised, true);
        drainMessageLoop();
        EXPECT_EQ(display.getCurrentFrame(), c.frame);
        EXPECT_EQ(frameShown(display), c.frame);
        EXPECT_EQ(display.channelText(), c.text);
    }
    display.setEnabled(false);
    // Disabling the display drops it to frame 0.
    EXPECT_EQ(display.getCurrentFrame(), 0);
}
