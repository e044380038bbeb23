#include "editor/BasePluginEditor.h"

#include "editor/FocusRing.h"
#include "editor/MidiLearnOverlay.h"

#include "browser/ContentBrowser.h"
#include "content/Preset.h"
#include "editor/BasePluginEditorAlerts.h"
#include "editor/ParameterInfo.h"
#include "editor/ParameterTooltip.h"
#include "editor/ProcessLookAndFeel.h"
#include "editor/SkinLoader.h"
#include "windows/ScaledGUI.h"
#include "parameters/ParameterManager.h"
#include "plugin/BasePlugin.h"
#include "skin/PackageSkin.h"
#include "skin/Panel.h"
#include "skin/controls/PresetNameDisplay.h"
#include "skin/theme/DefaultLookAndFeel.h"

#include <cmath>

namespace
{
bool isAbletonLiveHost()
{
    // JUCE's host types 1 to 7 are the Ableton Live editions; Live re-reads
    // the whole plug-in on every display update, so it is never sent one.
    const juce::PluginHostType host;
    const auto type = (int) host.type;
    return type >= 1 && type <= 7;
}

bool inRanges (int index, const IndexRanges& ranges)
{
    for (const auto& range : ranges)
        if (index >= range.start && index < range.end)
            return true;
    return false;
}
} // namespace

BasePluginEditor::BasePluginEditor (BasePlugin& ownerPlugin)
    : FrontWindow (static_cast<juce::Component&> (*this)), plugin (ownerPlugin), manager (ownerPlugin.getParameterManager())
{
    isAbletonLive = isAbletonLiveHost();
    processLookAndFeel = std::make_unique<juce::SharedResourcePointer<ProcessLookAndFeel>>();
    loader = std::make_unique<SkinLoader> (*this);
    sizeChangedAlertAsync = std::make_unique<SizeChangedAlertAsync> (*this);
    alerts = std::make_unique<Alerts> (*this);
    theme = std::make_unique<GlobalGuiTheme>();
    lookAndFeel = std::make_unique<DefaultLookAndFeel> (*theme);
    setLookAndFeel (lookAndFeel.get());
    manager.addAsyncListenerToAll (this);
    for (int index = CommandPresses::first; index < CommandPresses::first + CommandPresses::count; ++index)
        if (auto* command = manager.getParameter (index))
            command->addSyncListener (&commandPresses);
    if (getWidth() != emptyWidth || getHeight() != emptyHeight)
        setSize (emptyWidth, emptyHeight);
}

BasePluginEditor::~BasePluginEditor()
{
    stopTimer();
    cancelPendingUpdate();
    closeAll();
    if (auto* info = parameterInfo.get())
        info->removeListener (this);
    // Learning left open by a panel ends with the assignments from before it.
    if (parameterInfo != nullptr)
        plugin.getMidiControlMap().endLearn (false);
    removeAllChildren();
    manager.removeAsyncListenerFromAll (this);
    for (int index = CommandPresses::first; index < CommandPresses::first + CommandPresses::count; ++index)
        if (auto* command = manager.getParameter (index))
            command->removeSyncListener (&commandPresses);
    browser.reset();
    setLookAndFeel (nullptr);
    tooltip.reset();
    parameterInfo.reset();
    aboutWindow.reset();
    alerts.reset();
    sizeChangedAlertAsync.reset();
    loader.reset();
    tooltipWindow.reset();
    root.reset();
    skin.reset();
    processLookAndFeel.reset();
}

//==============================================================================
juce::File BasePluginEditor::getSkinsFolder() const
{
    return plugin.getCommonDataFolder().getChildFile ("Skins");
}

void BasePluginEditor::scanSkins()
{
    skinTable.scan (getSkinsFolder());
    const auto chosen = skinTable.chooseDefault (getDefaultTheme(), getBaseWidth());
    if (! chosen.isEmpty())
        defaultSkinId = chosen;
}

void BasePluginEditor::initialiseEditor()
{
    scanSkins();
    // Without skins the error box waits for the editor to be shown: a host
    // that never opens the editor has nobody to tell.
    if (! skinTable.contains (defaultSkinId))
        skinErrorPending = true;
    else
        requestSkin (defaultSkinId, false, false, false);
    editorInitialized();
}

