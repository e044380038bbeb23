/*
 * Tests how a slot marks its preset as modified. After a load, the first change to one of the
 * slot's parameters puts a single "*" before the shown name, but only once the message loop runs,
 * and the next load shows the new plain name. Parameters outside the slot never mark it, and a
 * change still queued when a load happens does not mark the new preset. A last test checks that
 * the reference preset keeps the values and name from the load, while fillPresetFromSlot takes the
 * current values together with the loaded author and tags.
 */
#include "ContentTestSupport.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <thread>

using namespace mirelund::test;

namespace
{
Preset namedPreset(TestPresetHost& host, const juce::String& name, const juce::String& preamp)
{
    // false reads the values as well as the attributes. The text holds no name, so the name is
    // passed in.
    return Preset(presetText({}, {{"Preamp", preamp}}), host.manager, false, name);
}

TEST(PresetChangeDetector, FirstChangeMarksTheNameOnceAndALoadClearsIt)
{
    TestPresetHost host;
    host.loadPresetIntoSlot(namedPreset(host, "Cords", "0.02"), 0, true);
    drainMessageLoop();
    EXPECT_EQ(host.presetName(), "Cords") << "the load itself is not a modification";

    host.set("Feedback L/M", "0.3");
    EXPECT_EQ(host.presetName(), "Cords") << "renaming happens on the message thread";
    drainMessageLoop();
    EXPECT_EQ(host.presetName(), "*Cords");

    host.set("Feedback L/M", "0.4");
    host.set("LFO Depth L/M", "0.9");
    drainMessageLoop();
    EXPECT_EQ(host.presetName(), "*Cords");

    host.loadPresetIntoSlot(namedPreset(host, "Jet Stream", "0.1"), 0, true);
    drainMessageLoop();
    EXPECT_EQ(host.presetName(), "Jet Stream");
}

TEST(PresetChangeDetector, ParametersOutsideTheSlotNeverMark)
{
    TestPresetHost host;
    host.loadPresetIntoSlot(namedPreset(host, "Cords", "0.02"), 0, true);
    host.set("Current BBD Frequency", "12345");
    host.set("Processing Quality", "High");
    drainMessageLoop();
    EXPECT_EQ(host.presetName(), "Cords");
}

TEST(PresetChangeDetector, AChangeJustBeforeALoadDoesNotMarkTheLoadedPreset)
{
    TestPresetHost host;
    host.loadPresetIntoSlot(namedPreset(host, "First", "0.02"), 0, true);
    drainMessageLoop();

    host.set("Preamp", "0.7"); // pending, not yet delivered
    host.loadPresetIntoSlot(namedPreset(host, "Second", "0.1"), 0, true);
    drainMessageLoop();
    EXPECT_EQ(host.presetName(), "Second");
}

TEST(PresetChangeDetector, ChangesFromAnotherThreadAreMarkedOnTheMessageThread)
{
    TestPresetHost host;
    host.loadPresetIntoSlot(namedPreset(host, "Cords", "0.02"), 0, true);
    drainMessageLoop();

    // Sets a parameter by index from a plain thread and joins it before the loop runs, so the mark
    // can only arrive through the message thread.
    std::thread automation([&] { host.manager.getParameter(14)->setNormalisedValue(0.9f, true); });
    automation.join();
    EXPECT_TRUE(runMessageLoopUntil([&] { return host.presetName() == "*Cords"; }));
}

TEST(PresetSlotBinding, ReferencePresetAndMetadataFollowTheLoad)
{
    TestPresetHost host;
    Preset preset(presetText("author=\"A\" desc=\"D\" tags=\"X|Y\"", {{"Preamp", "0.5"}}), host.manager, false, "Ref");
    host.loadPresetIntoSlot(preset, 0, true);
    host.set("Preamp", "0.9");

    const auto& reference = host.slot->getReferencePreset();
    // The loaded preset holds only Preamp, yet the reference has all 28 slot values, with Preamp
    // still 0.5 after the later set.
    ASSERT_EQ(reference.getEntries().size(), 28);
    EXPECT_EQ(reference.getEntries()[0].value, "0.5");
    EXPECT_EQ(reference.getName(), "Ref");

    Preset filled;
    host.fillPresetFromSlot(filled, 0);
    EXPECT_EQ(filled.getEntries()[0].value, "0.9");
    EXPECT_EQ(filled.getAuthor(), "A");
    EXPECT_EQ(filled.getTags(), juce::StringArray({"X", "Y"}));
}
} // namespace
