/*
 * Keeps the editor's message boxes, keep-or-revert countdowns and yes/no questions, one slot per
 * kind, so at most one alert of each kind is open and opening another deletes the old one first.
 * When an alert closes, alertWindowClosed maps it back to its slot, defers its deletion and acts
 * on the answer. Keeping a size or scale change calls notifyStateChanged, declining it reverts to
 * the previous skin or scale, and accepting a question saves or restores the plug-in's default
 * state. The MIDI map chooser starts in the folder last used by any editor of the process.
 */
#include "editor/BasePluginEditorAlerts.h"

#include "windows/dialogs/TimeLimitedAlert.h"
#include "plugin/BasePlugin.h"

BasePluginEditor::Alerts::Alerts (BasePluginEditor& owner) : editor (owner)
{
}

BasePluginEditor::Alerts::~Alerts()
{
    // Deleted without a callback: nobody is left to hear the answer.
    for (auto& slot : slots)
        slot.reset();
}

// Any alert the slot still holds is deleted here without a callback; the show methods reset the
// slot themselves before building the new one.
void BasePluginEditor::Alerts::place (Slot slot, std::unique_ptr<T7R::AlertWindow> alert)
{
    slots[slot] = std::move (alert);
}

juce::Component* BasePluginEditor::Alerts::get (Slot slot) const noexcept
{
    return slots[slot].get();
}

juce::Component* BasePluginEditor::Alerts::getErrorBox() const noexcept { return get (errorSlot); }
juce::Component* BasePluginEditor::Alerts::getSizeCountdown() const noexcept { return get (sizeSlot); }
juce::Component* BasePluginEditor::Alerts::getScaleCountdown() const noexcept { return get (scaleSlot); }
juce::Component* BasePluginEditor::Alerts::getSaveDefaultQuestion() const noexcept { return get (saveDefaultSlot); }
juce::Component* BasePluginEditor::Alerts::getRestoreFactoryQuestion() const noexcept { return get (restoreFactorySlot); }

void BasePluginEditor::Alerts::showError (const juce::String& title, const juce::String& text)
{
    // The old box goes before the new one is made, so two error boxes never coexist.
    slots[errorSlot].reset();
    place (errorSlot, std::unique_ptr<T7R::AlertWindow> (T7R::showMessageBox (this, title, text, &editor)));
}

void BasePluginEditor::Alerts::showSizeCountdown()
{
    slots[sizeSlot].reset();
    place (sizeSlot, std::make_unique<T7R::TimeLimitedAlert> (
                         this, "GUI size was changed", "Do you want to keep this settings?\n\nPrevious size will be restored in",
                         countdownSeconds, &editor));
}

void BasePluginEditor::Alerts::showScaleCountdown()
{
    slots[scaleSlot].reset();
    place (scaleSlot,
           std::make_unique<T7R::TimeLimitedAlert> (
               this, "System scale was changed", "Do you want to keep this settings?\n\nPrevious scale will be restored in",
               countdownSeconds, &editor));
}

void BasePluginEditor::Alerts::askSaveDefault()
{
    slots[saveDefaultSlot].reset();
    place (saveDefaultSlot,
           std::unique_ptr<T7R::AlertWindow> (T7R::showQuestion (
               this, "Save default state",
               "Do you want to save the current settings as the default state?\n\nEvery new instance of the plug-in "
               "will start with them.",
               &editor)));
}

void BasePluginEditor::Alerts::askRestoreFactory()
{
    slots[restoreFactorySlot].reset();
    place (restoreFactorySlot,
           std::unique_ptr<T7R::AlertWindow> (T7R::showQuestion (
               this, "Restore default state ",
               "Do you want to restore the factory default state?\n\nIt is loaded now, and every new instance of the "
               "plug-in will start with it.",
               &editor)));
}

void BasePluginEditor::Alerts::alertWindowClosed (T7R::AlertWindow* alert, int result)
{
    // A linear search over the slots finds which kind of alert is closing.
    int slot = 0;
    while (slot < numSlots && slots[slot].get() != alert)
        ++slot;
    // Not held in any slot: nothing to delete and no answer to act on.
    if (slot == numSlots)
        return;

    // The alert is still on the stack that reports its closing: it is
    // deleted once that call has returned.
    auto* closing = slots[slot].release();
    juce::MessageManager::callAsync ([closing] { delete closing; });

    // Any result other than ok, whatever closed the alert, counts as a refusal.
    const bool accepted = result == T7R::AlertWindow::ok;
    switch (slot)
    {
        case sizeSlot:
            if (accepted)
                editor.notifyStateChanged();
            else
                editor.requestSkin (editor.previousSkinId, false, false, true);
            break;
        case scaleSlot:
            if (accepted)
                editor.notifyStateChanged();
            else
                editor.setSystemScale (editor.previousSystemScale, true, false);
            break;
        case restoreFactorySlot:
            if (accepted)
                editor.plugin.restoreFactoryDefaultState();
            break;
        case saveDefaultSlot:
            if (accepted)
                editor.plugin.saveDefaultState();
            break;
        default:
            break;
    }
}

namespace
{
// The folder of the last map chosen in any editor of this process (message thread only).
juce::File& lastMidiMapFolder()
{
    static juce::File folder;
    return folder;
}
} // namespace

juce::File BasePluginEditor::Alerts::getMidiMapFolder() const
{
    // The static starts as an empty File, which is not a directory, so until a map file is chosen
    // this falls back to the "MIDI Maps" folder in the user data folder.
    if (lastMidiMapFolder().isDirectory())
        return lastMidiMapFolder();
    return editor.plugin.getUserDataFolder().getChildFile ("MIDI Maps");
}

void BasePluginEditor::Alerts::rememberMidiMapFile (const juce::File& file)
{
    // An empty file leaves the remembered folder unchanged.
    if (file != juce::File())
        lastMidiMapFolder() = file.getParentDirectory();
}

void BasePluginEditor::Alerts::browseMidiMap (bool load)
{
    const auto extension = MidiControlMap::getFileExtension (editor.plugin.getProductCode());
    // Never the process's working folder (a host's install folder, say).
    auto folder = getMidiMapFolder();
    if (! folder.isDirectory())
        folder.createDirectory();
    // The chooser is kept as a member because the asynchronous dialog needs it alive until its
    // callback runs.
    chooser = std::make_unique<juce::FileChooser> (juce::String (load ? "Load" : "Save") + " MIDI CC map", folder,
                                                   "*" + extension);
    const int flags = load ? juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                           : juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                 | juce::FileBrowserComponent::warnAboutOverwriting;
    // The editor may be deleted while the dialog is open; the callback checks this pointer before
    // touching it.
    juce::Component::SafePointer<BasePluginEditor> safe (&editor);
    chooser->launchAsync (flags, [safe, load, extension] (const juce::FileChooser& fc) {
        const auto file = fc.getResult();
        // A cancelled chooser gives no file and does nothing.
        if (safe == nullptr || file == juce::File())
            return;
        rememberMidiMapFile (file);
        auto& map = safe->plugin.getMidiControlMap();
        if (load)
            map.loadFromFile (file);
        else
            map.saveToFile (file.withFileExtension (extension));
    });
}
