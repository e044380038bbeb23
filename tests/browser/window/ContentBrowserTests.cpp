// The preset browser inside the flanger's editor, over a temporary user
// folder and the real factory package: loading on select, Cancel, the strip,
// saving with the overwrite question, import by drop, and the state.
#include "BrowserTestSupport.h"

#include "browser/results/ResultsListItem.h"
#include "skin/controls/PresetNameDisplay.h"
#include "windows/dialogs/InputTextWindow.h"

using namespace mirelund::test;

namespace
{
using ContentBrowserWindow = BrowserFixture;

// Reads the whole file so saves can be compared byte by byte.
juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}
} // namespace

// Selecting and scrolling first makes the row's component exist. Clearing the selection afterwards
// leaves the click itself to do the selecting and loading.
TEST_F (ContentBrowserWindow, SelectingARowLoadsThatPresetIntoThePlugin)
{
    openStrip();
    ASSERT_TRUE (browser().isVisible());
    const auto target = positionOf ("Guitar Doubler");
    ASSERT_GE (target, 0);
    // Taken before the click so the check below can show that the preset's values reached the
    // plug-in.
    const auto before = instance->text ("Feedback L/M");
    results().select (results().getItems()[target], true, false);
    results().scrollToCurrent();
    auto* row = results().getRowComponent (target);
    ASSERT_NE (row, nullptr);
    results().clearSelection();

    click (*row);
    EXPECT_EQ (instance->text ("Preset Name"), "Guitar Doubler");
    EXPECT_NE (instance->text ("Feedback L/M"), before) << "the preset's values reached the parameters";
    ASSERT_NE (results().getCurrent(), nullptr);
    EXPECT_EQ (results().getCurrent()->name, "Guitar Doubler");
}

// Cancel must put back the values and name that held when the strip opened, not the ones the
// stepping loaded in between.
TEST_F (ContentBrowserWindow, CancelRestoresTheValuesOfTheMomentTheBrowserOpened)
{
    auto& lumenrail = dynamic_cast<LumenrailEffectEditor&> (editor());
    // Measured before the strip opens; the strip makes the editor taller, and Cancel must give
    // that room back.
    const auto panelHeight = lumenrail.getPanelHeight();
    instance->set ("Feedback L/M", "0.123");
    const auto nameBefore = instance->text ("Preset Name");
    openStrip();
    EXPECT_TRUE (lumenrail.isStripOpen());

    // Each step here loads a preset, which is why the preset name differs afterwards.
    results().step (false, 1, false);
    results().step (false, 1, false);
    drainMessageLoop();
    ASSERT_NE (instance->text ("Preset Name"), nameBefore);

    click (browser().getCancelButton());
    EXPECT_FALSE (browser().isVisible());
    EXPECT_EQ (instance->text ("Feedback L/M"), "0.123");
    EXPECT_EQ (instance->text ("Preset Name"), nameBefore);
    EXPECT_EQ (editor().getHeight(), panelHeight) << "the strip closed";
}

TEST_F (ContentBrowserWindow, OkKeepsTheSelectedPreset)
{
    openStrip();
    results().step (false, 2, false);
    const auto chosen = instance->text ("Preset Name");
    click (browser().getOkButton());
    EXPECT_FALSE (browser().isVisible());
    EXPECT_EQ (instance->text ("Preset Name"), chosen);
}

