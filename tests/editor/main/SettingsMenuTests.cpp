// The settings menu: every item, id and text, and what choosing them does.
#include "EditorTestSupport.h"

#include "windows/dialogs/AlertWindow.h"
#include "editor/BasePluginEditorAlerts.h"
#include "windows/dialogs/TimeLimitedAlert.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
/** One line per item: the submenu path, the id, the text and a tick mark;
    separators as "-". */
void flatten (const juce::PopupMenu& menu, const juce::String& path, juce::StringArray& lines)
{
    // The iterator walks one menu level only, and submenus are handled by recursion with "text/"
    // added to the path. For example, Draft (id 1000) under Quality, then Real-time, gives
    // "Quality/Real-time/Draft 1000".
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // Separators have no id or text, so they appear as the path followed by "-", as in
        // "GUI/System Scale/-".
        if (item.isSeparator)
            lines.add (path + "-");
        else if (item.subMenu != nullptr)
            flatten (*item.subMenu, path + item.text + "/", lines);
        else
            lines.add (path + item.text + " " + juce::String (item.itemID) + (item.isTicked ? " *" : ""));
    }
}

juce::StringArray linesOf (const juce::PopupMenu& menu)
{
    juce::StringArray lines;
    // The top level starts with an empty path.
    flatten (menu, {}, lines);
    return lines;
}

// Keeps only the lines under path and strips the path from each. For example, "GUI/Size/100% 150
// *" under "GUI/Size/" becomes "100% 150 *".
juce::StringArray linesUnder (const juce::StringArray& lines, const juce::String& path)
{
    juce::StringArray result;
    for (const auto& line : lines)
        if (line.startsWith (path))
            result.add (line.fromFirstOccurrenceOf (path, false, false));
    return result;
}
} // namespace

TEST (SettingsMenu, HoldsEveryItemWithItsIdAndText)
{
    TestFolders folders;
    SkinFolder skins (folders);
    // Four sizes of the root theme only, including "_prototype_", which the menu lists by name and
    // not as a percentage.
    for (const auto* size : { "1180", "944", "1770", "_prototype_" })
        ASSERT_TRUE (skins.addPackage (".", size, 600, 300));
    EditorInstance instance (folders.roots());
    OpenEditor window (instance);
    // Set before the menu is built, so the tick falls on Offline Ultra (1103) while Real-time
    // stays on Normal.
    instance.set ("Offline Processing Quality", "Ultra");
    drainMessageLoop();

    // Sizes appear as percentages of 1180 (944 is 80%, 1770 is 150%) and are numbered from 150;
    // system scales are numbered from 200, real-time quality from 1000 and offline quality from
    // 1100. Actions have negative ids, and with one theme there is no Theme submenu.
    const juce::StringArray expected {
        "MIDI/Load Map -10",
        "MIDI/Save Map -11",
        "GUI/Size/_prototype_ 150",
        "GUI/Size/80% 151",
        "GUI/Size/100% 152 *",
        "GUI/Size/150% 153",
        "GUI/System Scale/100% 200 *",
        "GUI/System Scale/125% 201",
        "GUI/System Scale/150% 202",
        "GUI/System Scale/175% 203",
        "GUI/System Scale/-",
        "GUI/System Scale/200% 204",
        "GUI/System Scale/225% 205",
        "GUI/System Scale/250% 206",
        "GUI/System Scale/275% 207",
        "GUI/System Scale/-",
        "GUI/System Scale/300% 208",
        "GUI/System Scale/325% 209",
        "GUI/System Scale/350% 210",
        "GUI/System Scale/375% 211",
        "GUI/System Scale/-",
        "GUI/System Scale/400% 212",
        "Quality/Real-time/Draft 1000",
        "Quality/Real-time/Normal 1001 *",
        "Quality/Real-time/High 1002",
        "Quality/Real-time/Ultra 1003",
        "Quality/Offline/Draft 1100",
        "Quality/Offline/Normal 1101",
        "Quality/Offline/High 1102",
        "Quality/Offline/Ultra 1103 *",
        "Default State/Restore factory -1",
        "Default State/Save current -2",
        "-",
        "About -3",
    };
    // Comparing the joined strings shows the whole menu in one failure message.
    EXPECT_EQ (linesOf (instance.editor().createSettingsMenu()).joinIntoString ("\n"), expected.joinIntoString ("\n"));
}

