// The name shown for the loaded preset while presets are renamed, deleted
// and saved in the browser: never the name of a file that is gone, never a
// factory preset's author on the user's own, and questions that name what
// they ask about.
#include "BrowserTestSupport.h"

#include "browser/results/ResultsList.h"
#include "content/PresetSlotBinding.h"
#include "skin/controls/PresetNameDisplay.h"
#include "windows/dialogs/InputTextWindow.h"

using namespace mirelund::test;

namespace
{
struct LoadedPresetName : BrowserFixture
{
    void load (const juce::String& name)
    {
        ASSERT_TRUE (instance->plugin().loadPresetByName (name, 0)) << name;
        drainMessageLoop();
        ASSERT_EQ (instance->text ("Preset Name"), name);
    }

    void rename (const juce::String& from, const juce::String& to)
    {
        results().select (*user().findItem (from), true, false);
        drainMessageLoop();
        results().rename (*results().getCurrent());
        auto* dialog = dynamic_cast<T7R::InputTextWindow*> (results().getRenameDialog());
        ASSERT_NE (dialog, nullptr);
        dialog->getEditor().setText (to, true);
        click (*dialog->getButtonForCode (T7R::AlertWindow::ok));
        ASSERT_TRUE (userFile (to).existsAsFile());
    }

    void deleteItem (const juce::String& name)
    {
        results().select (*user().findItem (name), true, false);
        results().askDelete();
        ASSERT_NE (results().getDeleteQuestion(), nullptr);
        EXPECT_EQ (results().getDeleteQuestion()->getMessage(), "Do you want to delete '" + name + "'?");
        click (*results().getDeleteQuestion()->getButtonForCode (T7R::AlertWindow::ok));
        ASSERT_FALSE (userFile (name).existsAsFile());
    }
};
} // namespace

TEST_F (LoadedPresetName, RenamingTheLoadedPresetThenCancelKeepsTheNewName)
{
    saveUserPreset ("Walk Test One", "0.3");
    load ("Walk Test One");
    openStrip();
    rename ("Walk Test One", "Walk Renamed");
    EXPECT_EQ (instance->text ("Preset Name"), "Walk Renamed");

    // Another preset auditioned, then Cancel: the values come back under the name the file has now.
    results().select (*factory().findItem ("Guitar Doubler"), true, true);
    drainMessageLoop();
    ASSERT_EQ (instance->text ("Preset Name"), "Guitar Doubler");
    click (browser().getCancelButton());
    EXPECT_EQ (instance->text ("Preset Name"), "Walk Renamed");
    EXPECT_EQ (instance->text ("Feedback L/M"), "0.3");

    // Opened again, the browser selects the renamed file, and its information can be edited.
    openStrip();
    ASSERT_NE (results().getCurrent(), nullptr);
    EXPECT_EQ (results().getCurrent()->name, "Walk Renamed");
    EXPECT_EQ (user().findItem ("Walk Test One"), nullptr);
}

TEST_F (LoadedPresetName, RenamingAnotherPresetLeavesTheLoadedNameAlone)
{
    saveUserPreset ("Other", "0.4");
    saveUserPreset ("Kept", "0.6");
    for (const auto* loaded : { "Kept", "*Kept" })
    {
        load ("Kept");
        if (juce::String (loaded).startsWithChar ('*'))
        {
            instance->set ("Feedback L/M", "0.61");
            drainMessageLoop();
        }
        ASSERT_EQ (instance->text ("Preset Name"), loaded);
        openStrip();
        const auto from = user().findItem ("Other") != nullptr ? juce::String ("Other") : juce::String ("Other 2");
        rename (from, from == "Other" ? "Other 2" : "Other");
        EXPECT_EQ (instance->text ("Preset Name"), loaded);
        click (browser().getOkButton());
    }
    // The edited mark stays when the loaded preset itself is renamed.
    openStrip();
    rename ("Kept", "Kept Renamed");
    EXPECT_EQ (instance->text ("Preset Name"), "*Kept Renamed");
}