// Escape is sent straight to the browser's keyPressed, not through the host, in both the strip and
// the front window.
TEST_F (ContentBrowserWindow, EscapeCancelsInTheStripAndInTheFrontWindow)
{
    instance->set ("Feedback L/M", "0.321");
    const auto panelHeight = editor().getHeight();
    openStrip();
    ASSERT_FALSE (browser().isOpenAsFrontWindow());
    results().step (false, 3, false);
    drainMessageLoop();
    ASSERT_NE (instance->text ("Feedback L/M"), "0.321");
    browser().grabKeyboardFocus();
    EXPECT_TRUE (browser().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    drainMessageLoop();
    EXPECT_FALSE (browser().isVisible()) << "Escape closes the strip as Cancel does";
    EXPECT_EQ (editor().getHeight(), panelHeight);
    EXPECT_EQ (instance->text ("Feedback L/M"), "0.321");

    // Opens the browser again, this time as a front window, to check that Escape also cancels
    // there.
    editor().performBrowserAction (BasePluginEditor::presetBrowse);
    ASSERT_TRUE (browser().isOpenAsFrontWindow());
    // The front window leaves the editor's height alone, unlike the strip.
    EXPECT_EQ (editor().getHeight(), panelHeight) << "a front window needs no strip";
    results().step (false, 1, false);
    EXPECT_TRUE (browser().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    drainMessageLoop();
    EXPECT_FALSE (browser().isVisible());
    EXPECT_EQ (instance->text ("Feedback L/M"), "0.321");
}

// The loop checks the same focus order twice, so OK closes the browser at the end of each pass and
// the next pass opens it fresh.
TEST_F (ContentBrowserWindow, TabMovesFromTheSearchToTheResultsWhereArrowsSelectAndShiftTabGoesBack)
{
    // Both as a strip and as a front window: the focus order is the browser's own.
    for (const auto asFrontWindow : { false, true })
    {
        SCOPED_TRACE (asFrontWindow ? "front window" : "strip");
        if (asFrontWindow)
            editor().performBrowserAction (BasePluginEditor::presetBrowse);
        else
            openStrip();
        ASSERT_TRUE (browser().isShowing());
        auto& search = browser().getSearchInput();
        search.grabKeyboardFocus();
        ASSERT_TRUE (search.hasKeyboardFocus (false));

        press (juce::KeyPress (juce::KeyPress::tabKey));
        EXPECT_TRUE (results().hasKeyboardFocus (false));

        // Makes sure a row is current, so Down has a starting position.
        results().step (false, 1, false);
        const auto* before = results().getCurrent();
        ASSERT_NE (before, nullptr);
        const auto from = positionOf (before->name);
        EXPECT_TRUE (press (juce::KeyPress (juce::KeyPress::downKey)));
        ASSERT_NE (results().getCurrent(), nullptr);
        // Down moves to exactly the next row, from position n to n + 1.
        EXPECT_EQ (positionOf (results().getCurrent()->name), from + 1);
        EXPECT_EQ (instance->text ("Preset Name"), results().getCurrent()->name) << "the selected preset is loaded";

        press (juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
        EXPECT_TRUE (search.hasKeyboardFocus (false));

        // A one-line field has no line below: Down goes on to the results too.
        EXPECT_TRUE (press (juce::KeyPress (juce::KeyPress::downKey)));
        EXPECT_TRUE (results().hasKeyboardFocus (false));

        click (browser().getOkButton());
        ASSERT_FALSE (browser().isVisible());
    }
}

// The name passed to savePreset carries the "*" modified mark, and the dialog offers the name
// without it.
TEST_F (ContentBrowserWindow, SaveWithAnExistingNameAsksAndCancelLeavesTheFileUntouched)
{
    saveUserPreset ("Mine", "0.4");
    const auto original = bytesOf (userFile ("Mine"));
    instance->set ("Feedback L/M", "0.9");

    browser().savePreset ("*Mine");
    auto* dialog = dynamic_cast<T7R::InputTextWindow*> (browser().getSaveDialog());
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getTitle(), "Save preset");
    EXPECT_EQ (dialog->getText(), "Mine") << "the modified mark is not offered";
    // OK on a name that already exists leads to the overwrite question, not to a save.
    click (*dialog->getButtonForCode (T7R::AlertWindow::ok));

    auto* question = browser().getOverwriteQuestion();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->getTitle(), "Overwrite confirmation");
    EXPECT_EQ (question->getMessage(), "'Mine' already exists.\nDo you want to overwrite it?");
    // Cancel on the question leaves the file's bytes untouched and brings the name dialog back.
    click (*question->getButtonForCode (T7R::AlertWindow::cancel));
    EXPECT_EQ (bytesOf (userFile ("Mine")), original);
    auto* reopened = dynamic_cast<T7R::InputTextWindow*> (browser().getSaveDialog());
    ASSERT_NE (reopened, nullptr) << "Cancel goes back to the name";
    EXPECT_EQ (reopened->getText(), "Mine");

    click (*reopened->getButtonForCode (T7R::AlertWindow::ok));
    ASSERT_NE (browser().getOverwriteQuestion(), nullptr);
    click (*browser().getOverwriteQuestion()->getButtonForCode (T7R::AlertWindow::ok));
    // The file changed because it now holds Feedback 0.9 instead of 0.4.
    EXPECT_NE (bytesOf (userFile ("Mine")), original);
    ASSERT_NE (results().getCurrent(), nullptr);
    EXPECT_EQ (results().getCurrent()->name, "Mine") << "the saved preset is selected after the refresh";
}

TEST_F (ContentBrowserWindow, ALongNameIsShortenedInTheOverwriteQuestion)
{
    // The name is 70 characters long. The question shows only the first 63 of them, followed by
    // "...".
    const auto longName = juce::String::repeatedString ("n", 70);
    saveUserPreset (longName, "0.4");
    browser().savePreset (longName);
    click (*browser().getSaveDialog()->getButtonForCode (T7R::AlertWindow::ok));
    ASSERT_NE (browser().getOverwriteQuestion(), nullptr);
    EXPECT_TRUE (browser().getOverwriteQuestion()->getMessage().startsWith ("'" + longName.substring (0, 63) + "...' already exists."));
}

// Files are refused when they are not preset files or when they already lie in the plug-in's own
// folders. A set of files is accepted if it holds at least one preset file.
TEST_F (ContentBrowserWindow, DroppingPresetFilesImportsThemAndRefusesTheRest)
{
    const TemporaryFolderForDrops drops;
    saveUserPreset ("Source", "0.7");
    const auto good = drops.folder.getChildFile ("Dropped.mrprs2");
    ASSERT_TRUE (userFile ("Source").copyFileTo (good));
    const auto fake = drops.folder.getChildFile ("Fake.mrprs2");
    fake.replaceWithText ("not a preset");
    const auto text = drops.folder.getChildFile ("notes.txt");
    text.replaceWithText ("hello");

    EXPECT_FALSE (results().isInterestedInFileDrag ({ text.getFullPathName() }));
    EXPECT_FALSE (results().isInterestedInFileDrag ({ userFile ("Source").getFullPathName() }))
        << "a file of the plug-in's own folders is already content";
    EXPECT_TRUE (results().isInterestedInFileDrag ({ good.getFullPathName(), text.getFullPathName() }));

    // The report counts only the two preset-named files: the good file is imported, the fake one
    // is refused, and the text file is not counted.
    results().filesDropped ({ good.getFullPathName(), fake.getFullPathName(), text.getFullPathName() }, 10, 10);
    drainMessageLoop();
    EXPECT_TRUE (userFile ("Dropped").existsAsFile());
    EXPECT_FALSE (userFile ("Fake").existsAsFile()) << "a file that is not a preset is refused";
    ASSERT_NE (browser().getImportReport(), nullptr);
    EXPECT_EQ (browser().getImportReport()->getMessage(), "1 of 2 item(s) successfully imported.");
    ASSERT_NE (results().getCurrent(), nullptr);
    EXPECT_EQ (results().getCurrent()->name, "Dropped");
}

// "Drop Me" is already taken in the user folder, so that file is imported under a new name.
// "Fresh" keeps its own name.
TEST_F (ContentBrowserWindow, AnImportUnderANewNameIsNamedInTheReport)
{
    const TemporaryFolderForDrops drops;
    saveUserPreset ("Drop Me", "0.7");
    const auto taken = drops.folder.getChildFile ("Drop Me.mrprs2");
    const auto fresh = drops.folder.getChildFile ("Fresh.mrprs2");
    ASSERT_TRUE (userFile ("Drop Me").copyFileTo (taken));
    ASSERT_TRUE (userFile ("Drop Me").copyFileTo (fresh));
    juce::StringArray before;
    for (const auto& item : user().getItems())
        before.add (item.name);

    // The new items are found by comparing the user source's names before and after the drop.
    results().filesDropped ({ taken.getFullPathName(), fresh.getFullPathName() }, 10, 10);
    drainMessageLoop();
    juce::StringArray added;
    for (const auto& item : user().getItems())
        if (! before.contains (item.name))
            added.add (item.name);
    ASSERT_EQ (added.size(), 2) << added.joinIntoString (", ");
    ASSERT_TRUE (added.contains ("Fresh"));
    added.removeString ("Fresh");
    const auto newName = added[0];
    EXPECT_NE (newName, "Drop Me");
    ASSERT_NE (browser().getImportReport(), nullptr);
    EXPECT_EQ (browser().getImportReport()->getMessage(),
               "2 item(s) successfully imported.\nNames already in use, so imported under new names:\n'Drop Me' as '"
                   + newName + "'")
        << "the file kept its own name is not listed";
}

// The name display's command menu must hold an entry for opening the browser in a window. The
// action must work from closed, from already open, and from the strip.
TEST_F (ContentBrowserWindow, TheNameMenuOpensTheBrowserInAWindowFromAnywhere)
{
    auto& name = *editor().getPresetNameDisplay();
    juce::StringArray entries;
    const auto menu = name.createCommandMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        entries.add (it.getItem().text + "=" + juce::String (it.getItem().itemID));
    EXPECT_TRUE (entries.contains ("Open browser in a window=" + juce::String (BasePluginEditor::presetBrowseWindow)))
        << entries.joinIntoString (",");

    auto& flanger = dynamic_cast<LumenrailEffectEditor&> (editor());
    // A fixed screen area makes the window's placement independent of the machine's displays.
    flanger.getScreenArea = [] { return juce::Rectangle<int> (0, 0, 2560, 1600); };
    const auto closedHeight = editor().getHeight();

    // From closed, and asked again while open: it stays open.
    for (int i = 0; i < 2; ++i)
    {
        name.sendAction (BasePluginEditor::presetBrowseWindow);
        drainMessageLoop();
        ASSERT_TRUE (browser().isVisible()) << i;
        EXPECT_TRUE (browser().isOpenAsFrontWindow()) << i;
        EXPECT_EQ (editor().getHeight(), closedHeight) << i;
    }
    // Closes the front window before the strip is tried.
    browser().close (true);
    drainMessageLoop();

    // From the strip: the strip closes and gives its room back.
    openStrip();
    ASSERT_TRUE (browser().isVisible());
    ASSERT_FALSE (browser().isOpenAsFrontWindow());
    // An open strip makes the editor taller than when the browser is closed.
    ASSERT_GT (editor().getHeight(), closedHeight);
    name.sendAction (BasePluginEditor::presetBrowseWindow);
    drainMessageLoop();
    ASSERT_TRUE (browser().isVisible());
    EXPECT_TRUE (browser().isOpenAsFrontWindow());
    EXPECT_EQ (editor().getHeight(), closedHeight);
    // The browser's bounds, mapped into the editor, must lie inside the editor's bounds.
    EXPECT_TRUE (editor().getLocalBounds().contains (editor().getLocalArea (&browser(), browser().getLocalBounds())))
        << "the window lies over the editor";
}

// Two of three presets are selected. Delete must name both in its question, Cancel must keep every
// file, and OK must remove only those two.
TEST_F (ContentBrowserWindow, DeleteAsksAndRemovesOnlyTheChosenFiles)
{
    for (const auto* name : { "Del A", "Del B", "Keep C" })
        saveUserPreset (name, "0.5");
    openStrip();
    results().select (*user().findItem ("Del A"), true, false);
    results().select (*user().findItem ("Del B"), false, false);
    results().grabKeyboardFocus();

    EXPECT_TRUE (press (juce::KeyPress (juce::KeyPress::deleteKey)));
    auto* question = results().getDeleteQuestion();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->getMessage(), "Do you want to delete these 2 items?\n'Del A', 'Del B'");
    click (*question->getButtonForCode (T7R::AlertWindow::cancel));
    EXPECT_TRUE (userFile ("Del A").existsAsFile());

    // Asks again directly, because the first question was cancelled.
    results().askDelete();
    click (*results().getDeleteQuestion()->getButtonForCode (T7R::AlertWindow::ok));
    EXPECT_FALSE (userFile ("Del A").existsAsFile());
    EXPECT_FALSE (userFile ("Del B").existsAsFile());
    EXPECT_TRUE (userFile ("Keep C").existsAsFile());
    EXPECT_EQ (positionOf ("Del A"), -1);
    EXPECT_GE (positionOf ("Keep C"), 0);
}

