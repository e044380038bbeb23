// Preset commands from the name display and the command parameters: reload,
// init, per-parameter reset, and the display's own layout and menu.
#include "EditorTestSupport.h"

#include "skin/PackageSkin.h"
#include "skin/controls/PresetNameDisplay.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
struct PresetCommands : ::testing::Test
{
    PresetCommands()
    {
        // The factory preset package is copied into the common presets folder before the instance
        // is built, so the factory presets are there from start-up.
        auto factory = folders.roots().commonApplicationData.getChildFile ("T7R Group/Mirelund/Presets");
        factory.createDirectory();
        juce::File (MIRELUND_FACTORY_PACKAGE).copyFileTo (factory.getChildFile ("Presets.t7rpkg"));
        skins.addFlangerPackage (".", "1180", 1.0f);
        instance = std::make_unique<EditorInstance> (folders.roots());
        window = std::make_unique<OpenEditor> (*instance);
        drainMessageLoop();
    }

    BasePluginEditor& editor() const { return instance->editor(); }
    PresetNameDisplay& display() const { return *editor().getPresetNameDisplay(); }
    // Sets a command parameter on the way a host or controller would, then runs the queued
    // messages.
    void command (const char* name)
    {
        instance->parameter (name).setBoolValue (true, true);
        drainMessageLoop();
    }

    TestFolders folders;
    SkinFolder skins { folders };
    std::unique_ptr<EditorInstance> instance;
    std::unique_ptr<OpenEditor> window;
};
} // namespace

TEST_F (PresetCommands, ReloadBringsBackTheLoadedValuesAndTheCleanName)
{
    ASSERT_TRUE (instance->plugin().loadPresetByName ("Guitar Doubler", 0));
    drainMessageLoop();
    const auto loaded = instance->text ("Feedback L/M");
    instance->set ("Feedback L/M", "0.987");
    drainMessageLoop();
    // An edit marks the name with a leading asterisk.
    EXPECT_EQ (instance->text ("Preset Name"), "*Guitar Doubler");

    command ("Preset Reload");
    EXPECT_EQ (instance->text ("Feedback L/M"), loaded);
    EXPECT_EQ (instance->text ("Preset Name"), "Guitar Doubler");
    // The command parameter reads off again once it has run.
    EXPECT_FALSE (instance->parameter ("Preset Reload").getBoolValue()) << "a command switches itself off";
}

TEST_F (PresetCommands, ReloadRightAfterStartUpRestoresTheDefaultState)
{
    instance->set ("LFO Depth L/M", "0.1");
    display().sendAction (PresetNameDisplay::optionReload);
    // At start-up the loaded state is the Cords preset, so Reload returns LFO Depth to 0.596.
    EXPECT_EQ (instance->text ("LFO Depth L/M"), "0.596");
    EXPECT_EQ (instance->text ("Preset Name"), "Cords");
}

TEST_F (PresetCommands, InitLoadsTheFactoryInitPreset)
{
    instance->set ("Feedback L/M", "0.987");
    command ("Preset Init");
    EXPECT_EQ (instance->text ("Preset Name"), "- Init -");
    EXPECT_NE (instance->text ("Feedback L/M"), "0.987");
}

TEST_F (PresetCommands, ResetTakesTheLastLoadedPresetValueAndLeavesOthersAlone)
{
    ASSERT_TRUE (instance->plugin().loadPresetByName ("Guitar Doubler", 0));
    const auto loaded = instance->text ("Feedback L/M");
    instance->set ("Feedback L/M", "0.987");
    // The reset targets one index and returns that parameter to the value Guitar Doubler loaded.
    instance->plugin().resetParameter (instance->manager().getIndexOf ("Feedback L/M"));
    EXPECT_EQ (instance->text ("Feedback L/M"), loaded);

    instance->set ("Processing Quality", "Ultra");
    instance->plugin().resetParameter (29);
    EXPECT_EQ (instance->text ("Processing Quality"), "Ultra");
}

