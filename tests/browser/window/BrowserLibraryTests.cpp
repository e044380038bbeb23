// The browser over a library that holds names differing only in letter case,
// offered names a folder cannot keep, and a second instance writing the same
// folders: each row acts on its own file, the prompts say why a name is
// refused, and an open browser follows what the other instance wrote.
#include "BrowserTestSupport.h"

#include "browser/results/ResultsListItem.h"
#include "windows/dialogs/InputTextWindow.h"

using namespace mirelund::test;

namespace
{
using BrowserLibrary = BrowserFixture;

juce::String repeated (const char* utf8, int times)
{
    return juce::String::repeatedString (juce::String::fromUTF8 (utf8), times);
}

TEST_F (BrowserLibrary, RowsOfNamesDifferingOnlyInCaseLoadAndDeleteTheirOwnFile)
{
    saveUserPreset ("Lead", "0.1");
    saveUserPreset ("Other", "0.9");
    // A file system that tells case apart can hold both; another instance or a copy made them.
    ASSERT_TRUE (userFile ("Other").moveFileTo (userFile ("LEAD")));
    user().refresh (true);
    openStrip();

    const auto valueAfterClicking = [this] (const juce::String& name)
    {
        const auto position = positionOf (name);
        EXPECT_GE (position, 0) << name;
        results().select (results().getItems()[position], true, false);
        results().scrollToCurrent();
        auto* row = results().getRowComponent (position);
        EXPECT_NE (row, nullptr) << name;
        results().clearSelection();
        click (*row);
        EXPECT_EQ (instance->text ("Preset Name"), name);
        return instance->text ("Feedback L/M");
    };
    const auto lead = valueAfterClicking ("Lead");
    const auto upper = valueAfterClicking ("LEAD");
    EXPECT_NE (lead, upper) << "each row loads its own file";
    EXPECT_EQ (valueAfterClicking ("Lead"), lead);

    ASSERT_TRUE (user().deleteItem ("LEAD"));
    drainMessageLoop();
    EXPECT_TRUE (userFile ("Lead").existsAsFile());
    EXPECT_FALSE (userFile ("LEAD").existsAsFile());
    EXPECT_GE (positionOf ("Lead"), 0);
    EXPECT_EQ (positionOf ("LEAD"), -1);
}

struct RefusedName
{
    const char* what;
    juce::String name;
};

class BrowserNamePrompts : public BrowserFixture, public ::testing::WithParamInterface<RefusedName>
{
};

TEST_P (BrowserNamePrompts, SaveAndRenamePromptsRefuseWithTheReason)
{
    const auto& name = GetParam().name;
    saveUserPreset ("Kept", "0.4");
    openStrip();
    const auto reason = user().whyNameIsRefused (name);
    ASSERT_TRUE (reason.isNotEmpty());

    browser().savePreset ("Anything");
    auto* save = dynamic_cast<T7R::InputTextWindow*> (browser().getSaveDialog());
    ASSERT_NE (save, nullptr);
    save->getEditor().setText (name, true);
    drainMessageLoop();
    EXPECT_FALSE (save->isTextValid());
    EXPECT_FALSE (save->getButtonForCode (T7R::AlertWindow::ok)->isEnabled());
    EXPECT_TRUE (save->getErrorLabel().isVisible());
    EXPECT_EQ (save->getErrorLabel().getText(), reason);
    click (*save->getButtonForCode (T7R::AlertWindow::cancel));

    results().select (*user().findItem ("Kept"), true, true);
    drainMessageLoop();
    results().rename (*results().getCurrent());
    auto* rename = dynamic_cast<T7R::InputTextWindow*> (results().getRenameDialog());
    ASSERT_NE (rename, nullptr);
    rename->getEditor().setText (name, true);
    drainMessageLoop();
    EXPECT_FALSE (rename->isTextValid());
    EXPECT_EQ (rename->getErrorLabel().getText(), reason);
    click (*rename->getButtonForCode (T7R::AlertWindow::cancel));

    EXPECT_TRUE (userFile ("Kept").existsAsFile());
    EXPECT_EQ (userFolder().findChildFiles (juce::File::findFiles, false, "*.mrprs2").size(), 1);
}

INSTANTIATE_TEST_SUITE_P (Names, BrowserNamePrompts,
                          ::testing::Values (RefusedName { "hidden", ".Hidden" },
                                             RefusedName { "cjk80", repeated ("\xe6\xbc\xa2", 80) },
                                             RefusedName { "emoji60", repeated ("\xf0\x9f\x8e\xb8", 60) }),
                          [] (const auto& info) { return std::string (info.param.what); });

TEST_F (BrowserLibrary, AnOpenBrowserFollowsWhatAnotherInstanceWrote)
{
    saveUserPreset ("Shared", "0.4");
    openStrip();

    // A second instance of the plug-in over the same folders.
    EditorInstance other (folders.roots());
    auto& otherUser = *other.plugin().getUserContentSource();
    otherUser.refresh (true);
    otherUser.setFavourite ("Shared", true);
    other.set ("Feedback L/M", "0.8");
    ASSERT_TRUE (otherUser.saveCurrentAs ("From The Other"));
    drainMessageLoop();

    // The browser's own watch finds both changes within a few of its looks.
    EXPECT_TRUE (runMessageLoopUntil ([this]
                                      { return positionOf ("From The Other") >= 0 && user().findItem ("Shared")->favourite; },
                                      10 * LibraryWatcher::intervalMs));
    EXPECT_TRUE (results().getItems()[positionOf ("Shared")].favourite);
}
} // namespace