// Eight user presets, Zz 0 to Zz 7, sit in a row.
TEST_F (ContentBrowserWindow, DeletingKeepsTheSelectionAtTheFirstDeletedPosition)
{
    for (int i = 0; i < 8; ++i)
        saveUserPreset ("Zz " + juce::String (i), "0.5");
    // User presets sort after the factory's; positions 3 and 5 of the user block.
    const auto base = positionOf ("Zz 0");
    ASSERT_GE (base, 0);
    // Selects Zz 3 (base + 3) and Zz 5 (base + 5). After both are deleted, position base + 3 holds
    // Zz 4, which becomes current.
    results().select (results().getItems()[base + 3], true, false);
    results().select (results().getItems()[base + 5], false, false);
    results().askDelete();
    click (*results().getDeleteQuestion()->getButtonForCode (T7R::AlertWindow::ok));
    ASSERT_NE (results().getCurrent(), nullptr);
    EXPECT_EQ (results().getCurrent()->name, "Zz 4") << "the item now at the first deleted position";
}

// Factory items produce neither a delete question nor a rename dialog.
TEST_F (ContentBrowserWindow, FactoryPresetsRefuseDeleteAndRename)
{
    results().select (*factory().findItem ("Guitar Doubler"), true, false);
    results().askDelete();
    EXPECT_EQ (results().getDeleteQuestion(), nullptr);
    results().rename (*results().getCurrent());
    EXPECT_EQ (results().getRenameDialog(), nullptr);
}

