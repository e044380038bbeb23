// The standalone application: JUCE's standalone window around the plug-in,
// with its settings in the product's own user folder and its temporary
// folder removed when the program is interrupted or terminated.
#include "content/InterruptCleanup.h"
#include "plugin/PluginFolders.h"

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
        window = std::make_unique<juce::StandaloneFilterWindow>(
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
    std::unique_ptr<juce::StandaloneFilterWindow> window;
};
} // namespace

// JUCE's standalone wrapper creates the application through this function.
juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new MirelundStandaloneApp();
}
