/*
 * Checks the plug-in's state chunk in five ways: a save and restore reproduces every host
 * parameter, both quality settings and the CC map; the document holds its sections in a fixed
 * order; the application name is compared ignoring case; a missing section leaves only its own
 * part untouched; and damaged chunks change nothing. Each test builds Instances on the fixture's
 * throw-away folders and moves chunks through the processor, as a host does. Results are compared
 * by value text, and equal stateText before and after a restore is the measure of an untouched
 * state.
 */
#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace mirelund::test
{
namespace
{
class PluginStateTest : public ::testing::Test
{
protected:
    // The first 28 slots of the processor's parameter list are the host parameters, which is also
    // the number of Parameter elements expected in a saved preset.
    static constexpr int numHostParameters = 28;

    // Indexes the processor's parameter array without a bounds check, so slot must lie in 0 to
    // numHostParameters - 1.
    juce::AudioProcessorParameter& hostParameter (Instance& instance, int slot)
    {
        return *instance.processor.getParameters()[slot];
    }

    /** Moves every host parameter, both quality settings and the CC map away from the defaults. */
    void changeEverything (Instance& instance)
    {
        // A fixed seed makes the same normalised values in [0, 1) on every run, so a failure can
        // be repeated.
        juce::Random random (1234);
        for (int slot = 0; slot < numHostParameters; ++slot)
            hostParameter (instance, slot).setValueNotifyingHost (random.nextFloat());
        instance.set ("Real-time Processing Quality", "High");
        instance.set ("Offline Processing Quality", "Ultra");
        auto& map = instance.plugin().getMidiControlMap();
        // Uses controllers 1, 74 and 127, the last being the highest MIDI controller number, so
        // the round trip covers the top of the range.
        map.assign (&instance.parameter ("Feedback L/M"), 1);
        map.assign (&instance.parameter ("FX Amount"), 74);
        map.assign (&instance.parameter ("LFO Rate L/M"), 127);
    }

    /** The state document of an instance with feedback 0.5, the given
        quality parameter set and "FX Amount" on controller 20. */
    std::unique_ptr<juce::XmlElement> sourceDocument (const char* qualityParameter, const char* quality)
    {
        Instance source (folders.roots());
        source.set ("Feedback L/M", "0.5");
        source.set (qualityParameter, quality);
        source.plugin().getMidiControlMap().assign (&source.parameter ("FX Amount"), 20);
        return documentOf (source.chunk());
    }

    TestFolders folders;
};

TEST_F (PluginStateTest, RoundTripReproducesHostParametersQualitiesAndControllerMap)
{
    Instance saved (folders.roots());
    changeEverything (saved);
    // The chunk is taken after every change, so it must carry all of them into the second
    // instance.
    const auto chunk = saved.chunk();

    Instance restored (folders.roots());
    restored.restore (chunk);

    for (int slot = 0; slot < numHostParameters; ++slot)
    {
        // Values travel as their value texts, which keep six significant
        // digits for continuous parameters: the text is reproduced exactly,
        // the host's normalised value to within that precision.
        const auto& savedParameter = *saved.manager().getParameter (slot);
        const auto& restoredParameter = *restored.manager().getParameter (slot);
        EXPECT_EQ (restoredParameter.getValueText(), savedParameter.getValueText()) << "slot " << slot;
        EXPECT_NEAR (hostParameter (restored, slot).getValue(), hostParameter (saved, slot).getValue(), 1.0e-6)
            << "slot " << slot;
    }
    EXPECT_EQ (restored.text ("Real-time Processing Quality"), "High");
    EXPECT_EQ (restored.text ("Offline Processing Quality"), "Ultra");
    // Restoring both quality settings must also set "Processing Quality" to the real-time value.
    EXPECT_EQ (restored.text ("Processing Quality"), "High") << "the real-time setting is the active one";

    const auto& savedMap = saved.plugin().getMidiControlMap();
    const auto& restoredMap = restored.plugin().getMidiControlMap();
    // Compares parameter names for every controller number; an unassigned controller maps to an
    // empty string on both sides, so "unassigned" matches "unassigned".
    for (int controller = 0; controller < MidiControlMap::numControllers; ++controller)
    {
        const auto* expected = savedMap.getParameter (controller);
        const auto* actual = restoredMap.getParameter (controller);
        EXPECT_EQ (actual != nullptr ? actual->getName() : juce::String(),
                   expected != nullptr ? expected->getName() : juce::String())
            << "controller " << controller;
    }

    // Equal texts after a second save show that restoring adds nothing and drops nothing.
    EXPECT_EQ (restored.stateText(), saved.stateText()) << "a second save writes the same document";
}

TEST_F (PluginStateTest, DocumentHoldsTheSectionsInOrder)
{
    Instance instance (folders.roots());
    // A fresh instance writes its default state here, which is where the name "Cords" and its tags
    // come from.
    const auto document = documentOf (instance.chunk());
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "PluginState");
    EXPECT_EQ (document->getStringAttribute ("application"), "Mirelund");

    juce::StringArray sections;
    for (auto* child : document->getChildIterator())
        sections.add (child->getTagName());
    // The editor always exists, so its element is always the last section.
    EXPECT_EQ (sections.joinIntoString (","), "ProcessingQuality,ParametersState,NotPresetableParams,MidiControlMap,Editor");

    const auto* preset = document->getChildByName ("ParametersState")->getChildByName ("Preset");
    ASSERT_NE (preset, nullptr);
    EXPECT_EQ (preset->getStringAttribute ("name"), "Cords");
    EXPECT_EQ (preset->getStringAttribute ("tags"), "Flanger|Neutral|Free running|Medium");
    // The default preset carries one Parameter element per host parameter, 28 in all.
    EXPECT_EQ (preset->getChildByName ("Parameters")->getNumChildElements(), numHostParameters);
    const auto* notPresetable = document->getChildByName ("NotPresetableParams")->getChildByName ("Preset");
    ASSERT_NE (notPresetable, nullptr);
    // In the default state the non-presetable section has an unnamed Preset with no Parameter
    // elements.
    EXPECT_FALSE (notPresetable->hasAttribute ("name"));
    EXPECT_EQ (notPresetable->getChildByName ("Parameters")->getNumChildElements(), 0);
}

TEST_F (PluginStateTest, ApplicationIsComparedIgnoringCaseAndAForeignStateIsIgnoredWhole)
{
    const auto document = sourceDocument ("Real-time Processing Quality", "Draft");
    ASSERT_NE (document, nullptr);

    struct Case
    {
        const char* application; // null: attribute removed
        bool accepted;
    };
    // Exact and case-changed names are accepted, while a suffix, another name, an empty value, a
    // missing attribute and a leading space are refused, so surrounding text is not trimmed.
    const Case cases[] { { "Mirelund", true }, { "MIRELUND", true }, { "mIrElUnD", true },   { "Mirelund2", false },
                         { "Other", false },   { "", false },         { nullptr, false },     { " Mirelund", false } };
    for (const auto& c : cases)
    {
        // Edits a copy of the document each round, so one case's change never carries into the
        // next.
        auto changed = std::make_unique<juce::XmlElement> (*document);
        if (c.application != nullptr)
            changed->setAttribute ("application", c.application);
        else
            changed->removeAttribute ("application");

        Instance target (folders.roots());
        const auto before = target.stateText();
        target.restore (chunkOf (*changed));
        const auto label = juce::String (c.application != nullptr ? c.application : "(missing)");
        if (c.accepted)
        {
            EXPECT_EQ (target.text ("Feedback L/M"), "0.5") << label;
            EXPECT_EQ (target.text ("Real-time Processing Quality"), "Draft") << label;
            // The map must point controller 20 at the target's own "FX Amount" parameter, which is
            // compared by address.
            EXPECT_EQ (target.plugin().getMidiControlMap().getParameter (20), &target.parameter ("FX Amount")) << label;
        }
        else
        {
            // A refused document must leave all parts untouched, including the map and both
            // quality settings.
            EXPECT_EQ (target.stateText(), before) << label;
        }
    }
}

TEST_F (PluginStateTest, AMissingSectionKeepsItsPartWhileTheRestApplies)
{
    const auto document = sourceDocument ("Offline Processing Quality", "Ultra");
    ASSERT_NE (document, nullptr);

    for (const auto* removed : { "MidiControlMap", "ProcessingQuality", "ParametersState" })
    {
        auto changed = std::make_unique<juce::XmlElement> (*document);
        // Removes one section per round from a copy, so each round differs from the source in
        // exactly one part.
        changed->deleteAllChildElementsWithTagName (removed);

        Instance target (folders.roots());
        auto& map = target.plugin().getMidiControlMap();
        // Assigns Preamp to controller 11 before the restore, so a map that is replaced (11
        // cleared, 20 set) can be told apart from one that is kept (11 still on Preamp, 20 empty).
        map.assign (&target.parameter ("Preamp"), 11);
        target.restore (chunkOf (*changed));

        const bool mapKept = juce::String (removed) == "MidiControlMap";
        const bool qualityKept = juce::String (removed) == "ProcessingQuality";
        const bool valuesKept = juce::String (removed) == "ParametersState";
        EXPECT_EQ (map.getParameter (11), mapKept ? &target.parameter ("Preamp") : nullptr) << removed;
        EXPECT_EQ (map.getParameter (20), mapKept ? nullptr : &target.parameter ("FX Amount")) << removed;
        // "Normal" and "0.012" are the target's factory values, which remain only when their own
        // section was removed.
        EXPECT_EQ (target.text ("Offline Processing Quality"), qualityKept ? "Normal" : "Ultra") << removed;
        EXPECT_EQ (target.text ("Feedback L/M"), valuesKept ? "0.012" : "0.5") << removed;
    }
}

TEST_F (PluginStateTest, DamagedChunksLeaveTheStateUntouched)
{
    Instance source (folders.roots());
    changeEverything (source);
    const auto good = source.chunk();
    // More than 100 bytes ensures that the half and the minus-20 cuts both land inside the
    // document text, past the 8-byte header.
    ASSERT_GT (good.getSize(), 100u);

    // Copies only the first size bytes of the good chunk, so each cut keeps a valid header in
    // front of text that ends early.
    auto cut = [&good] (size_t size) { return juce::MemoryBlock (good.getData(), size); };
    // Builds a well-formed container around arbitrary text; the stored length counts the closing
    // zero, so only the text itself is under test.
    auto withText = [] (const char* text)
    {
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt ((int) std::strlen (text) + 1);
        out.write (text, std::strlen (text) + 1);
        return out.getMemoryBlock();
    };
    juce::MemoryBlock garbage (4096);
    juce::Random random (99);
    for (size_t i = 0; i < garbage.getSize(); ++i)
        garbage[i] = (char) random.nextInt (256);
    // Cut inside the first closing tag: what comes before it is a complete
    // quality section, which JUCE's parser alone would accept and apply.
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (good.getData()) + 8, (int) good.getSize() - 9);
    // Turns the index in the text back into a chunk offset; when the tag is missing, indexOf
    // returns -1 and the result is 7, which fails the check below.
    const auto firstClosingTag = 8 + text.indexOf ("</Parameters>");
    ASSERT_GT (firstClosingTag, 8);

    const std::pair<const char*, juce::MemoryBlock> cases[] {
        { "empty", {} },
        { "one zero byte", juce::MemoryBlock (1, true) },
        { "magic only", cut (4) },
        { "header only", cut (8) },
        { "first half", cut (good.getSize() / 2) },
        { "closing tags cut", cut (good.getSize() - 20) },
        { "random bytes", garbage },
        { "not XML", withText ("this is not a state") },
        { "truncated UTF-8", withText ("<PluginState application=\"Mirelund\">\xe2\x82") },
        { "another root", withText ("<PresetState application=\"Mirelund\"/>") },
        { "cut inside the first closing tag", cut ((size_t) firstClosingTag + 5) },
    };

    // One target takes every case in turn, so each damaged chunk must leave the state exactly as
    // it was before the first.
    Instance target (folders.roots());
    const auto before = target.stateText();
    const auto restoresBefore = target.plugin().getNumStateRestores();
    for (const auto& [label, chunk] : cases)
    {
        target.restore (chunk);
        EXPECT_EQ (target.stateText(), before) << label;
    }
    // Eleven restores are made, and each one is expected to raise the counter, including those
    // whose data was refused.
    EXPECT_EQ (target.plugin().getNumStateRestores() - restoresBefore, (int) std::size (cases))
        << "every call is counted, ignored ones too";
}
} // namespace
} // namespace mirelund::test