// The file is renamed, the results follow the sources' notification, and the loaded preset's name
// changes too.
TEST_F (ContentBrowserWindow, ARenameShowsInTheResultsAfterTheSourcesNotification)
{
    saveUserPreset ("Old Name", "0.5");
    openStrip();
    results().select (*user().findItem ("Old Name"), true, true);
    drainMessageLoop();
    results().rename (*results().getCurrent());
    auto* dialog = dynamic_cast<T7R::InputTextWindow*> (results().getRenameDialog());
    ASSERT_NE (dialog, nullptr);
    // Sets the new name; the OK click below then applies the rename.
    dialog->getEditor().setText ("New Name", true);
    click (*dialog->getButtonForCode (T7R::AlertWindow::ok));

    EXPECT_TRUE (userFile ("New Name").existsAsFile());
    EXPECT_FALSE (userFile ("Old Name").existsAsFile());
    EXPECT_GE (positionOf ("New Name"), 0);
    EXPECT_EQ (positionOf ("Old Name"), -1);
    EXPECT_EQ (instance->text ("Preset Name"), "New Name") << "the loaded preset's name follows";
}

TEST_F (ContentBrowserWindow, ATagChangeShowsInTheResultsAfterTheSourcesNotification)
{
    saveUserPreset ("Tagged", "0.5");
    openStrip();
    results().select (*user().findItem ("Tagged"), true, true);
    drainMessageLoop();
    auto& info = browser().getItemInfo();
    info.beginEdit (ItemInfo::editingTags);
    ASSERT_EQ (info.getMode(), ItemInfo::editingTags);
    // A tag the preset does not carry yet (it took the loaded preset's tags when saved).
    const auto carried = user().findItem ("Tagged")->tags;
    // Takes the first tag in the filter design that the preset does not already carry.
    juce::String tag;
    for (const auto& candidate : browser().getFiltersEditor().getDesign().getAllTags())
        if (tag.isEmpty() && ! carried.contains (candidate))
            tag = candidate;
    ASSERT_TRUE (tag.isNotEmpty());
    auto* tagComponent = info.getTagsEditor().findTag (tag);
    ASSERT_NE (tagComponent, nullptr);
    click (*tagComponent);
    // The clicked tag must be in state 1 of the tags editor before OK is pressed.
    EXPECT_TRUE (info.getTagsEditor().getTagsInState (1).contains (tag));
    click (info.getTagsHeader().getOkButton());
    EXPECT_EQ (info.getMode(), ItemInfo::viewing);

    // The file carries the tag, and a query by that tag finds the item.
    EXPECT_TRUE (userFile ("Tagged").loadFileAsString().contains (tag));
    EXPECT_TRUE (user().findItem ("Tagged")->tags.contains (tag));
    for (const auto& kept : carried)
        EXPECT_TRUE (user().findItem ("Tagged")->tags.contains (kept)) << "tags left alone stay";
    FilterDesign state;
    // A filter design with one group that holds only the new tag, used to query all sources.
    state.groups.add ({ 0, "G", { tag } });
    bool found = false;
    for (const auto& item : browser().getSourcesManager().findItems (state, {}, false, false))
        found = found || item.name == "Tagged";
    EXPECT_TRUE (found);
    const auto position = positionOf ("Tagged");
    ASSERT_GE (position, 0);
    EXPECT_TRUE (results().getItems()[position].tags.contains (tag)) << "the results show the fresh tags";
}

