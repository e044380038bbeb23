// The flanger's editor over a layout with the flanger's named components:
// linked twins and LFO panels, meters, the BBD clock display, the strip.
#include "EditorTestSupport.h"
#include "../../plugin/CoreLockHolder.h"

#include "content/Preset.h"
#include "dsp/MirelundCore.h"
#include "parameters/MirelundParameterManager.h"
#include "editor/MirelundEditor.h"
#include "skin/PackageSkin.h"
#include "skin/controls/ImgAnim.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
// Each test gets fresh folders holding the flanger skin at size 1180 and scale 1, then a new
// editor instance and an open window. drainMessageLoop runs the queued messages before any test
// looks for components.
struct FlangerEditor : ::testing::Test
{
    FlangerEditor()
    {
        skins.addFlangerPackage (".", "1180", 1.0f);
        instance = std::make_unique<EditorInstance> (folders.roots());
        window = std::make_unique<OpenEditor> (*instance);
        drainMessageLoop();
    }

    BasePluginEditor& editor() const { return instance->editor(); }
    juce::Component* find (const char* name) const { return editor().getSkin()->findComponent (name); }
    // Returns false, without dereferencing, when the skin has no component of that name.
    bool shown (const char* name) const
    {
        auto* c = find (name);
        return c != nullptr && c->isVisible();
    }

    /** Loads the current values with some changed, as a preset. */
    void loadPresetWith (std::initializer_list<std::pair<const char*, const char*>> changes)
    {
        Preset preset;
        instance->plugin().fillPresetFromSlot (preset, 0);
        Preset changed;
        changed.setName ("Test");
        for (int i = 0; i < preset.getNumValues(); ++i)
        {
            auto text = preset.getValueText (i);
            for (const auto& [name, value] : changes)
                if (instance->manager().getIndexOf (name) == preset.getValueIndex (i))
                    text = value;
            changed.addValue (preset.getValueIndex (i), text);
        }
        instance->plugin().loadPresetIntoSlot (changed, 0, true);
        drainMessageLoop();
    }

    /** Plays a loud sine through the prepared instance for a few blocks. */
    void play (int blocks = 20)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int block = 0; block < blocks; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, 0.9f * std::sin ((float) i * 0.05f));
            instance->processor.processBlock (buffer, midi);
        }
    }

    // A dynamic_cast to a reference throws std::bad_cast if the core is not a MirelundCore.
    MirelundCore& core() const { return dynamic_cast<MirelundCore&> (*instance->plugin().getCore()); }
    float clockDisplayValue() const { return instance->manager().getParameter (MirelundEditor::bbdFrequencyIndex)->getValue(); }

    // Members are built in declaration order, so folders exists before skins refers to it.
    // Destruction runs the other way, so window goes before instance.
    TestFolders folders;
    SkinFolder skins { folders };
    std::unique_ptr<EditorInstance> instance;
    std::unique_ptr<OpenEditor> window;
};
} // namespace

TEST_F (FlangerEditor, LinkedTwinsAndLfoPanelsFollowPresetLoads)
{
    // The factory default has every link on and the LFO free running.
    for (const auto* linked : { "DelayOffsetRSKnobLinked", "LFORateRSKnobLinked", "LFONoteRateRSSwitchLinked",
                                "LFODepthRSKnobLinked", "FeedbackRSKnobLinked", "LFOFreePanel" })
        EXPECT_TRUE (shown (linked)) << linked;
    // Every twin that the factory default hides.
    for (const auto* own : { "DelayOffsetRSKnob", "LFORateRSKnob", "LFONoteRateRSSwitch", "LFODepthRSKnob",
                             "FeedbackRSKnob", "LFOSyncPanel" })
        EXPECT_FALSE (shown (own)) << own;

    // Two links go off and LFO Sync leaves Off. Each R/S slot should then show its own knob, and
    // the sync panel should replace the free one.
    loadPresetWith ({ { "Feedback Link", "Off" }, { "LFO Rate Link", "Off" }, { "LFO Sync", "Triplet" } });
    EXPECT_TRUE (shown ("FeedbackRSKnob"));
    EXPECT_FALSE (shown ("FeedbackRSKnobLinked"));
    EXPECT_TRUE (find ("LFORateRSKnob")->isVisible());
    EXPECT_FALSE (find ("LFORateRSKnobLinked")->isVisible());
    EXPECT_TRUE (find ("LFONoteRateRSSwitch")->isVisible());
    EXPECT_TRUE (shown ("LFOSyncPanel"));
    EXPECT_FALSE (shown ("LFOFreePanel"));
    EXPECT_TRUE (shown ("DelayOffsetRSKnobLinked")) << "links not in the preset change stay as they were";

    // loadPresetWith starts from the current values, so LFO Rate Link stays Off from the previous
    // load. Only Feedback Link and LFO Sync return to their defaults.
    loadPresetWith ({ { "Feedback Link", "On" }, { "LFO Sync", "Off" } });
    EXPECT_FALSE (shown ("FeedbackRSKnob"));
    EXPECT_TRUE (shown ("FeedbackRSKnobLinked"));
    EXPECT_TRUE (shown ("LFOFreePanel"));
}

