#pragma once

#include "editor/BasePluginEditor.h"
#include "windows/dialogs/AlertWindow.h"

#include <memory>

/** The editor's message boxes, questions and countdowns, each in its own
    owning slot (a new alert in a slot replaces the old one), and the MIDI
    map file choosers. Every alert is drawn inside the editor. */
class BasePluginEditor::Alerts : public T7R::AlertWindow::Caller
{
public:
    /** Seconds a size or scale change waits for confirmation. */
    static constexpr int countdownSeconds = 15;

    explicit Alerts (BasePluginEditor& editor);
    ~Alerts() override;

    /** A message box with "OK". */
    void showError (const juce::String& title, const juce::String& text);
    /** Keep the new skin size? Cancel or time-out requests the previous skin. */
    void showSizeCountdown();
    /** Keep the new system scale? Cancel or time-out restores the previous one. */
    void showScaleCountdown();
    /** Save the current state as the default state? */
    void askSaveDefault();
    /** Restore the factory default state? */
    void askRestoreFactory();
    /** Load (or save) the MIDI CC map through a file chooser. */
    void browseMidiMap (bool load);
    /** Where the map chooser opens: the folder of the map last loaded or
        saved in this process while it exists, else "MIDI Maps" in the
        plug-in's user data folder (made when the chooser opens). */
    juce::File getMidiMapFolder() const;
    /** Remembers the folder of a map file the user chose. */
    static void rememberMidiMapFile (const juce::File& file);

    juce::Component* getErrorBox() const noexcept;
    juce::Component* getSizeCountdown() const noexcept;
    juce::Component* getScaleCountdown() const noexcept;
    juce::Component* getSaveDefaultQuestion() const noexcept;
    juce::Component* getRestoreFactoryQuestion() const noexcept;

    void alertWindowClosed (T7R::AlertWindow* alert, int result) override;

private:
    enum Slot
    {
        errorSlot,
        sizeSlot,
        scaleSlot,
        saveDefaultSlot,
        restoreFactorySlot,
        numSlots
    };
    void place (Slot slot, std::unique_ptr<T7R::AlertWindow> alert);
    juce::Component* get (Slot slot) const noexcept;

    BasePluginEditor& editor;
    std::unique_ptr<T7R::AlertWindow> slots[numSlots];
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE (Alerts)
};

/** Opens the size countdown once the new skin is in (one message-loop cycle later). */
class BasePluginEditor::SizeChangedAlertAsync : public juce::AsyncUpdater
{
public:
    explicit SizeChangedAlertAsync (BasePluginEditor& e) : editor (e) {}
    ~SizeChangedAlertAsync() override { cancelPendingUpdate(); }
    void handleAsyncUpdate() override { editor.alerts->showSizeCountdown(); }

private:
    BasePluginEditor& editor;
};