// While the author is being edited, the results, OK and search are disabled. Accepting the edit
// enables them again and writes the author into the file.
TEST_F (ContentBrowserWindow, EditModeLocksTheRestOfTheWindow)
{
    saveUserPreset ("Edited", "0.5");
    results().select (*user().findItem ("Edited"), true, false);
    browser().getItemInfo().beginEdit (ItemInfo::editingAuthor);
    EXPECT_FALSE (results().isEnabled());
    EXPECT_FALSE (browser().getOkButton().isEnabled());
    EXPECT_FALSE (browser().getSearchInput().isEnabled());
    browser().getItemInfo().getAuthorEditor().setText ("Someone", false);
    browser().getItemInfo().acceptEdit();
    EXPECT_TRUE (results().isEnabled());
    EXPECT_TRUE (userFile ("Edited").loadFileAsString().contains ("Someone"));
}

// Pane width, search text, the pinned filter and an inactive user source are written into the
// browser state. A second setup, built on its own folders, takes that state from the plug-in's
// document.
TEST_F (ContentBrowserWindow, LayoutFiltersAndSourcesSurviveAStateRoundTrip)
{
    browser().setPaneWidth (true, 250);
    browser().getSearchInput().setText ("Dou", true);
    browser().getPinnedButton().setToggleState (true, juce::sendNotification);
    user().setActive (false);
    const auto state = browser().getState();
    EXPECT_EQ (state.getProperty ("search").toString(), "Dou");
    EXPECT_EQ ((int) state.getProperty ("pinned"), 1);
    // The favourite filter was not switched on, so the state holds no favourite property at all.
    EXPECT_FALSE (state.hasProperty ("favorite"));

    // A second instance takes the state through the plug-in's own document.
    const auto chunk = instance->chunk();
    BrowserSetup other;
    other.instance->restore (chunk);
    drainMessageLoop();
    auto& restored = other.browser();
    EXPECT_EQ (restored.getLeftPaneWidth(), 250);
    EXPECT_EQ (restored.getSearchInput().getText(), "Dou");
    EXPECT_TRUE (restored.getPinnedButton().getToggleState());
    EXPECT_FALSE (other.user().isActive());
    EXPECT_TRUE (other.factory().isActive());
}