TEST_F (FlangerEditor, MetersFallBackWhenPlaybackStops)
{
    auto& plugin = instance->plugin();
    auto& processor = instance->processor;
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < 20; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (ch, i, 0.9f * std::sin ((float) i * 0.05f));
        processor.processBlock (buffer, midi);
    }
    // One display tick pulls the levels that the processing just produced.
    editor().timerCallback();
    auto& effectEditor = dynamic_cast<LumenrailEffectEditor&> (editor());
    const float level = effectEditor.getLeftLevel();
    // A 0.9 amplitude sine should give a left level above 0.5.
    ASSERT_GT (level, 0.5f);
    auto* meter = dynamic_cast<ImgAnim*> (find ("LeftVUMeter"));
    ASSERT_NE (meter, nullptr);
    EXPECT_GT (meter->getCurrentFrame(), 0);
    EXPECT_GT (instance->manager().getParameter (MirelundEditor::bbdFrequencyIndex)->getValue(), 0.0f);

    // After release, no new levels arrive, so every later tick only decays the stored value.
    processor.releaseResources();
    ASSERT_FALSE (plugin.isPrepared());
    // Each tick shows the stored level, then keeps 0.675 of it for the next.
    float expected = level;
    int ticks = 0;
    while (expected > 0.0f && ticks < 100)
    {
        editor().timerCallback();
        // Starting from 1.0, eleven decays leave about 0.0133, the twelfth gives 0.0090, and the
        // thirteenth drops to 0 because 0.0090 is at most 0.01. The 100-tick cap bounds the loop.
        expected = expected > 0.01f ? expected * 0.675f : 0.0f;
        EXPECT_FLOAT_EQ (effectEditor.getLeftLevel(), expected) << "tick " << ticks;
        ++ticks;
    }
    EXPECT_EQ (effectEditor.getLeftLevel(), 0.0f);
    // One more tick after the level reaches zero, so the meter frame reflects it.
    editor().timerCallback();
    EXPECT_EQ (meter->getCurrentFrame(), 0);
    // Released, the core publishes no clock: the display shows what the settings give.
    const float settingsClock = dynamic_cast<MirelundEditor&> (editor()).getSettingsBbdFrequency();
    EXPECT_GT (settingsClock, 0.0f);
    EXPECT_EQ (instance->manager().getParameter (MirelundEditor::bbdFrequencyIndex)->getValue(), settingsClock);
}

TEST_F (FlangerEditor, MetersAndClockShowWhatTheCoreLastPublished)
{
    instance->processor.prepareToPlay (48000.0, 512);
    auto& effectEditor = dynamic_cast<LumenrailEffectEditor&> (editor());
    float previousClock = 0.0f;
    // Two BBD lengths give two clocks for the same sweep: the display follows each.
    for (const int length : { 2, 5 })
    {
        // Each length is set before playing, so the clock the core publishes belongs to that
        // length.
        instance->manager().getParameter (MirelundParameterManager::bbdLength)->setIntValue (length, true);
        play();
        editor().timerCallback();

        EXPECT_GT (core().getLeftLevel(), 0.5f) << "length " << length;
        // Exact equality: the editor shows the core's published levels unchanged.
        EXPECT_EQ (effectEditor.getLeftLevel(), core().getLeftLevel()) << "length " << length;
        EXPECT_EQ (effectEditor.getRightLevel(), core().getRightLevel()) << "length " << length;
        EXPECT_GT (core().getCurrentBbdFrequency(), 0.0f) << "length " << length;
        EXPECT_EQ (clockDisplayValue(), core().getCurrentBbdFrequency()) << "length " << length;
        // The two lengths must give two different clocks, or the display could pass while stuck on
        // one value.
        EXPECT_NE (clockDisplayValue(), previousClock) << "length " << length;
        previousClock = clockDisplayValue();
    }
}

