// The editor's element of the plug-in state: system scale, skin, the
// editor's own parameters and the browsers' settings.
#include "editor/BasePluginEditor.h"

#include "content/Preset.h"
#include "parameters/ParameterManager.h"
#include "plugin/BasePlugin.h"

std::unique_ptr<juce::XmlElement> BasePluginEditor::createState (bool forDefaultState)
{
    juce::ignoreUnused (forDefaultState);
    // On the message thread the browser's part is taken fresh; hosts reading
    // from other threads get the copy made at its last change.
    if (juce::MessageManager::existsAndIsCurrentThread())
        storeBrowserState();
    const std::lock_guard<std::mutex> lock (stateLock);

    // Before the editor was ever shown nothing in it can have changed since
    // the last restore: the restored element goes back as it came.
    if (unshownState != nullptr)
        return std::make_unique<juce::XmlElement> (*unshownState);

    auto state = std::make_unique<juce::XmlElement> (getStateTagName());
    state->setAttribute ("systemScale", juce::String (systemScale));

    const auto skinId = requestedSkinId.isEmpty() ? defaultSkinId : requestedSkinId;
    auto* skinElement = state->createNewChildElement ("Skin");
    skinElement->setAttribute ("theme", skinId.theme.isEmpty() ? juce::String (".") : skinId.theme);
    skinElement->setAttribute ("name", skinId.size.isEmpty() ? juce::String (getBaseWidth()) : skinId.size);

    // The editor's own parameters: this framework's products have none, so
    // the preset is empty, as in the factory state.
    Preset editorParameters;
    state->addChildElement (editorParameters.createXml (manager, false).release());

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

    {
        const std::lock_guard<std::mutex> lock (stateLock);
        if (! shownOnce)
            unshownState = std::make_unique<juce::XmlElement> (element);
        if (const auto* browsers = element.getChildByName ("Browsers"))
            browsersState = std::make_unique<juce::XmlElement> (*browsers);
    }
    // A browser that exists takes its part now; one created later reads it then.
    applyStoredBrowserState();

    setSystemScale ((float) element.getDoubleAttribute ("systemScale", 1.0), false, true);

    if (const auto* skinElement = element.getChildByName ("Skin"))
    {
        const auto defaultTheme = getDefaultTheme().isEmpty() ? juce::String (".") : getDefaultTheme();
        SkinId id { skinElement->getStringAttribute ("theme", defaultTheme), skinElement->getStringAttribute ("name") };
        // Only names from the table are ever turned into paths.
        if (! skinTable.contains (id))
            id.theme = defaultTheme;
        if (skinTable.contains (id))
            requestSkin (id, false, false, false);
    }

    stateRestored();
}