// Stored pane widths are clamped: 80 becomes 150, 1000 becomes 300, and 222 is kept.
TEST_F (ContentBrowserWindow, StoredPaneWidthsAreClampedAndForeignStatesIgnored)
{
    struct Case
    {
        int stored, expected;
    };
    for (const auto& c : { Case { 80, 150 }, Case { 1000, 300 }, Case { 222, 222 } })
    {
        auto state = browser().getState();
        state.setProperty ("leftPane", c.stored, nullptr);
        state.setProperty ("rightPane", c.stored, nullptr);
        browser().setState (state);
        EXPECT_EQ (browser().getLeftPaneWidth(), c.expected) << c.stored;
        EXPECT_EQ (browser().getRightPaneWidth(), c.expected) << c.stored;
    }
    auto foreign = browser().getState();
    // A state whose name is not this browser's is ignored, so the left pane stays at the 222 set
    // by the last case.
    foreign.setProperty ("name", "Samples", nullptr);
    foreign.setProperty ("leftPane", 160, nullptr);
    browser().setState (foreign);
    EXPECT_EQ (browser().getLeftPaneWidth(), 222);
}

TEST_F (ContentBrowserWindow, PreviousAndNextStepThroughTheResults)
{
    ASSERT_TRUE (instance->plugin().loadPresetByName ("Guitar Doubler", 0));
    drainMessageLoop();
    const auto start = positionOf ("Guitar Doubler");
    // Next moves from the start position to start + 1. Two Previous steps then land on start - 1.
    editor().performBrowserAction (BasePluginEditor::presetNext);
    EXPECT_EQ (instance->text ("Preset Name"), results().getItems()[start + 1].name);
    editor().performBrowserAction (BasePluginEditor::presetPrevious);
    editor().performBrowserAction (BasePluginEditor::presetPrevious);
    EXPECT_EQ (instance->text ("Preset Name"), results().getItems()[start - 1].name);
}