TEST (SettingsMenu, ThemesAppearWhenThereIsMoreThanOne)
{
    TestFolders folders;
    SkinFolder skins (folders);
    ASSERT_TRUE (skins.addPackage (".", "1180", 600, 300));
    ASSERT_TRUE (skins.addPackage ("Dark", "1180", 600, 300));
    ASSERT_TRUE (skins.addPackage ("Dark", "1770", 900, 450));
    EditorInstance instance (folders.roots());
    OpenEditor window (instance);
    auto& editor = instance.editor();

    // The theme installed directly in the skins folder goes by the editor's name for it, never ".".
    auto lines = linesOf (editor.createSettingsMenu());
    // The current theme is ticked, and themes are numbered from 100.
    EXPECT_EQ (linesUnder (lines, "GUI/Theme/").joinIntoString ("|"), editor.getRootThemeName() + " 100 *|Dark 101");
    // Only the current theme's sizes are listed, and the root theme has only 1180.
    EXPECT_EQ (linesUnder (lines, "GUI/Size/").joinIntoString ("|"), "100% 150 *");

    // A theme is chosen keeping the size: the window keeps its size, so nothing asks to keep it.
    editor.handleSettingsMenuResult (101);
    // Waits for both the new id and the end of loading, since the id alone could be set before
    // loading finishes.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor.getCurrentSkinId() == SkinId { "Dark", "1180" } && ! editor.isLoadingSkin(); }));
    // The extra drain gives any alert queued after the install a chance to appear before its
    // absence is checked.
    drainMessageLoop();
    EXPECT_EQ (editor.getSizeChangeAlert(), nullptr);
    lines = linesOf (editor.createSettingsMenu());
    EXPECT_EQ (linesUnder (lines, "GUI/Theme/").joinIntoString ("|"), editor.getRootThemeName() + " 100|Dark 101 *");
    // Dark's sizes are numbered from 150 by position, so 151 now stands for 1770.
    EXPECT_EQ (linesUnder (lines, "GUI/Size/").joinIntoString ("|"), "100% 150 *|150% 151");

    // A size change does ask.
    editor.handleSettingsMenuResult (151);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor.getCurrentSkinId() == SkinId { "Dark", "1770" } && ! editor.isLoadingSkin(); }));
    // The alert is waited for separately because it appears after the install completes.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor.getSizeChangeAlert() != nullptr; }));

    // Ids beyond the lists are ignored.
    editor.handleSettingsMenuResult (149);
    editor.handleSettingsMenuResult (199);
    drainMessageLoop();
    // Neither id starts a load: 149 is below the sizes, and 199 lies past Dark's two sizes (150
    // and 151) but below the scales at 200.
    EXPECT_FALSE (editor.isLoadingSkin());
}

TEST (SettingsMenu, ItemsDoWhatTheySay)
{
    TestFolders folders;
    SkinFolder skins (folders);
    ASSERT_TRUE (skins.addPackage (".", "1180", 1180, 590));
    EditorInstance instance (folders.roots());
    OpenEditor window (instance);
    auto& editor = instance.editor();

    // 1002 is the third Real-time item (High) and 1100 the first Offline item (Draft). Both are
    // checked at once, without running the message loop.
    editor.handleSettingsMenuResult (1002);
    editor.handleSettingsMenuResult (1100);
    EXPECT_EQ (instance.text ("Real-time Processing Quality"), "High");
    EXPECT_EQ (instance.text ("Offline Processing Quality"), "Draft");

    editor.handleSettingsMenuResult (-2);
    auto* question = dynamic_cast<T7R::AlertWindow*> (editor.getAlerts().getSaveDefaultQuestion());
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->getTitle(), "Save default state");
    // Confirming the save writes the default state file that the next checks look for.
    question->closeWith (T7R::AlertWindow::ok);
    drainMessageLoop();
    EXPECT_TRUE (instance.plugin().getDefaultStateFile().existsAsFile());

    editor.handleSettingsMenuResult (-1);
    question = dynamic_cast<T7R::AlertWindow*> (editor.getAlerts().getRestoreFactoryQuestion());
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->getTitle(), "Restore default state ");
    question->closeWith (T7R::AlertWindow::cancel);
    drainMessageLoop();
    EXPECT_TRUE (instance.plugin().getDefaultStateFile().existsAsFile()) << "Cancel keeps the saved default";

    std::vector<int> handled;
    // Ids 0 and 555 are not menu actions and each reaches both handlers, top first, as the
    // expected order shows. The 10000 offset tells the GUI handler's entries apart.
    editor.topMenuHandler = [&] (int id) { handled.push_back (id); };
    editor.guiMenuHandler = [&] (int id) { handled.push_back (id + 10000); };
    editor.handleSettingsMenuResult (0);
    editor.handleSettingsMenuResult (555);
    EXPECT_EQ (handled, (std::vector<int> { 0, 10000, 555, 10555 }));

    editor.handleSettingsMenuResult (-3);
    // The about window opens asynchronously, and the "About" parameter stays false.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor.getAboutWindow() != nullptr; }));
    EXPECT_FALSE (instance.parameter ("About").getBoolValue());
    // A fixed 950 by 320 window centred in the editor.
    EXPECT_EQ (editor.getAboutWindow()->getBoundsInParent(), juce::Rectangle<int> (0, 0, 950, 320)
                                                                  .withCentre (editor.getLocalBounds().getCentre()));
}