TEST_F (LoadedPresetName, DeletingTheLoadedPresetLeavesNoNameBehind)
{
    saveUserPreset ("Doomed", "0.2");
    saveUserPreset ("Survivor", "0.7");
    load ("Doomed");
    openStrip();
    deleteItem ("Doomed");
    EXPECT_EQ (instance->text ("Preset Name"), "") << "the settings stay, the name of the gone file does not";
    auto* display = editor().getPresetNameDisplay();
    ASSERT_NE (display, nullptr);
    EXPECT_EQ (display->getPlaceholder(), "Unsaved preset");

    // Cancel brings back the values of the moment the browser opened, not the gone name.
    results().select (*user().findItem ("Survivor"), true, true);
    drainMessageLoop();
    click (browser().getCancelButton());
    EXPECT_EQ (instance->text ("Feedback L/M"), "0.2");
    EXPECT_EQ (instance->text ("Preset Name"), "");

    // Deleting a preset that is not loaded changes nothing of the loaded one.
    load ("Survivor");
    saveUserPreset ("Bystander", "0.7");
    load ("Survivor");
    openStrip();
    deleteItem ("Bystander");
    EXPECT_EQ (instance->text ("Preset Name"), "Survivor");
}

TEST_F (LoadedPresetName, ASavedPresetStartedFromAFactoryOneIsTheUsers)
{
    load ("Guitar Doubler");
    auto* binding = instance->plugin().getPresetSlotBinding (0);
    ASSERT_NE (binding, nullptr);
    ASSERT_TRUE (binding->getAuthor().isNotEmpty() || binding->getDescription().isNotEmpty())
        << "the factory preset carries an author or a description";
    const auto factoryTags = binding->getTags();

    browser().savePreset ("Mine From Factory");
    auto* dialog = dynamic_cast<T7R::InputTextWindow*> (browser().getSaveDialog());
    ASSERT_NE (dialog, nullptr);
    click (*dialog->getButtonForCode (T7R::AlertWindow::ok));
    ASSERT_TRUE (userFile ("Mine From Factory").existsAsFile());

    const auto* item = user().findItem ("Mine From Factory");
    ASSERT_NE (item, nullptr);
    EXPECT_EQ (item->author, "");
    EXPECT_EQ (item->desc, "");
    EXPECT_EQ (item->tags, factoryTags) << "the tags still describe the sound";

    // A user preset saved again keeps the author its owner gave it.
    ASSERT_TRUE (user().setItemAuthor ("Mine From Factory", "Me"));
    load ("Mine From Factory");
    browser().savePreset ("Mine Again");
    click (*dynamic_cast<T7R::InputTextWindow*> (browser().getSaveDialog())->getButtonForCode (T7R::AlertWindow::ok));
    ASSERT_NE (user().findItem ("Mine Again"), nullptr);
    EXPECT_EQ (user().findItem ("Mine Again")->author, "Me");
}

TEST (DeleteQuestion, NamesWhatGoes)
{
    struct Case
    {
        std::vector<const char*> names;
        const char* question;
    };
    const Case cases[] = {
        { { "Jet Stream" }, "Do you want to delete 'Jet Stream'?" },
        { { "A", "B" }, "Do you want to delete these 2 items?\n'A', 'B'" },
        { { "A", "B", "C", "D", "E" }, "Do you want to delete these 5 items?\n'A', 'B', 'C', 'D', 'E'" },
        { { "A", "B", "C", "D", "E", "F", "G" }, "Do you want to delete these 7 items?\n'A', 'B', 'C', 'D', 'E', ..." },
    };
    for (const auto& c : cases)
    {
        juce::Array<ContentItem> items;
        for (const auto* name : c.names)
        {
            ContentItem item;
            item.name = name;
            items.add (item);
        }
        EXPECT_EQ (ResultsList::deleteQuestionText (items), c.question);
    }
}