// Pin marks both selected items, and the pinned filter then shows only those two. The heart on a
// row marks just that row's item, and the favourite filter then shows only that one.
TEST_F (ContentBrowserWindow, PinsAndFavouritesFromTheMenuAndTheRowMarksNarrowTheResults)
{
    for (const auto* name : { "Pin A", "Pin B", "Other" })
        saveUserPreset (name, "0.5");
    openStrip();
    results().select (*user().findItem ("Pin A"), true, false);
    results().select (*user().findItem ("Pin B"), false, false);
    // Menu action 1 is applied here to the selected items.
    results().performMenuAction (1, *results().getCurrent()); // "Pin"
    drainMessageLoop();
    EXPECT_TRUE (user().findItem ("Pin A")->pinned);
    EXPECT_TRUE (user().findItem ("Pin B")->pinned);
    EXPECT_FALSE (user().findItem ("Other")->pinned);

    click (browser().getPinnedButton());
    ASSERT_EQ (results().getItems().size(), 2) << "only the pinned presets";
    // Switches the pinned filter off again before the favourite part of the test.
    click (browser().getPinnedButton());

    // The heart at the right edge of a row marks that item alone.
    const auto position = positionOf ("Other");
    results().select (results().getItems()[position], true, false);
    results().scrollToCurrent();
    auto* row = results().getRowComponent (position);
    ASSERT_NE (row, nullptr);
    // Moves the mouse over the row first, because the row's marks are shown only while the mouse
    // is over it.
    moveMouseTo (*host, areaOf (*row).getCentre()); // the marks show while the mouse is over the row
    const auto heart = host->getLocalArea (row, row->getFavouriteArea()).getCentre();
    EXPECT_TRUE (row->isFavouriteVisible()) << "offered while the mouse is over the row";
    clickAt (*host, heart);
    drainMessageLoop();
    EXPECT_TRUE (user().findItem ("Other")->favourite);
    EXPECT_FALSE (user().findItem ("Pin A")->favourite);
    // Switches on the favourite filter, which should leave only "Other".
    click (browser().getFavoriteButton());
    ASSERT_EQ (results().getItems().size(), 1);
    EXPECT_EQ (results().getItems()[0].name, "Other");
}
