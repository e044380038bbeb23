/*
 * Checks the map that ties each MIDI controller number to at most one parameter of a freshly
 * loaded definition. It covers direct assignment, incoming controller messages, learn sessions
 * that undo their own changes when cancelled, and the XML document and file forms. Each test
 * builds the map on the fixture's manager under the product's name, which loadFromXml matches
 * documents against. The assignments helper turns the map into a controller-to-index table, so
 * whole states can be compared at once.
 */
#include "TestFolders.h"

#include "parameters/MirelundParameterManager.h"
#include "plugin/MidiControlMap.h"

#include <gtest/gtest.h>

namespace mirelund::test
{
namespace
{
juce::MidiMessage ccMessage (int controller, int value)
{
    return juce::MidiMessage::controllerEvent (1, controller, value);
}

class MidiControlMapTest : public ::testing::Test
{
protected:
    // loadDefinition must run before p(index) has parameters to hand out; the name set here is
    // what document loading compares against.
    MidiControlMapTest()
    {
        manager.loadDefinition();
        map.setName ("Mirelund");
    }

    Parameter* p (int index) const { return manager.getParameter (index); }
    /** Controller -> parameter index of every used controller. */
    std::map<int, int> assignments() const
    {
        std::map<int, int> result;
        // Scans every controller from 0 up, so a parameter left on two controllers would show up
        // twice; the learn tests rely on this to catch it.
        for (int c = 0; c < MidiControlMap::numControllers; ++c)
            if (auto* parameter = map.getParameter (c))
                result[c] = parameter->getIndex();
        return result;
    }