TEST_F (FlangerEditor, TheDisplayTickNeverWaitsForTheLockTheAudioThreadHolds)
{
    instance->processor.prepareToPlay (48000.0, 512);
    play();
    {
        // The audio thread holds the core lock while it processes.
        LockHolder audioThread (instance->plugin().getCoreLock());
        // The tick runs while this thread's LockHolder still holds the core lock. A false from
        // release() is read as the tick having waited.
        editor().timerCallback();
        EXPECT_TRUE (audioThread.release()) << "the display tick waited for the core lock";
    }
    // Even with the lock held during the tick, the display still carries the core's current clock.
    EXPECT_EQ (clockDisplayValue(), core().getCurrentBbdFrequency());
}

TEST (MeterRelease, DecaysByTheReleaseFactorThenDropsToZero)
{
    struct Case
    {
        float level, next;
    };
    // 0.455625 is 0.675 squared. 0.011 still decays, while exactly 0.01 drops to 0, so the cutoff
    // includes 0.01. Zero stays zero.
    for (const auto& c : { Case { 1.0f, 0.675f }, Case { 0.675f, 0.455625f }, Case { 0.011f, 0.011f * 0.675f },
                           Case { 0.01f, 0.0f }, Case { 0.0f, 0.0f } })
        EXPECT_FLOAT_EQ (LumenrailEffectEditor::decayLevel (c.level), c.next) << c.level;
}

TEST_F (FlangerEditor, TheStripBrowserAreaFollowsThePanelHeight)
{
    auto& effectEditor = dynamic_cast<LumenrailEffectEditor&> (editor());
    // A screen with room for the whole strip (smaller screens: EditorUseTests).
    effectEditor.getScreenArea = [] { return juce::Rectangle<int> (0, 0, 2560, 1600); };
    EXPECT_EQ (effectEditor.getPanelHeight(), 590);
    // The browser starts at the panel's bottom edge, and opening it makes the editor 590 + 580 =
    // 1170 tall. The host wrapper follows on open and on close.
    EXPECT_EQ (effectEditor.getBrowserArea(), juce::Rectangle<int> (0, 590, 1180, 580));
    effectEditor.openStripBrowser();
    EXPECT_EQ (editor().getHeight(), 1170);
    EXPECT_EQ (window->wrapper->getHeight(), 1170);
    EXPECT_TRUE (effectEditor.isStripOpen());
    effectEditor.closeStripBrowser();
    EXPECT_EQ (editor().getHeight(), 590);
    EXPECT_EQ (window->wrapper->getHeight(), 590);
}

TEST (FlangerEditorSkins, APanelMissingFromTheSkinLeavesItsTwinSwitched)
{
    TestFolders folders;
    SkinFolder skins (folders);
    // The flanger package is added with false, and the null lookup below confirms the skin has no
    // sync panel.
    ASSERT_TRUE (skins.addFlangerPackage (".", "1180", 1.0f, false));
    EditorInstance instance (folders.roots());
    OpenEditor window (instance);
    auto* free = instance.editor().getSkin()->findComponent ("LFOFreePanel");
    ASSERT_NE (free, nullptr);
    EXPECT_EQ (instance.editor().getSkin()->findComponent ("LFOSyncPanel"), nullptr);
    EXPECT_TRUE (free->isVisible());
    // Dotted is a synced value, so the free panel hides even though its twin is missing.
    instance.set ("LFO Sync", "Dotted");
    drainMessageLoop();
    EXPECT_FALSE (free->isVisible());
}

// Two packages of one skin, at 1180 px and at 1.5 scale, which is 1770 px.
TEST (FlangerEditorSkins, ScreenshotsOfEachSize)
{
    TestFolders folders;
    SkinFolder skins (folders);
    ASSERT_TRUE (skins.addFlangerPackage (".", "1180", 1.0f));
    ASSERT_TRUE (skins.addFlangerPackage (".", "1770", 1.5f));
    EditorInstance instance (folders.roots());
    OpenEditor window (instance);
    auto& editor = instance.editor();
    for (const auto* size : { "1180", "1770" })
    {
        editor.requestSkin ({ ".", size }, false, false, false);
        // Waits for both the size switch and the end of loading before taking the snapshot. The
        // snapshot's width must then equal the size named in the skin id.
        ASSERT_TRUE (runMessageLoopUntil ([&] { return editor.getCurrentSkinId().size == size && ! editor.isLoadingSkin(); }));
        const auto image = editor.createComponentSnapshot (editor.getLocalBounds());
        EXPECT_EQ (image.getWidth(), juce::String (size).getIntValue());
        saveScreenshot (image, juce::String ("editor-test-skin-") + size);
    }
}
