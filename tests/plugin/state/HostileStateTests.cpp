// The plug-in's readers of outside XML (host chunks, the user default state,
// MIDI CC map files) against the shared table of damaged and hostile
// documents: each is refused whole, and nothing stops an instance from
// starting.
#include "StateTestSupport.h"

#include "plugin/MidiControlMap.h"
#include "support/HostileXml.h"

#include <gtest/gtest.h>

namespace mirelund::test
{
namespace
{
// Gives each test its own TestFolders, so the files it writes are seen only by the instances it
// builds on them.
class HostileStateTest : public ::testing::Test
{
protected:
    // Builds paths in the same user data folder the plug-in reads its user default state from.
    juce::File userDataFile (const char* name) const
    {
        return folders.roots().userApplicationData.getChildFile ("T7R Group/Mirelund").getChildFile (name);
    }

    /** A state document with Feedback L/M at 0.9, as the plug-in writes it. */
    juce::String changedStateText()
    {
        // Builds a temporary instance with one value moved off the factory default, so a document
        // that applies shows "0.9" and a refused one leaves the default "0.012".
        Instance instance (folders.roots());
        instance.set ("Feedback L/M", "0.9");
        return instance.plugin().createStateXml (true)->toString();
    }

    TestFolders folders;
};

TEST_F (HostileStateTest, HostileUserDefaultStatesAreRefusedAndInstancesStartFromTheFactoryDefault)
{
    const auto good = changedStateText();
    const auto file = userDataFile ("Mirelund.ini");
    ASSERT_TRUE (file.replaceWithText (good));
    // Confirms the unchanged document applies, so the "0.012" checks below can only mean the
    // variants were refused.
    EXPECT_EQ (Instance (folders.roots()).text ("Feedback L/M"), "0.9") << "the good document itself";

    // Every instance is built after its file is written, because the user default state is read at
    // start-up; any hostile variant must leave the whole factory default in place, not a partial
    // mix.
    for (const auto& variant : hostileVariantsOf (good))
    {
        ASSERT_TRUE (file.replaceWithText (variant.text));
        Instance instance (folders.roots());
        EXPECT_EQ (instance.text ("Feedback L/M"), "0.012") << variant.what;
    }
    for (const auto& variant : harmlessVariantsOf (good))
    {
        ASSERT_TRUE (file.replaceWithText (variant.text));
        EXPECT_EQ (Instance (folders.roots()).text ("Feedback L/M"), "0.9") << variant.what;
    }
    // Each wrong kind of file from the shared table is placed at the default-state path through a
    // symbolic link, so the instance meets it under its usual name.
    for (const auto& [what, path] : wrongKindsOfFile (folders.getBase(), ".ini"))
    {
        file.deleteFile();
        ASSERT_TRUE (path.createSymbolicLink (file, true)) << what;
        Instance instance (folders.roots()); // returns: a FIFO does not block the start
        EXPECT_EQ (instance.text ("Feedback L/M"), "0.012") << what;
    }
}

TEST_F (HostileStateTest, HostileHostChunksLeaveTheStateUntouched)
{
    const auto good = changedStateText();
    // One target instance takes every hostile chunk in turn, so a partly applied variant would
    // also show in each later round's comparison.
    Instance target (folders.roots());
    const auto before = target.stateText();
    for (const auto& variant : hostileVariantsOf (good))
    {
        // Builds the chunk by hand in the same layout the plug-in writes: a four-byte magic value,
        // the length, the document text and a closing zero byte.
        const auto document = variant.text.toStdString();
        juce::MemoryOutputStream chunk;
        chunk.writeInt (0x21324356);
        chunk.writeInt ((int) document.size());
        chunk.write (document.data(), document.size());
        chunk.writeByte (0);
        target.restore (chunk.getMemoryBlock());
        EXPECT_EQ (target.stateText(), before) << variant.what;
    }

    // The good document in the same container does apply, and so do its
    // harmless variants (each into a fresh instance).
    const auto applies = [this] (const juce::String& text)
    {
        Instance fresh (folders.roots());
        juce::MemoryOutputStream chunk;
        const auto document = text.toStdString();
        chunk.writeInt (0x21324356);
        chunk.writeInt ((int) document.size());
        chunk.write (document.data(), document.size());
        chunk.writeByte (0);
        fresh.restore (chunk.getMemoryBlock());
        return fresh.text ("Feedback L/M") == "0.9";
    };
    EXPECT_TRUE (applies (good));
    for (const auto& variant : harmlessVariantsOf (good))
        EXPECT_TRUE (applies (variant.text)) << variant.what;
}

TEST_F (HostileStateTest, HostileMapFilesChangeNothing)
{
    Instance instance (folders.roots());
    auto& map = instance.plugin().getMidiControlMap();
    // Saves with Feedback on controller 7 and then moves it to 9, so a successful load shows as 7
    // and a refused one leaves 9.
    map.assign (&instance.parameter ("Feedback L/M"), 7);
    const auto file = folders.getBase().getChildFile ("map.mrccmap");
    ASSERT_TRUE (map.saveToFile (file));
    const auto good = file.loadFileAsString();
    map.assign (&instance.parameter ("Feedback L/M"), 9);
    ASSERT_TRUE (map.loadFromFile (file)) << "the good document itself";
    ASSERT_EQ (map.getController (&instance.parameter ("Feedback L/M")), 7);

    // Sets 9 once before the loop, because a refused load must return false and leave the
    // assignment exactly as it was.
    map.assign (&instance.parameter ("Feedback L/M"), 9);
    for (const auto& variant : hostileVariantsOf (good))
    {
        ASSERT_TRUE (file.replaceWithText (variant.text));
        EXPECT_FALSE (map.loadFromFile (file)) << variant.what;
        EXPECT_EQ (map.getController (&instance.parameter ("Feedback L/M")), 9) << variant.what;
    }
    for (const auto& variant : harmlessVariantsOf (good))
    {
        // Resets to 9 on every round, since each harmless load moves the assignment back to 7.
        map.assign (&instance.parameter ("Feedback L/M"), 9);
        ASSERT_TRUE (file.replaceWithText (variant.text));
        EXPECT_TRUE (map.loadFromFile (file)) << variant.what;
        EXPECT_EQ (map.getController (&instance.parameter ("Feedback L/M")), 7) << variant.what;
    }
    // Wrong kinds of file are judged only by the return value of loadFromFile.
    for (const auto& [what, path] : wrongKindsOfFile (folders.getBase(), ".mrccmap"))
        EXPECT_FALSE (map.loadFromFile (path)) << what;
}
} // namespace
} // namespace mirelund::test
