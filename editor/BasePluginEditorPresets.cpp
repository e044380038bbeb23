// The preset commands of the name display and the command parameters.
#include "editor/BasePluginEditor.h"

#include "content/ContentSource.h"
#include "plugin/BasePlugin.h"
#include "skin/controls/PresetNameDisplay.h"

void BasePluginEditor::presetNameDisplayAction (PresetNameDisplay& display, int action)
{
    if (&display != presetName)
        return;

    switch (action)
    {
        case presetPrevious:
        case presetNext:
        case presetBrowse:
        case presetSave:
        case presetBrowseWindow:
            // These go through the preset browser, which hooks in here.
            if (hasPresetBrowser())
                performBrowserAction (action);
            break;
        case presetInit:
            plugin.scanContentSourcesOnce();
            if (auto* factory = plugin.getFactoryContentSource())
                if (factory->loadItemByName (plugin.getInitPresetName()))
                    presetInitialised();
            break;
        case presetReload:
            plugin.reloadPreset (BasePlugin::presetSlot);
            break;
        default:
            break;
    }
}