void BasePluginEditor::requestSkin (const SkinId& id, bool force, bool confirmChange, bool restoring)
{
    if (! force && id == getCurrentSkinId())
        return;

    {
        const std::lock_guard<std::mutex> lock (stateLock);
        requestedSkinId = id;
    }
    confirmSizeChange = confirmChange;
    restoringSkin = restoring;
    if (shownOnce)
        triggerAsyncUpdate();
}

SkinId BasePluginEditor::getCurrentSkinId() const
{
    const std::lock_guard<std::mutex> lock (skinLock);
    return currentSkinId;
}

SkinId BasePluginEditor::getRequestedSkinId() const
{
    const std::lock_guard<std::mutex> lock (stateLock);
    return requestedSkinId;
}

void BasePluginEditor::prepareForDisplay()
{
    if (shownOnce)
        return;
    shownOnce = true;
    {
        const std::lock_guard<std::mutex> lock (stateLock);
        unshownState.reset();
    }

    if (skinErrorPending)
    {
        skinErrorPending = false;
        alerts->showError ("Skin error", "Plugin skins not found in directory:\n" + getSkinsFolder().getFullPathName()
                                             + "\nPlease reinstall to repair.");
    }
    if (getRequestedSkinId() != getCurrentSkinId())
        loadRequestedSkin (false);
}

void BasePluginEditor::handleAsyncUpdate()
{
    loadRequestedSkin (true);
}

void BasePluginEditor::reloadSkin()
{
    triggerAsyncUpdate();
}

bool BasePluginEditor::isLoadingSkin() const noexcept
{
    return loader != nullptr && loader->isStarted();
}

//==============================================================================
void BasePluginEditor::notifyStateChanged()
{
    if (! isAbletonLive && onStateChanged)
        onStateChanged();
}

void BasePluginEditor::parameterChanged (Parameter& parameter)
{
    if (! isLoadingSkin())
        handleParameterChange (parameter);
}

void BasePluginEditor::handleParameterChange (Parameter& parameter)
{
    const int index = parameter.getIndex();
    if (inRanges (index, plugin.getPresetSlot (BasePlugin::presetSlot).ranges)
        || inRanges (index, plugin.getNotPresetableParameterRanges())
        || index == BasePlugin::realtimeQualityIndex || index == BasePlugin::offlineQualityIndex)
        notifyStateChanged();

    if (index >= CommandPresses::first && index < CommandPresses::first + CommandPresses::count)
        performPendingCommands();
}

void BasePluginEditor::CommandPresses::parameterChanged (Parameter& parameter)
{
    // Called after an actual change only, so "on" here is a new press.
    const int slot = parameter.getIndex() - first;
    if (parameter.getBoolValue() && slot >= 0 && slot < count)
        pending[(size_t) slot].fetch_add (1, std::memory_order_relaxed);
}

void BasePluginEditor::performPendingCommands()
{
    for (int slot = 0; slot < CommandPresses::count; ++slot)
    {
        const int index = CommandPresses::first + slot;
        int presses = commandPresses.pending[(size_t) slot].exchange (0, std::memory_order_relaxed);
        // Stepping counts every press; opening, saving or reloading twice
        // in a row is the same as once.
        if (index != ParameterManager::presetPreviousIndex && index != ParameterManager::presetNextIndex)
            presses = juce::jmin (presses, 1);
        for (int i = 0; i < presses; ++i)
            performCommandParameter (index, arrowPresses.take (index));
    }
}

void BasePluginEditor::performCommandParameter (int index, bool fromEditorButton)
{
    if (index == ParameterManager::aboutIndex)
    {
        // A command parameter is a momentary switch: back to off silently.
        manager.getParameter (index)->setBoolValue (false, false);
        openAboutWindow();
        return;
    }

    static constexpr std::pair<int, int> actions[] = { { ParameterManager::presetPreviousIndex, presetPrevious },
                                                       { ParameterManager::presetNextIndex, presetNext },
                                                       { ParameterManager::presetBrowseIndex, presetBrowse },
                                                       { ParameterManager::presetInitIndex, presetInit },
                                                       { ParameterManager::presetReloadIndex, presetReload },
                                                       { ParameterManager::presetSaveIndex, presetSave } };
    for (const auto& [commandIndex, action] : actions)
    {
        if (commandIndex != index)
            continue;
        manager.getParameter (index)->setBoolValue (false, false);
        const juce::ScopedValueSetter<bool> commandRoute (performingCommand, ! fromEditorButton);
        if (presetName != nullptr)
            presetNameDisplayAction (*presetName, action);
    }
}