TEST_F (PresetCommands, TheNameDisplayOffersItsCommands)
{
    auto& name = display();
    EXPECT_EQ (name.getText(), "Cords");
    // The editor adds Init, Reload and the browser window; the skin asked for the arrows.
    EXPECT_EQ (name.getOptions(), 1 | 2 | 4 | 16 | 32 | 64);
    ASSERT_TRUE (name.hasArrows());
    // 30 and 340 are the display's height and width in the layout at scale 1. side is 25 (25.5
    // truncated) and margin is 2 (2.5 truncated). The next arrow is therefore at x 315, the
    // previous arrow ends at 313, and the text ends 6 px before the previous arrow.
    const int side = (int) (30 * 0.85f);
    const int margin = (int) ((30 - side) * 0.5f);
    EXPECT_EQ (name.getNextArrow()->getBounds(), juce::Rectangle<int> (340 - side, margin, side, side));
    EXPECT_EQ (name.getPreviousArrow()->getRight(), 340 - side - margin);
    EXPECT_EQ (name.getTextArea().getRight(), name.getPreviousArrow()->getX() - side / 4);

    juce::StringArray items;
    const auto menu = name.createCommandMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.add (it.getItem().text + "=" + juce::String (it.getItem().itemID));
    // The menu item ids are the same values as the 16, 32 and 64 in the options.
    EXPECT_EQ (items.joinIntoString (","), "Init=16,Reload=32,Open browser in a window=64");

    std::vector<int> actions;
    struct Recorder : PresetNameDisplay::Listener
    {
        std::vector<int>& seen;
        explicit Recorder (std::vector<int>& s) : seen (s) {}
        // Records every action the display reports, in order.
        void presetNameDisplayAction (PresetNameDisplay&, int action) override { seen.push_back (action); }
    } recorder (actions);
    name.addListener (&recorder);
    name.getPreviousArrow()->triggerClick();
    name.getNextArrow()->triggerClick();
    drainMessageLoop();
    // The recorder is local, so it is removed before it goes out of scope. The arrows report
    // actions 1 and 2.
    name.removeListener (&recorder);
    EXPECT_EQ (actions, (std::vector<int> { 1, 2 }));
}

TEST_F (PresetCommands, CommandsPressedDuringASkinLoadRunOnceAfterIt)
{
    struct Case
    {
        const char* command;
        const char* undo; // brings the editor back to where it started; none: the preset is loaded again
    };
    // Next and Previous undo each other. Init and Reload have no undo, so their cases start from
    // an edited Guitar Doubler.
    const Case cases[] = { { "Preset Next", "Preset Previous" }, { "Preset Previous", "Preset Next" },
                           { "Preset Init", nullptr }, { "Preset Reload", nullptr } };

    // Held on through the load (a latching controller button), Next still steps once.
    const auto heldStart = instance->text ("Preset Name");
    command ("Preset Next");
    const auto oneStep = instance->text ("Preset Name");
    command ("Preset Previous");
    ASSERT_EQ (instance->text ("Preset Name"), heldStart);
    editor().requestSkin (editor().getCurrentSkinId(), true, false, false);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor().isLoadingSkin(); }));
    // Next is switched on during the load and left on. The expected result is still one step, with
    // the parameter turning itself off.
    instance->parameter ("Preset Next").setBoolValue (true, true);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! editor().isLoadingSkin() && instance->text ("Preset Name") != heldStart; }, 30000));
    drainMessageLoop();
    EXPECT_EQ (instance->text ("Preset Name"), oneStep);
    EXPECT_FALSE (instance->parameter ("Preset Next").getBoolValue()) << "the command switched itself off";

    // Each command tapped once during a load.
    const auto startOver = [this] (const char* undo)
    {
        // With an undo, pressing the opposite command steps back. Without one, loading and editing
        // Guitar Doubler means Init changes the name to "- Init -" and Reload drops the asterisk.
        if (undo != nullptr)
        {
            command (undo);
            return;
        }
        ASSERT_TRUE (instance->plugin().loadPresetByName ("Guitar Doubler", 0));
        instance->set ("Feedback L/M", "0.987");
        drainMessageLoop();
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.command);
        if (c.undo == nullptr)
            startOver (nullptr);
        const auto startName = instance->text ("Preset Name");
        // What one press does with no load in progress.
        command (c.command);
        const auto expectedName = instance->text ("Preset Name");
        const auto expectedFeedback = instance->text ("Feedback L/M");
        ASSERT_NE (expectedName, startName);
        startOver (c.undo);
        // Both runs must begin from the same name, so the comparison is fair.
        ASSERT_EQ (instance->text ("Preset Name"), startName);

        editor().requestSkin (editor().getCurrentSkinId(), true, false, false);
        ASSERT_TRUE (runMessageLoopUntil ([&] { return editor().isLoadingSkin(); }));
        // A controller taps the command once while the new controls are built.
        instance->parameter (c.command).setBoolValue (true, true);
        instance->parameter (c.command).setBoolValue (false, true);
        ASSERT_TRUE (runMessageLoopUntil ([&] { return ! editor().isLoadingSkin() && instance->text ("Preset Name") != startName; },
                                          30000))
            << "still \"" << startName << "\"";
        drainMessageLoop();
        // A second run would move Next or Previous one step further, so matching the one-press
        // name shows the command ran once.
        EXPECT_EQ (instance->text ("Preset Name"), expectedName) << "run once, not twice";
        EXPECT_EQ (instance->text ("Feedback L/M"), expectedFeedback);
        // No command may be left latched on after the load.
        for (const auto& other : cases)
            EXPECT_FALSE (instance->parameter (other.command).getBoolValue()) << other.command << " stays on";
    }
}
