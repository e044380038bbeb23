// The standalone application: JUCE's standalone window around the plug-in,
// with its settings in the product's own user folder and its temporary
// folder removed when the program is interrupted or terminated.
#include "content/InterruptCleanup.h"
#include "plugin/PluginFolders.h"
#include "windows/ScaledGUI.h"
#include "windows/dialogs/AudioSettingsPanel.h"

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace
{
// Before main and so before any thread starts: SIGINT and SIGTERM go to the
// cleanup watcher in every thread the application will ever have. The first
// one quits the application as its window's close button does (the state and
// settings are saved, the plug-in removes its temporary folder); a second one
// removes the temporary folder and ends the process at once.
const bool interruptCleanupInstalled = []
{
    InterruptCleanup::install(
        []
        {
            juce::MessageManager::callAsync(
                []
                {
                    if (auto* app = juce::JUCEApplicationBase::getInstance())
                        app->systemRequestedQuit();
                });
        });
    return true;
}();

// JUCE's standalone window with its Options menu at the editor's GUI scale
// and an Audio/MIDI settings window as wide as its labels.
class MirelundStandaloneWindow final : public juce::StandaloneFilterWindow
{
  public:
    using juce::StandaloneFilterWindow::StandaloneFilterWindow;

    ~MirelundStandaloneWindow() override { menuTarget.reset(); }

  private:
    // The Options button's click (JUCE's own listener method, made ours).
    void buttonClicked(juce::Button* button) override
    {
        juce::PopupMenu m;
        m.addItem(1, TRANS("Audio/MIDI Settings..."));
        m.addSeparator();
        m.addItem(2, TRANS("Save current state..."));
        m.addItem(3, TRANS("Load a saved state..."));
        m.addSeparator();
        m.addItem(4, TRANS("Reset to default state"));

        // A menu takes the scale of its target: an invisible target over the
        // button, carrying the GUI scale of the editor.
        menuTarget = std::make_unique<juce::Component>();
        menuTarget->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*menuTarget);
        ScaledGUI::getInstance()->setScaledBounds(*menuTarget, getLocalArea(button, button->getLocalBounds()));
        juce::Component::SafePointer<MirelundStandaloneWindow> safe(this);
        m.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(menuTarget.get()),
                        [safe](int result)
                        {
                            if (safe == nullptr)
                                return;
                            safe->menuTarget.reset();
                            if (result == 1)
                                safe->showAudioSettings();
                            else if (result != 0)
                                safe->handleMenuResult(result);
                        });
    }

    void showAudioSettings()
    {
        auto& holder = *pluginHolder;
        auto* processor = holder.processor.get();
        if (processor == nullptr)
            return;
        int maxInputs = 0, maxOutputs = 0;
        if (auto* bus = processor->getBus(true, 0))
            maxInputs = juce::jmax(0, bus->getDefaultLayout().size());
        if (auto* bus = processor->getBus(false, 0))
            maxOutputs = juce::jmax(0, bus->getDefaultLayout().size());

        juce::DialogWindow::LaunchOptions o;
        o.content.setOwned(new AudioSettingsPanel(holder.deviceManager, maxInputs, maxOutputs, processor->producesMidi(),
                                                  holder.getMuteInputValue(),
                                                  holder.getProcessorHasPotentialFeedbackLoop()));
        o.dialogTitle = TRANS("Audio/MIDI Settings");
        o.dialogBackgroundColour = o.content->getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId);
        o.escapeKeyTriggersCloseButton = true;
        o.useNativeTitleBar = true;
        o.resizable = false;
        o.launchAsync();
    }

    std::unique_ptr<juce::Component> menuTarget;
};

class MirelundStandaloneApp final : public juce::JUCEApplication
{
  public:
    MirelundStandaloneApp()
    {
        // The user folder of the product, as the plug-in finds it
        // (~/.config/T7R Group/Mirelund on Linux), not beside other programs'.
        juce::PropertiesFile::Options options;
        options.applicationName = getApplicationName();
        options.filenameSuffix = ".settings";
        options.folderName = FolderRoots::fromSystem({})
                                 .userApplicationData.getChildFile(PluginFolders::makerFolderName)
                                 .getChildFile(getApplicationName())
                                 .getFullPathName();
        settings.setStorageParameters(options);
    }

    const juce::String getApplicationName() override { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted(const juce::String&) override {}

    void initialise(const juce::String&) override
    {
        jassert(interruptCleanupInstalled);
        window = std::make_unique<MirelundStandaloneWindow>(
            getApplicationName(),
            juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId),
            settings.getUserSettings(), false);
        window->setVisible(true);
    }

    void shutdown() override
    {
        window = nullptr;
        settings.saveIfNeeded();
    }

    void systemRequestedQuit() override
    {
        if (window != nullptr)
            window->pluginHolder->savePluginState();
        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
            juce::Timer::callAfterDelay(100,
                                        []
                                        {
                                            if (auto* app = juce::JUCEApplicationBase::getInstance())
                                                app->systemRequestedQuit();
                                        });
        else
            quit();
    }

  private:
    juce::ApplicationProperties settings;
    std::unique_ptr<MirelundStandaloneWindow> window;
};
} // namespace

// JUCE's standalone wrapper creates the application through this function.
juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new MirelundStandaloneApp();
}
