// Saving the current state as a user preset, and importing dropped files.
#include "browser/ContentBrowser.h"

#include "browser/results/ItemInfo.h"
#include "content/ContentSource.h"
#include "content/PresetSlotBinding.h"
#include "parameters/ParameterManager.h"
#include "windows/dialogs/InputTextWindow.h"
#include "plugin/BasePlugin.h"

namespace
{
FileNameInputFilter& fileNameFilter()
{
    // A single filter, created on first use, serves every save dialog.
    static FileNameInputFilter filter;
    return filter;
}
} // namespace

void ContentBrowser::savePreset(juce::String proposedName)
{
    // Without a writable source there is nowhere to save, so no dialog opens. Only one leading
    // mark is removed: "*Bass" becomes "Bass", but "**Bass" becomes "*Bass".
    if (sourcesManager.getWritableSource() == nullptr)
        return;
    // The modified mark is not part of the name.
    if (proposedName.startsWithChar('*'))
        proposedName = proposedName.substring(1);
    openSaveDialog(proposedName);
}

void ContentBrowser::openSaveDialog(const juce::String& initialText)
{
    // The dialog's title uses the second resource name, as in "Save " + second. The dialog appears
    // over the parent when there is one, otherwise over the browser. saveDialog holds it, and its
    // result comes back through alertWindowClosed.
    auto* prompt = T7R::showTextInput(this, "Save " + resources.second, "Enter name:",
                                      initialText, {}, "File already exists.", false, &fileNameFilter(),
                                      getParentComponent() != nullptr ? getParentComponent() : this);
    saveDialog.reset(prompt);
    // A name the folder cannot keep (hidden, too long for a file name) is
    // refused here with the reason, not accepted and then lost.
    prompt->setValidator([this](const juce::String& text)
    {
        auto* writable = sourcesManager.getWritableSource();
        return writable != nullptr ? writable->whyNameIsRefused(text) : juce::String();
    });
}

void ContentBrowser::forgetReadOnlyAuthorship(int slot)
{
    // What the user saves is theirs: a factory preset's author and
    // description would be wrong on it. Its tags still describe the sound.
    auto* binding = plugin.getPresetSlotBinding(slot);
    auto* nameParameter = plugin.getParameterManager().getParameter(plugin.getPresetSlot(slot).nameParameterIndex);
    // Without a binding or a name parameter for the slot, nothing is cleared.
    if (binding == nullptr || nameParameter == nullptr)
        return;
    // The loaded name, without its modified mark, is looked up. An empty name finds no source.
    auto loaded = nameParameter->getValueText();
    if (loaded.startsWithChar('*'))
        loaded = loaded.substring(1);
    auto* source = loaded.isNotEmpty() ? plugin.findSourceOfItem(loaded, slot) : nullptr;
    if (source != nullptr && source->isReadOnly())
        plugin.setPresetSlotMetadata(slot, binding->getTags(), {}, {});
}

void ContentBrowser::saveAs(const juce::String& itemName)
{
    auto* writable = sourcesManager.getWritableSource();
    if (writable == nullptr)
        return;
    // The authorship is cleared before saveCurrentAs runs. It stays cleared even if the save then
    // fails.
    forgetReadOnlyAuthorship(writable->getPresetSlot());
    if (!writable->saveCurrentAs(itemName))
    {
        // On failure the message is kept in failureMessage and no selection is queued. On success
        // the name is queued, and refresh selects the item.
        failureMessage.reset(ItemInfo::showWriteFailure(this, getParentComponent(), "Save failed",
                                                        "This preset could not be saved:", { itemName }));
        return;
    }
    selectAfterRefresh = itemName;
}

void ContentBrowser::alertWindowClosed(T7R::AlertWindow* alert, int result)
{
    // Each held window is matched by pointer, and the matching one is reset once it has closed.
    if (alert == saveDialog.get())
    {
        // The text is read before the reset, because the reset destroys the dialog.
        const auto text = static_cast<T7R::InputTextWindow*>(alert)->getText();
        saveDialog.reset();
        auto* writable = sourcesManager.getWritableSource();
        // Cancel, an empty name or a vanished writable source saves nothing.
        if (result != T7R::AlertWindow::ok || writable == nullptr || text.isEmpty())
            return;
        if (writable->findItem(text) != nullptr)
        {
            pendingName = text;
            // For example, with a limit of 64, a 100-character name is shown as its first 63
            // characters followed by "...".
            const auto shownName = text.length() > maxNameInQuestion ? text.substring(0, maxNameInQuestion - 1) + "..."
                                                                     : text;
            overwriteQuestion.reset(T7R::showQuestion(this, "Overwrite confirmation",
                                                      "'" + shownName + "' already exists.\nDo you want to overwrite it?",
                                                      getParentComponent() != nullptr ? getParentComponent() : this));
            return;
        }
        saveAs(text);
    }
    else if (alert == overwriteQuestion.get())
    {
        overwriteQuestion.reset();
        if (sourcesManager.getWritableSource() == nullptr)
            return;
        // OK overwrites the existing preset. Any other answer reopens the save dialog with the
        // same name, so that the user can pick another.
        if (result == T7R::AlertWindow::ok)
            saveAs(pendingName);
        else
            openSaveDialog(pendingName);
    }
    else if (alert == importReport.get())
    {
        importReport.reset();
    }
    else if (alert == stepQuestion.get())
    {
        stepQuestion.reset();
        // OK takes the pending step. Otherwise nothing happens, and the unsaved changes stay.
        if (result == T7R::AlertWindow::ok)
            resultsList.step(false, pendingStep, false);
    }
    else if (alert == failureMessage.get())
    {
        failureMessage.reset();
    }
}

