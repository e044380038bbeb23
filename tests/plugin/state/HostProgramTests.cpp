#include "StateTestSupport.h"

#include "content/ContentSource.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

// The factory presets as the host's programs: choosing one must do exactly
// what choosing the same preset in the editor's browser does.
namespace mirelund::test
{
namespace
{
/** Counts the preset loads the editor is told to follow. */
class FollowedMirelund : public Mirelund
{
public:
    using Mirelund::Mirelund;
    void presetContentChanged() override { ++presetsFollowed; }
    int presetsFollowed = 0;
};

class HostProgramTest : public ::testing::Test
{
protected:
    void installFactoryPackage() const
    {
        const auto folder = folders.roots().commonApplicationData.getChildFile ("T7R Group/Mirelund/Presets");
        ASSERT_TRUE (folder.createDirectory());
        ASSERT_TRUE (juce::File (MIRELUND_FACTORY_PACKAGE).copyFileTo (folder.getChildFile ("Presets.t7rpkg")));
    }

    static int programOf (Instance& instance, const juce::String& name)
    {
        for (int i = 0; i < instance.processor.getNumPrograms(); ++i)
            if (instance.processor.getProgramName (i) == name)
                return i;
        return -1;
    }

    /** What the user sees of the preset: its name and every value it sets. */
    static juce::StringArray presetTexts (const Instance& instance)
    {
        juce::StringArray texts { instance.text ("Preset Name") };
        for (int i = 0; i < instance.plugin().getNumPresetParameters(); ++i)
            texts.add (instance.manager().getParameter (i)->getValueText());
        return texts;
    }

    TestFolders folders;
};

TEST_F (HostProgramTest, ProgramsAreTheFactoryLibrarysPresetsInitFirst)
{
    installFactoryPackage();
    Instance instance (folders.roots());
    instance.plugin().scanContentSourcesOnce();
    auto* factory = instance.plugin().getFactoryContentSource();
    ASSERT_NE (factory, nullptr);

    juce::StringArray items, programs;
    for (const auto& item : factory->getItems())
        items.add (item.name);
    for (int i = 0; i < instance.processor.getNumPrograms(); ++i)
        programs.add (instance.processor.getProgramName (i));

    EXPECT_EQ (programs[0], "- Init -");
    EXPECT_EQ (programs.size(), items.size());
    items.sort (true);
    auto sortedPrograms = programs;
    sortedPrograms.sort (true);
    EXPECT_EQ (sortedPrograms, items);
}

// Each chosen program against the browser's load of the same preset into a
// second instance (through the factory source, as the browser's list does):
// same values, same name, no change mark, and a knob moved afterwards marks
// both alike.
TEST_F (HostProgramTest, ChoosingAProgramLoadsThePresetAsTheBrowserDoes)
{
    installFactoryPackage();
    for (const juce::String name : { "Jet Stream", "Classic Chorus", "- Init -" })
    {
        SCOPED_TRACE (name);
        auto owned = std::make_unique<FollowedMirelund> (folders.roots());
        auto& followed = *owned;
        Instance chosen (std::move (owned));
        Instance browsed (folders.roots());
        chosen.set ("Feedback L/M", "0.33"); // a change the preset must undo
        browsed.set ("Feedback L/M", "0.33");

        const auto program = programOf (chosen, name);
        ASSERT_GE (program, 0);
        chosen.processor.setCurrentProgram (program);
        browsed.plugin().scanContentSourcesOnce();
        ASSERT_TRUE (browsed.plugin().getFactoryContentSource()->loadItemByName (name));
        drainMessageLoop();

        EXPECT_EQ (chosen.text ("Preset Name"), name);
        EXPECT_EQ (presetTexts (chosen), presetTexts (browsed));
        EXPECT_EQ (chosen.processor.getCurrentProgram(), program);
        EXPECT_EQ (followed.presetsFollowed, 1) << "the editor follows the host's choice";

        chosen.processor.getParameters()[14]->setValueNotifyingHost (0.1f);
        browsed.processor.getParameters()[14]->setValueNotifyingHost (0.1f);
        drainMessageLoop();
        EXPECT_EQ (chosen.text ("Preset Name"), "*" + name);
        EXPECT_EQ (presetTexts (chosen), presetTexts (browsed));
    }
}

// A session saved after choosing a program reopens with its values and tells
// the host the same program; a state holding no factory preset reports the
// first program, as hosts need one.
TEST_F (HostProgramTest, ASessionSavedAfterChoosingReopensWithThatProgram)
{
    installFactoryPackage();
    Instance saved (folders.roots());
    const auto program = programOf (saved, "Jet Stream");
    ASSERT_GT (program, 0);
    saved.processor.setCurrentProgram (program);
    saved.set ("Output Volume", "0.2"); // a change after the choice stays too
    drainMessageLoop();

    Instance reopened (folders.roots());
    reopened.restore (saved.chunk());
    EXPECT_EQ (reopened.stateText(), saved.stateText());
    EXPECT_EQ (reopened.processor.getCurrentProgram(), program);
    EXPECT_EQ (reopened.text ("Preset Name"), "*Jet Stream");

    // States saved before programs existed: the default one names a factory
    // preset, a renamed one none.
    Instance earlier (folders.roots());
    ASSERT_EQ (earlier.text ("Preset Name"), "Cords");
    reopened.restore (earlier.chunk());
    EXPECT_EQ (reopened.processor.getCurrentProgram(), programOf (earlier, "Cords"));
    earlier.set ("Preset Name", "My Own Sound");
    reopened.restore (earlier.chunk());
    EXPECT_EQ (reopened.text ("Preset Name"), "My Own Sound");
    EXPECT_EQ (reopened.processor.getCurrentProgram(), 0);
}

// Without the factory library, or for a number no program has, choosing
// changes nothing at all.
TEST_F (HostProgramTest, AProgramThatCannotLoadChangesNothing)
{
    struct Case
    {
        const char* what;
        bool installed;
        int program;
    };
    for (const auto& c : { Case { "no factory library", false, 1 }, Case { "below the first", true, -1 },
                           Case { "past the last", true, 10000 } })
    {
        SCOPED_TRACE (c.what);
        TestFolders caseFolders;
        if (c.installed)
        {
            const auto folder = caseFolders.roots().commonApplicationData.getChildFile ("T7R Group/Mirelund/Presets");
            ASSERT_TRUE (folder.createDirectory());
            ASSERT_TRUE (juce::File (MIRELUND_FACTORY_PACKAGE).copyFileTo (folder.getChildFile ("Presets.t7rpkg")));
        }
        Instance instance (caseFolders.roots());
        instance.set ("Feedback L/M", "0.33");
        drainMessageLoop(); // the change mark comes asynchronously
        const auto before = instance.stateText();
        const auto programBefore = instance.processor.getCurrentProgram();
        instance.processor.setCurrentProgram (c.program);
        drainMessageLoop();
        EXPECT_EQ (instance.stateText(), before);
        EXPECT_EQ (instance.processor.getCurrentProgram(), programBefore);
    }
}
} // namespace
} // namespace mirelund::test
