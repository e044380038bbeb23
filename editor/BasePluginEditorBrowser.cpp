// The editor's preset browser: created on first use, opened and closed by
// the preset commands, with the values of the moment it opened kept so
// that "Cancel" can bring them back, and its settings in the state.
#include "editor/BasePluginEditor.h"

#include "browser/ContentBrowser.h"
#include "content/ContentSource.h"
#include "content/Preset.h"
#include "windows/ScaledGUI.h"
#include "parameters/ParameterManager.h"
#include "plugin/BasePlugin.h"
#include "plugin/PluginAudioProcessor.h"

namespace
{
/** Whether a loaded preset name (with "*" when edited) names this item. */
bool sameItem (const juce::String& loadedName, const juce::String& itemName)
{
    const auto name = loadedName.startsWithChar ('*') ? loadedName.substring (1) : loadedName;
    return name.isNotEmpty() && name.equalsIgnoreCase (itemName);
}
} // namespace

bool BasePluginEditor::hasPresetBrowser() const { return plugin.hasPresets(); }

ContentBrowser* BasePluginEditor::getExistingBrowser (int index) const noexcept
{
    return index == 0 ? browser.get() : nullptr;
}

ContentBrowser* BasePluginEditor::getBrowser (int index)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (index != 0 || ! hasPresetBrowser())
        return nullptr;
    if (browser == nullptr)
        createGenericPresetBrowser();
    return browser.get();
}

void BasePluginEditor::createGenericPresetBrowser()
{
    browser = std::make_unique<ContentBrowser> (plugin, 0, ContentBrowser::Resources { "main", "preset", "presets" });
    addChildComponent (*browser);
    browser->setSize (getWidth() * 9 / 10, getHeight() * 9 / 10);
    browser->onOpened = [this] (ContentBrowser&) { captureBrowserSnapshot(); };
    browser->onClosed = [this] (ContentBrowser&, bool accepted)
    {
        if (! accepted)
            restoreBrowserSnapshot();
        browserSnapshot.reset();
        storeBrowserState();
    };
    browser->onItemRenamed = [this] (ContentBrowser&, const juce::String& oldName, const juce::String& newName)
    {
        // Cancel brings back the values of the moment the browser opened,
        // under the name the preset has now.
        if (browserSnapshot != nullptr && sameItem (browserSnapshot->getName(), oldName))
            browserSnapshot->setName ((browserSnapshot->getName().startsWithChar ('*') ? "*" : "") + newName);
    };
    browser->onItemsDeleted = [this] (ContentBrowser&, const juce::StringArray& names)
    {
        // The settings stay, but no name is shown for a preset that is gone.
        for (const auto& name : names)
        {
            if (browserSnapshot != nullptr && sameItem (browserSnapshot->getName(), name))
                browserSnapshot->setName ({});
            if (auto* nameParameter = manager.getParameter (plugin.getPresetSlot (BasePlugin::presetSlot).nameParameterIndex))
                if (sameItem (nameParameter->getValueText(), name))
                    nameParameter->setValueFromText ({}, true);
        }
    };
    browser->onContentChanged = [this] (ContentBrowser&)
    {
        storeBrowserState();
        if (auto* processor = plugin.getProcessor())
            processor->updateHostDisplay();
    };

    applyStoredBrowserState();
    selectLoadedPresetInBrowser();
    browserCreated (*browser);
}

void BasePluginEditor::captureBrowserSnapshot()
{
    browserSnapshot = std::make_unique<Preset>();
    plugin.fillPresetFromSlot (*browserSnapshot, BasePlugin::presetSlot);
}

void BasePluginEditor::restoreBrowserSnapshot()
{
    if (browserSnapshot == nullptr)
        return;
    const auto snapshot = std::move (browserSnapshot);
    plugin.loadPresetIntoSlot (*snapshot, BasePlugin::presetSlot, true);
}