void BasePluginEditor::timerCallback()
{
    if (auto restored = plugin.takePendingEditorState())
        restoreState (*restored);

    // Until the host first shows the editor there is nothing to refresh, and
    // a host that never opens it pays nothing for the displays.
    if (! shownOnce || isLoadingSkin())
        return;
    // Commands given while a skin was loading waited for its controls.
    performPendingCommands();
    ++frameCounter;
    refreshDisplays (isVisible());
}

void BasePluginEditor::visibilityChanged()
{
    updateTooltipWindow();
    if (shownOnce && ! isLoadingSkin())
        refreshDisplays (isVisible());
}

void BasePluginEditor::updateTooltipWindow()
{
    // JUCE's tooltip window asks the window system where the pointer is about
    // eighteen times a second (its own timer and the desktop's mouse watch)
    // for as long as it exists. The editor outlives every host window, so the
    // tooltip window lives only while the editor is shown in one.
    if (shownOnce && isVisible())
    {
        if (tooltipWindow == nullptr)
        {
            tooltipWindow = std::make_unique<juce::TooltipWindow> (this, 850);
            tooltipWindow->setVisible (false);
        }
    }
    else
    {
        tooltipWindow.reset();
    }
}

void BasePluginEditor::resized()
{
    if (loader != nullptr && loader->getParentComponent() == this)
        loader->setBounds (getLocalBounds());
}

//==============================================================================
void BasePluginEditor::setSystemScale (float scale, bool restoring, bool withoutConfirmation)
{
    // Stored states come from project files: anything that is not a number
    // counts as the neutral scale.
    if (! std::isfinite (scale))
        scale = 1.0f;
    scale = juce::jlimit (1.0f, 4.0f, scale);
    if (juce::approximatelyEqual (scale, systemScale))
        return;

    {
        const std::lock_guard<std::mutex> lock (stateLock);
        previousSystemScale = systemScale;
        systemScale = scale;
    }
    setTransform (juce::AffineTransform::scale (1.0f / scale));
    // The host window follows the shrunk size through the wrapper.
    if (auto* parent = getParentComponent())
        parent->childBoundsChanged (this);

    if (! restoring && ! withoutConfirmation)
        alerts->showScaleCountdown();
}

//==============================================================================
void BasePluginEditor::frontWindowClosed (juce::Component* window, juce::Component*)
{
    if (window != nullptr && window == parameterInfo.get())
    {
        // Deleting inside the registry's notification is allowed, but the
        // panel may be the caller further up the stack: it goes a moment later.
        closeParameterInfo (false);
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<BasePluginEditor> (this)] {
            if (safe != nullptr && safe->parameterInfo != nullptr && ! safe->isRegistered (safe->parameterInfo.get()))
                safe->parameterInfo.reset();
        });
    }
    else if (window != nullptr && window == aboutWindow.get())
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<BasePluginEditor> (this)] {
            if (safe != nullptr && safe->aboutWindow != nullptr && ! safe->isRegistered (safe->aboutWindow.get()))
                safe->aboutWindow.reset();
        });
    }
}

bool BasePluginEditor::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;
    if (isMidiLearnMode())
    {
        setMidiLearnMode (false);
        return true;
    }
    if (parameterInfo != nullptr && isRegistered (parameterInfo.get()))
    {
        hide (parameterInfo.get());
        return true;
    }
    if (auto* presetBrowser = getExistingBrowser (0); presetBrowser != nullptr && presetBrowser->isVisible())
    {
        presetBrowser->close (false);
        return true;
    }
    return false;
}

void BasePluginEditor::openAboutWindow()
{
    aboutWindow.reset();
    aboutWindow = createAboutWindow();
    if (aboutWindow == nullptr)
        return;
    addAndMakeVisible (*aboutWindow);
    ScaledGUI::getInstance()->setScaledBounds (*aboutWindow, getAboutBounds());
    show (this, aboutWindow.get(), FrontWindow::modalWithCover);
}

juce::Component* BasePluginEditor::getSettingsComponent() const noexcept
{
    return settings;
}

juce::Component* BasePluginEditor::getSizeChangeAlert() const noexcept
{
    return alerts->getSizeCountdown();
}

juce::Component* BasePluginEditor::getScaleChangeAlert() const noexcept
{
    return alerts->getScaleCountdown();
}

juce::Component* BasePluginEditor::getErrorBox() const noexcept
{
    return alerts->getErrorBox();
}