    MirelundParameterManager manager;
    // The map holds the manager by reference, so the manager must be declared first, which makes
    // it constructed first.
    MidiControlMap map { manager };
};

TEST_F (MidiControlMapTest, AssignMovesAParameterBetweenControllers)
{
    // assign returns the controller the parameter had before: -1 when it had none, 7 when asked
    // for 7 again, 7 when moved to 9 (which frees 7), and 9 when -1 clears it.
    EXPECT_EQ (map.assign (p (0), 7), -1);
    EXPECT_EQ (map.assign (p (0), 7), 7) << "same controller: nothing changes";
    EXPECT_EQ (map.assign (p (0), 9), 7);
    EXPECT_EQ (map.getParameter (7), nullptr);
    EXPECT_EQ (map.getController (p (0)), 9);
    EXPECT_EQ (map.assign (p (0), -1), 9);
    EXPECT_EQ (map.getController (p (0)), -1);

    // A controller drives one parameter: giving controller 1 to p(2) unassigns p(1) instead of
    // sharing it.
    map.assign (p (1), 1);
    map.assign (p (2), 1);
    EXPECT_EQ (map.getController (p (1)), -1) << "controller 1 was taken away";
    EXPECT_EQ (map.getController (p (2)), 1);
    // Controller 128 is out of range, so it is refused: the call returns -1 and p(3) stays
    // unassigned.
    EXPECT_EQ (map.assign (p (3), 128), -1);
    EXPECT_EQ (map.getController (p (3)), -1);
}

TEST_F (MidiControlMapTest, ControllersSetNormalisedValues)
{
    map.assign (p (0), 20);
    map.handleController (ccMessage (21, 127)); // unassigned
    EXPECT_EQ (p (0)->getNormalisedValue(), 0.0f);
    map.handleController (ccMessage (20, 127));
    EXPECT_EQ (p (0)->getNormalisedValue(), 1.0f);
    // A value of 64 maps to 64 / 127, about 0.50394, so 127 gives exactly 1 and 0 gives exactly 0.
    map.handleController (ccMessage (20, 64));
    EXPECT_NEAR (p (0)->getNormalisedValue(), 0.50394f, 1e-5f);
    // This note-on has the same number as the assigned controller but must be ignored, so the
    // value from the previous message stays.
    map.handleController (juce::MidiMessage::noteOn (1, 20, (juce::uint8) 0)); // not a controller
    EXPECT_NEAR (p (0)->getNormalisedValue(), 0.50394f, 1e-5f);
    map.handleController (ccMessage (20, 0));
    EXPECT_EQ (p (0)->getNormalisedValue(), 0.0f);
}

TEST_F (MidiControlMapTest, LearnMovesTheTargetAndGivesDisplacedControllersBack)
{
    auto* a = p (11);
    auto* b = p (14);
    // Runs the same session twice, first cancelled and then kept; clearing both assignments at the
    // end of each pass lets the second pass start from the same state.
    for (bool keep : { false, true })
    {
        map.assign (a, 5);
        map.assign (b, 10);
        map.beginLearn (a);
        EXPECT_TRUE (map.isLearning());

        // Learning a onto controller 10 takes 10 from b and frees controller 5, so only {10: 11}
        // is left.
        map.handleController (ccMessage (10, 100));
        EXPECT_EQ (assignments(), (std::map<int, int> { { 10, 11 } }));
        EXPECT_NEAR (a->getNormalisedValue(), 100.0f / 127.0f, 1e-6f) << "the learned parameter follows at once";

        // Moving on to controller 12 gives controller 10 back to b, the parameter the session had
        // displaced.
        map.handleController (ccMessage (12, 0));
        EXPECT_EQ (assignments(), (std::map<int, int> { { 10, 14 }, { 12, 11 } }));

        // Keeping leaves the session's last result; cancelling puts a back on 5 and b on 10, as
        // they were before beginLearn.
        map.endLearn (keep);
        EXPECT_FALSE (map.isLearning());
        if (keep)
            EXPECT_EQ (assignments(), (std::map<int, int> { { 10, 14 }, { 12, 11 } }));
        else
            EXPECT_EQ (assignments(), (std::map<int, int> { { 5, 11 }, { 10, 14 } }));
        map.assign (a, -1);
        map.assign (b, -1);
    }
}

TEST_F (MidiControlMapTest, LearningTheSameParameterAgainStartsAfresh)
{
    auto* a = p (11);
    auto* b = p (14);
    map.assign (a, 5);
    map.assign (b, 10);
    map.beginLearn (a);
    map.handleController (ccMessage (10, 1));
    // After this cancel the map is back to {5: 11, 10: 14}.
    map.endLearn (false);

    // A new session for the same parameter must not put back what the
    // cancelled one displaced, nor leave A on two controllers.
    map.beginLearn (a);
    // The new session moves a from 5 to 12 and leaves b on 10, so only this session's own changes
    // count.
    map.handleController (ccMessage (12, 1));
    EXPECT_EQ (assignments(), (std::map<int, int> { { 10, 14 }, { 12, 11 } }));
    map.endLearn (true);
    EXPECT_EQ (assignments(), (std::map<int, int> { { 10, 14 }, { 12, 11 } }));
}

TEST_F (MidiControlMapTest, EndLearnWithoutLearningChangesNothing)
{
    map.assign (p (0), 3);
    map.endLearn (false);
    EXPECT_EQ (assignments(), (std::map<int, int> { { 3, 0 } }));
}

TEST_F (MidiControlMapTest, XmlListsUsedControllersInAscendingOrder)
{
    // Assigned out of order, 9 before 2, yet the XML lists controller 2 first; entries name
    // parameters by name, not by index.
    map.assign (p (27), 9);
    map.assign (p (0), 2);
    const auto xml = map.createXml();
    EXPECT_EQ (xml->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()),
               "<MidiControlMap name=\"Mirelund\"><assign CC=\"2\" param=\"Preamp\"/>"
               "<assign CC=\"9\" param=\"Output Volume\"/></MidiControlMap>");
}

TEST_F (MidiControlMapTest, MapDocumentsAreAcceptedOnlyForThisProduct)
{
    struct Case
    {
        const char* document;
        const char* mapName;
        bool accepted;
    };
    // Names match without regard to case. A MidiCCMap root with a matching application attribute
    // is taken, and so is a matching application when the name differs. A document without a name
    // passes only when the map's own name is empty. Any other root element is refused.
    const Case cases[] {
        { "<MidiControlMap name='Mirelund'/>", "Mirelund", true },
        { "<MidiControlMap name='MIRELUND'/>", "Mirelund", true },
        { "<MidiCCMap application='mirelund'/>", "Mirelund", true },
        { "<MidiControlMap name='Other' application='Mirelund'/>", "Mirelund", true },
        { "<MidiControlMap name='Other' application='Other'/>", "Mirelund", false },
        { "<MidiControlMap/>", "Mirelund", false },
        { "<MidiControlMap/>", "", true },
        { "<PluginState name='Mirelund'/>", "Mirelund", false },
    };
    for (const auto& c : cases)
    {
        map.setName (c.mapName);
        // Reassigned on every pass because an accepted document, having no entries, clears the
        // map.
        map.assign (p (4), 44);
        const auto element = juce::parseXML (c.document);
        EXPECT_EQ (map.loadFromXml (element.get()), c.accepted) << c.document;
        // Accepted documents (without entries) empty the map; refused ones leave it.
        EXPECT_EQ (map.getController (p (4)), c.accepted ? -1 : 44) << c.document;
    }
    // A null element counts as refused.
    EXPECT_FALSE (map.loadFromXml (nullptr));
}

TEST_F (MidiControlMapTest, BadEntriesAreSkippedAndLaterEntriesWin)
{
    const auto element = juce::parseXML ("<MidiControlMap name='Mirelund'>"
                                         "<assign CC='128' param='Preamp'/>"
                                         "<assign CC='-3' param='M/S Mode'/>"
                                         "<assign CC='4' param='No Such Parameter'/>"
                                         "<assign CC='6' param='Preset Save'/>"
                                         "<assign CC='7' param='FX Amount'/>"
                                         "<assign CC='8' param='FX Amount'/>"
                                         "<assign CC='9' param='Gain L/M'/>"
                                         "<assign CC='9' param='Gain R/S'/>"
                                         "<assign param='LFO Sync'/>"
                                         "</MidiControlMap>");
    // Here controllers 128 and -3 are out of range, one parameter name is unknown and Preset Save
    // is refused. FX Amount ends on 8, and controller 9 ends on Gain R/S, because later entries
    // replace earlier ones. The entry without a CC lands on controller 0 with LFO Sync, index 17.
    ASSERT_TRUE (map.loadFromXml (element.get()));
    // "Preset Save" offers no MIDI learn, so maps cannot assign it either.
    EXPECT_EQ (assignments(), (std::map<int, int> { { 0, 17 }, { 8, 26 }, { 9, 24 } }));
}

TEST_F (MidiControlMapTest, MapFilesRoundTrip)
{
    TestFolders folders;
    // The extension is built from the product code: "MR" gives ".mrccmap".
    const auto file = folders.getBase().getChildFile ("Live" + MidiControlMap::getFileExtension ("MR"));
    EXPECT_EQ (file.getFileExtension(), ".mrccmap");

    map.assign (p (3), 1);
    map.assign (p (21), 74);
    map.assign (p (29), 127);
    ASSERT_TRUE (map.saveToFile (file));
    // A saved file starts with an XML header declaring UTF-8.
    EXPECT_TRUE (file.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    // A second map on the same manager, so equal Parameter pointers mean equal assignments.
    MidiControlMap reloaded (manager);
    reloaded.setName ("Mirelund");
    ASSERT_TRUE (reloaded.loadFromFile (file));
    for (int c = 0; c < MidiControlMap::numControllers; ++c)
        EXPECT_EQ (reloaded.getParameter (c), map.getParameter (c)) << c;

    // Unreadable or foreign files change nothing.
    const auto broken = folders.getBase().getChildFile ("broken.mrccmap");
    // Truncated XML, so parsing fails.
    broken.replaceWithText ("<MidiControlMap name='Mirelund'><assign");
    EXPECT_FALSE (reloaded.loadFromFile (broken));
    EXPECT_FALSE (reloaded.loadFromFile (folders.getBase().getChildFile ("missing.mrccmap")));
    // Controller 74, assigned by the successful reload, survives both failed loads.
    EXPECT_EQ (reloaded.getController (p (21)), 74);
}
} // namespace
} // namespace mirelund::test