TEST (SettingsMenu, AnUnconfirmedSystemScaleReturnsAfterTheCountdown)
{
    TestFolders folders;
    SkinFolder skins (folders);
    ASSERT_TRUE (skins.addPackage (".", "1180", 1180, 590));
    EditorInstance instance (folders.roots());
    OpenEditor window (instance);
    auto& editor = instance.editor();

    // 202 is the third scale, 150%. The wrapper shrinks to 1180 / 1.5 = 786.7, which rounds to
    // 787.
    editor.handleSettingsMenuResult (202);
    EXPECT_FLOAT_EQ (editor.getSystemScale(), 1.5f);
    EXPECT_EQ (window.wrapper->getWidth(), juce::roundToInt (1180 / 1.5f));
    auto* countdown = dynamic_cast<T7R::TimeLimitedAlert*> (editor.getScaleChangeAlert());
    ASSERT_NE (countdown, nullptr);
    EXPECT_EQ (countdown->getTitle(), "System scale was changed");
    EXPECT_EQ (countdown->getMessage(),
               "Do you want to keep this settings?\n\nPrevious scale will be restored in 15 seconds.");
    // Fourteen ticks from 15 seconds leave one, and the message switches to the singular "second".
    for (int second = 0; second < 14; ++second)
        countdown->tick();
    EXPECT_TRUE (countdown->getMessage().endsWith (" 1 second."));
    // The fifteenth tick reaches zero; the drain lets the previous scale be restored.
    countdown->tick();
    drainMessageLoop();
    EXPECT_FLOAT_EQ (editor.getSystemScale(), 1.0f);
    EXPECT_EQ (window.wrapper->getWidth(), 1180);
    EXPECT_EQ (editor.getScaleChangeAlert(), nullptr) << "the way back asks nothing";

    // The ticked scale again: nothing happens, nothing is asked.
    editor.handleSettingsMenuResult (200);
    EXPECT_EQ (editor.getScaleChangeAlert(), nullptr);
}

TEST (SettingsMenu, MapFilesAreChosenInTheMapsFolderThenTheLastOneUsed)
{
    TestFolders folders;
    SkinFolder skins (folders);
    ASSERT_TRUE (skins.addPackage (".", "1180", 600, 300));
    EditorInstance instance (folders.roots());
    OpenEditor window (instance);
    auto& alerts = instance.editor().getAlerts();

    // First the maps folder among the plug-in's user data, never the working folder.
    const auto maps = instance.plugin().getUserDataFolder().getChildFile ("MIDI Maps");
    EXPECT_EQ (alerts.getMidiMapFolder(), maps);
    EXPECT_NE (alerts.getMidiMapFolder(), juce::File::getCurrentWorkingDirectory());

    // Then the folder of the map last chosen, as long as it is there.
    const auto elsewhere = folders.roots().temporary.getChildFile ("My Maps");
    ASSERT_TRUE (elsewhere.createDirectory());
    // Remembered through the class itself, not this alerts object, yet the alerts object then
    // reports that file's folder.
    BasePluginEditor::Alerts::rememberMidiMapFile (elsewhere.getChildFile ("live.mrccmap"));
    EXPECT_EQ (alerts.getMidiMapFolder(), elsewhere);
    // Once the folder is gone, the lookup falls back to the maps folder.
    ASSERT_TRUE (elsewhere.deleteRecursively());
    EXPECT_EQ (alerts.getMidiMapFolder(), maps);
}