bool ContentBrowser::isInsideDataFolder(const juce::File& file) const
{
    // Files of the plug-in's own folders are already content; dropping one
    // back (a drag from the list onto itself) must not copy it.
    for (const auto& folder : { plugin.getUserDataFolder(), plugin.getCommonDataFolder() })
        if (folder != juce::File() && file.isAChildOf(folder))
            return true;
    return false;
}

bool ContentBrowser::isInterestedInFiles(const juce::StringArray& files) const
{
    // True as soon as one file outside the data folders has the item extension or the package
    // extension. An empty extension never matches.
    auto* writable = sourcesManager.getWritableSource();
    if (writable == nullptr)
        return false;
    const auto itemExtension = writable->getItemExtension();
    for (const auto& path : files)
    {
        const juce::File file(path);
        if (isInsideDataFolder(file))
            continue;
        if ((itemExtension.isNotEmpty() && file.hasFileExtension(itemExtension))
            || (packageExtension.isNotEmpty() && file.hasFileExtension(packageExtension)))
            return true;
    }
    return false;
}

bool ContentBrowser::filesDropped(const juce::StringArray& files)
{
    auto* writable = sourcesManager.getWritableSource();
    if (writable == nullptr || !isInterestedInFiles(files))
        return false;

    // Each drop starts fresh counts. Only files with the item extension count as attempts; package
    // files go to packageDropped and are not counted.
    importedNames.clearQuick();
    importedFrom.clearQuick();
    importAttempts = 0;
    for (const auto& path : files)
    {
        const juce::File file(path);
        if (isInsideDataFolder(file))
            continue;
        if (file.hasFileExtension(writable->getItemExtension()))
        {
            ++importAttempts;
            // importFile gives the name the item got, or an empty string when it failed. The
            // dropped file's own name is kept at the same index for the report.
            if (const auto imported = writable->importFile(file); imported.isNotEmpty())
            {
                importedNames.add(imported);
                importedFrom.add(file.getFileNameWithoutExtension());
            }
        }
        else if (packageExtension.isNotEmpty() && file.hasFileExtension(packageExtension))
        {
            packageDropped(file);
        }
    }
    // Nothing imported means no change notification either: report now.
    if (importedNames.isEmpty() && importAttempts > 0)
        reportImport();
    // True whenever the drop held a file of interest, even when all imports failed or some files
    // were skipped.
    return true;
}

juce::String ContentBrowser::renamedImportsText(const juce::StringArray& droppedNames,
                                               const juce::StringArray& importedAs)
{
    // A name already taken gets a number: say which name each such file got,
    // or the user looks for it under the name it was dropped with.
    juce::StringArray renamed;
    // The names are compared pair by pair, up to the shorter list.
    for (int i = 0; i < juce::jmin(droppedNames.size(), importedAs.size()); ++i)
        if (droppedNames[i] != importedAs[i])
            renamed.add("'" + droppedNames[i] + "' as '" + importedAs[i] + "'");
    if (renamed.isEmpty())
        return {};
    constexpr int listed = 8; // keeps the message shorter than the editor
    // For example, 11 renamed files list the first 8, followed by "+ 3 more".
    const auto more = renamed.size() - listed;
    if (more > 0)
        renamed.removeRange(listed, more);
    if (more > 0)
        renamed.add("+ " + juce::String(more) + " more");
    // The text starts with a newline so that it follows the count line.
    return "\nNames already in use, so imported under new names:\n" + renamed.joinIntoString("\n");
}

void ContentBrowser::reportImport()
{
    // The imported items that the writable source still has are selected in the results. Names it
    // no longer finds are skipped.
    if (auto* writable = sourcesManager.getWritableSource())
    {
        juce::Array<ContentItem> imported;
        for (const auto& itemName : importedNames)
            if (auto* item = writable->findItem(itemName))
                imported.add(*item);
        if (!imported.isEmpty())
            resultsList.selectItems(imported, true);
    }
    const auto done = importedNames.size();
    // For example, 2 successes out of 3 attempts read "2 of 3 item(s) successfully imported.", and
    // 3 out of 3 read "3 item(s) successfully imported."
    auto text = done == importAttempts
                    ? juce::String(done) + " item(s) successfully imported."
                    : juce::String(done) + " of " + juce::String(importAttempts) + " item(s) successfully imported.";
    text += renamedImportsText(importedFrom, importedNames);
    // The lists are emptied so that the next refresh does not report the same import again.
    importedNames.clearQuick();
    importedFrom.clearQuick();
    importReport.reset(T7R::showMessageBox(this, "Import completed", text,
                                           getParentComponent() != nullptr ? getParentComponent() : this));
}
