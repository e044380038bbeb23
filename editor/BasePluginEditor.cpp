#include "editor/BasePluginEditor.h"

#include "parameters/ParameterManager.h"
#include "plugin/BasePlugin.h"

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
} // namespace

BasePluginEditor::BasePluginEditor (BasePlugin& ownerPlugin)
    : plugin (ownerPlugin), manager (ownerPlugin.getParameterManager())
{
    isAbletonLive = isAbletonLiveHost();
    manager.addAsyncListenerToAll (this);
    if (getWidth() != 800 || getHeight() != 600)
        setSize (800, 600);
}

BasePluginEditor::~BasePluginEditor()
{
    stopTimer();
    cancelPendingUpdate();
    deleteAllChildren();
    manager.removeAsyncListenerFromAll (this);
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

    requestedSkinId = id;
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

void BasePluginEditor::prepareForDisplay()
{
    if (shownOnce)
        return;
    shownOnce = true;
    unshownState.reset();

    if (requestedSkinId != getCurrentSkinId())
        loadRequestedSkin (false);
}

void BasePluginEditor::handleAsyncUpdate()
{
    loadRequestedSkin (true);
}

void BasePluginEditor::loadRequestedSkin (bool async)
{
    juce::ignoreUnused (async);
}

bool BasePluginEditor::isLoadingSkin() const noexcept
{
    return false;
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
    const auto inRanges = [index] (const IndexRanges& ranges) {
        for (const auto& range : ranges)
            if (index >= range.start && index < range.end)
                return true;
        return false;
    };

    if (inRanges (plugin.getPresetSlot (BasePlugin::presetSlot).ranges)
        || inRanges (plugin.getNotPresetableParameterRanges())
        || index == BasePlugin::realtimeQualityIndex || index == BasePlugin::offlineQualityIndex)
        notifyStateChanged();
}

void BasePluginEditor::timerCallback()
{
    // Until the host first shows the editor there is nothing to refresh, and
    // a host that never opens it pays nothing for the displays.
    if (! shownOnce || isLoadingSkin())
        return;
    ++frameCounter;
    refreshDisplays (isVisible());
}

void BasePluginEditor::visibilityChanged()
{
    if (shownOnce && ! isLoadingSkin())
        refreshDisplays (isVisible());
}

//==============================================================================
void BasePluginEditor::setSystemScale (float scale, bool restoring, bool withoutConfirmation)
{
    juce::ignoreUnused (restoring, withoutConfirmation);
    // Stored states come from project files: anything that is not a number
    // counts as the neutral scale.
    if (! std::isfinite (scale))
        scale = 1.0f;
    scale = juce::jlimit (1.0f, 4.0f, scale);
    if (juce::approximatelyEqual (scale, systemScale))
        return;

    previousSystemScale = systemScale;
    systemScale = scale;
    setTransform (juce::AffineTransform::scale (1.0f / scale));
}

//==============================================================================
std::unique_ptr<juce::XmlElement> BasePluginEditor::createState (bool forDefaultState)
{
    juce::ignoreUnused (forDefaultState);
    // Before the editor was ever shown nothing in it can have changed since
    // the last restore: the restored element goes back as it came.
    if (unshownState != nullptr)
        return std::make_unique<juce::XmlElement> (*unshownState);

    auto state = std::make_unique<juce::XmlElement> (getStateTagName());
    state->setAttribute ("systemScale", juce::String (systemScale, 1));

    const auto skin = requestedSkinId.isEmpty() ? defaultSkinId : requestedSkinId;
    auto* skinElement = state->createNewChildElement ("Skin");
    skinElement->setAttribute ("theme", skin.theme.isEmpty() ? juce::String (".") : skin.theme);
    skinElement->setAttribute ("name", skin.size.isEmpty() ? juce::String (getBaseWidth()) : skin.size);

    auto* preset = state->createNewChildElement ("Preset");
    preset->createNewChildElement ("Parameters");

    if (browsersState != nullptr)
        state->addChildElement (new juce::XmlElement (*browsersState));
    else
        state->createNewChildElement ("Browsers");
    return state;
}

void BasePluginEditor::restoreState (const juce::XmlElement& element)
{
    if (! isStateTag (element))
        return;

    if (! shownOnce)
        unshownState = std::make_unique<juce::XmlElement> (element);

    setSystemScale ((float) element.getDoubleAttribute ("systemScale", 1.0), false, true);

    if (const auto* skin = element.getChildByName ("Skin"))
    {
        SkinId id { skin->getStringAttribute ("theme", getDefaultTheme()), skin->getStringAttribute ("name") };
        if (! skinTable.contains (id))
            id.theme = getDefaultTheme().isEmpty() ? juce::String (".") : getDefaultTheme();
        if (skinTable.contains (id))
            requestSkin (id, false, false, false);
    }

    if (const auto* browsers = element.getChildByName ("Browsers"))
        browsersState = std::make_unique<juce::XmlElement> (*browsers);

    stateRestored();
}