void BasePluginEditor::selectLoadedPresetInBrowser()
{
    // Stepping with the arrows starts from the preset in use, without loading it again.
    auto* nameParameter = manager.getParameter (plugin.getPresetSlot (BasePlugin::presetSlot).nameParameterIndex);
    if (nameParameter == nullptr || browser == nullptr)
        return;
    auto presetName = nameParameter->getValueText();
    if (presetName.startsWithChar ('*'))
        presetName = presetName.substring (1);
    if (auto* source = plugin.findSourceOfItem (presetName, BasePlugin::presetSlot))
        if (auto* item = source->findItem (presetName))
            browser->getResultsList().select (*item, true, false);
}

void BasePluginEditor::performBrowserAction (int action)
{
    auto* presetBrowser = getBrowser (0);
    if (presetBrowser == nullptr)
        return;

    switch (action)
    {
        case presetPrevious:
        case presetNext:
        {
            // The user's own click asks before unsaved changes go; a host or a
            // controller switching presets is never held up by a question.
            juce::String shownName;
            if (auto* nameParameter = manager.getParameter (plugin.getPresetSlot (BasePlugin::presetSlot).nameParameterIndex))
                shownName = nameParameter->getValueText();
            presetBrowser->stepPreset (action == presetPrevious ? -1 : 1, ! performingCommand && shownName.startsWithChar ('*'),
                                       shownName.substring (1), this);
            break;
        }
        case presetBrowse:
            if (presetBrowser->isVisible())
            {
                presetBrowser->close (true);
            }
            else
            {
                ScaledGUI::getInstance()->setScaledBounds (
                    *presetBrowser, getLocalBounds().withSizeKeepingCentre (getWidth() * 9 / 10, getHeight() * 9 / 10));
                presetBrowser->open (true, this);
            }
            break;
        case presetBrowseWindow:
            if (presetBrowser->isVisible() && presetBrowser->isOpenAsFrontWindow())
            {
                presetBrowser->toFront (true);
                break;
            }
            // Out of the strip (keeping what was chosen there) and into a window
            // sized to the editor without it: the strip may be cut to the screen.
            if (presetBrowser->isVisible())
                presetBrowser->close (true);
            ScaledGUI::getInstance()->setScaledBounds (
                *presetBrowser, getLocalBounds().withSizeKeepingCentre (getWidth() * 9 / 10, getHeight() * 9 / 10));
            presetBrowser->open (true, this);
            break;
        case presetSave:
            if (auto* nameParameter = manager.getParameter (plugin.getPresetSlot (BasePlugin::presetSlot).nameParameterIndex))
                presetBrowser->savePreset (nameParameter->getValueText());
            break;
        default:
            break;
    }
}

void BasePluginEditor::presetInitialised()
{
    if (auto* presetBrowser = getExistingBrowser (0))
        presetBrowser->getResultsList().clearSelection();
}

void BasePluginEditor::storeBrowserState()
{
    if (browser == nullptr)
        return;
    // Hosts read the state from their own threads: they get this copy, made
    // here on the message thread, never the browser itself.
    auto browsers = std::make_unique<juce::XmlElement> ("Browsers");
    if (auto xml = browser->getState().createXml())
        browsers->addChildElement (xml.release());
    const std::lock_guard<std::mutex> lock (stateLock);
    browsersState = std::move (browsers);
}

void BasePluginEditor::applyStoredBrowserState()
{
    if (browser == nullptr)
        return;
    std::unique_ptr<juce::XmlElement> stored;
    {
        const std::lock_guard<std::mutex> lock (stateLock);
        if (browsersState != nullptr)
            stored = std::make_unique<juce::XmlElement> (*browsersState);
    }
    if (stored != nullptr)
        for (auto* element : stored->getChildIterator())
            if (element->getStringAttribute ("name") == browser->getBrowserName())
                browser->setState (juce::ValueTree::fromXml (*element));
    storeBrowserState();
}
