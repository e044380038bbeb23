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

void BasePluginEditor::ArrowPresses::watch (juce::Component* newPrevious, juce::Component* newNext)
{
    for (auto* old : { previous, next })
        if (old != nullptr)
            old->removeMouseListener (this);
    previous = newPrevious;
    next = newNext;
    presses[0] = presses[1] = 0;
    for (auto* arrow : { previous, next })
        if (arrow != nullptr)
            arrow->addMouseListener (this, false);
}

bool BasePluginEditor::ArrowPresses::take (int commandIndex)
{
    const int slot = commandIndex == ParameterManager::presetPreviousIndex ? 0
                     : commandIndex == ParameterManager::presetNextIndex   ? 1
                                                                           : -1;
    if (slot < 0 || presses[slot] == 0)
        return false;
    --presses[slot];
    return true;
}

void BasePluginEditor::ArrowPresses::mouseDown (const juce::MouseEvent& event)
{
    // Counted on the press: the button sets its command on the release, and
    // the editor may perform it before this listener hears of the release.
    if (event.mods.isLeftButtonDown())
        ++presses[event.eventComponent == previous ? 0 : 1];
}

void BasePluginEditor::ArrowPresses::mouseUp (const juce::MouseEvent& event)
{
    // Released outside: no command was given, so the press is not one.
    const int slot = event.eventComponent == previous ? 0 : 1;
    if (! event.eventComponent->getLocalBounds().contains (event.getPosition()) && presses[slot] > 0)
        --presses[slot];
}
