// The settings menu: MIDI map files, theme, size and system scale, the
// processing qualities, the default state and About.
#include "editor/BasePluginEditor.h"

#include "editor/BasePluginEditorAlerts.h"
#include "windows/ScaledGUI.h"
#include "parameters/EnumParameter.h"
#include "parameters/ParameterManager.h"
#include "plugin/BasePlugin.h"

namespace
{
// Menu ids are split into ranges that handleSettingsMenuResult decodes: themes 100-149, sizes
// 150-199, scales 200-212 (accepted up to 299), real-time quality 1000-1099 and offline quality
// 1100-1199. Fixed commands use negative ids, and any other id goes to the builders' handlers.
constexpr int themeBaseId = 100, sizeBaseId = 150, scaleBaseId = 200, scaleLastId = 212;
constexpr int realtimeBaseId = 1000, offlineBaseId = 1100;
// Each list has 50 ids before the next range starts; entries beyond are not offered.
constexpr int maxListedSkins = 50;
// Quality items are capped at 100 so that real-time ids never run into the offline range starting
// at 1100.
constexpr int maxQualityItems = 100;

// A size that is a plain integer width is shown as a percentage of the base width: "900" with a
// base of 600 gives 150%. Any other text, such as "900x600", or a base width of zero or less, is
// shown unchanged.
juce::String sizeText (const juce::String& size, int baseWidth)
{
    const int width = size.getIntValue();
    // The round trip through an int accepts only text that is exactly an integer: "900x600" parses
    // to 900, but "900" differs from the text, so it is returned as it is.
    if (juce::String (width) != size || baseWidth <= 0)
        return size;
    return juce::String (juce::roundToInt ((float) width / (float) baseWidth * 100.0f)) + "%";
}

// Lists an EnumParameter's items with ids counting up from baseId and ticks the current value. A
// null or non-enum parameter gives an empty submenu.
juce::PopupMenu qualityMenu (const Parameter* parameter, int baseId)
{
    juce::PopupMenu menu;
    if (auto* enumeration = dynamic_cast<const EnumParameter*> (parameter))
    {
        const auto& items = enumeration->getItems();
        for (int i = 0; i < juce::jmin (items.size(), maxQualityItems); ++i)
            menu.addItem (baseId + i, items[i], true, enumeration->getIntValue() == i);
    }
    return menu;
}
} // namespace

// The menu is built anew for each showing, so its ticks follow the current skin, scale and
// qualities. The three builder hooks may add items to the MIDI, GUI and top menus; their ids fall
// through to the handlers only if they stay outside the ranges above.
juce::PopupMenu BasePluginEditor::createSettingsMenu()
{
    juce::PopupMenu menu;

    juce::PopupMenu midi;
    midi.addItem (-10, "Load Map");
    midi.addItem (-11, "Save Map");
    if (midiMenuBuilder)
        midiMenuBuilder (midi);
    menu.addSubMenu ("MIDI", midi);

    const auto current = getCurrentSkinId();
    juce::PopupMenu gui;
    const auto themes = skinTable.getThemes();
    // A theme submenu is offered only when there is more than one theme to choose from.
    if (themes.size() > 1)
    {
        juce::PopupMenu themeMenu;
        // The theme named "." is listed under the root theme's name.
        for (int i = 0; i < juce::jmin (themes.size(), maxListedSkins); ++i)
            themeMenu.addItem (themeBaseId + i, themes[i] == "." ? getRootThemeName() : themes[i], true,
                               themes[i] == current.theme);
        gui.addSubMenu ("Theme", themeMenu);
    }
    juce::PopupMenu sizeMenu;
    const auto sizes = skinTable.getSizes (current.theme);
    for (int i = 0; i < juce::jmin (sizes.size(), maxListedSkins); ++i)
        sizeMenu.addItem (sizeBaseId + i, sizeText (sizes[i], getBaseWidth()), true, sizes[i] == current.size);
    gui.addSubMenu ("Size", sizeMenu);

    juce::PopupMenu scaleMenu;
    // Thirteen fixed scales from 100% to 400% in steps of 25%: id 200 is 100% and id 204 is 200%.
    // A separator follows 175% (id 203), 275% (id 207) and 375% (id 211).
    for (int id = scaleBaseId; id <= scaleLastId; ++id)
    {
        const float scale = 1.0f + (float) (id - scaleBaseId) * 0.25f;
        scaleMenu.addItem (id, juce::String (juce::roundToInt (scale * 100.0f)) + "%", true,
                           juce::approximatelyEqual (scale, systemScale));
        if (id == 203 || id == 207 || id == 211)
            scaleMenu.addSeparator();
    }
    gui.addSubMenu ("System Scale", scaleMenu);
    if (guiMenuBuilder)
        guiMenuBuilder (gui);
    menu.addSubMenu ("GUI", gui);

    // The Quality menu needs both parameters; if either is missing, it is left out entirely.
    if (plugin.getRealtimeQuality() != nullptr && plugin.getOfflineQuality() != nullptr)
    {
        juce::PopupMenu quality;
        quality.addSubMenu ("Real-time", qualityMenu (plugin.getRealtimeQuality(), realtimeBaseId));
        quality.addSubMenu ("Offline", qualityMenu (plugin.getOfflineQuality(), offlineBaseId));
        menu.addSubMenu ("Quality", quality);
    }

    juce::PopupMenu defaultState;
    defaultState.addItem (-1, "Restore factory");
    defaultState.addItem (-2, "Save current");
    menu.addSubMenu ("Default State", defaultState);
    if (topMenuBuilder)
        topMenuBuilder (menu);

    menu.addSeparator();
    menu.addItem (-3, "About");
    return menu;
}

void BasePluginEditor::showSettingsMenu()
{
    // The target wraps the settings control, or the editor when there is none. It is used as the
    // menu's target only when it is attached; otherwise the menu is just parented to the editor.
    auto target = std::make_shared<ScaledGUI::PopupMenuTargetComponent> (settings != nullptr ? settings : this);
    // The callback runs after the menu closes, by which time the editor may already be deleted;
    // the SafePointer then makes it do nothing.
    juce::Component::SafePointer<BasePluginEditor> safe (this);
    auto options = juce::PopupMenu::Options().withParentComponent (this);
    if (target->isAttached())
        options = options.withTargetComponent (target.get());
    // The menu window is given this editor's look and feel (and so its
    // theme): it would take the process's default before joining the editor.
    auto menu = createSettingsMenu();
    menu.setLookAndFeel (&getLookAndFeel());
    // The target stays until the menu is gone: a menu whose target vanishes closes.
    menu.showMenuAsync (options, [safe, target] (int id) {
        if (safe != nullptr)
            safe->handleSettingsMenuResult (id);
    });
}

// Space or Return pressed with the settings control as originator opens the menu, just as a click
// does. Other keys and other components return false, so they are passed on.
bool BasePluginEditor::GearKeys::keyPressed (const juce::KeyPress& key, juce::Component* originator)
{
    if (originator == nullptr || originator != editor.settings)
        return false;
    if (key != juce::KeyPress::spaceKey && key != juce::KeyPress::returnKey)
        return false;
    editor.showSettingsMenu();
    return true;
}

// The ids are indexes into lists that are read again here, so each one is checked against the
// current list before it is used.
void BasePluginEditor::handleSettingsMenuResult (int id)
{
    const auto current = getCurrentSkinId();
    // askToKeep is true only for a size change, because that is the case that asks the user to
    // confirm the new skin.
    const auto requestFromMenu = [this] (const SkinId& id, bool askToKeep) {
        // The list may have changed since the menu was built.
        if (skinTable.contains (id))
            requestSkin (id, false, askToKeep, false);
    };

    if (id >= themeBaseId && id < sizeBaseId)
    {
        const auto themes = skinTable.getThemes();
        if (juce::isPositiveAndBelow (id - themeBaseId, themes.size()))
            requestFromMenu ({ themes[id - themeBaseId], current.size }, false); // same size: nothing to confirm
    }
    else if (id >= sizeBaseId && id < scaleBaseId)
    {
        const auto sizes = skinTable.getSizes (current.theme);
        if (juce::isPositiveAndBelow (id - sizeBaseId, sizes.size()))
            requestFromMenu ({ current.theme, sizes[id - sizeBaseId] }, true);
    }
    else if (id >= scaleBaseId && id < 300)
    {
        // This uses the same formula as the menu: id 206 gives 1 + 6 × 0.25 = 2.5.
        setSystemScale (1.0f + (float) (id - scaleBaseId) * 0.25f, false, false);
    }
    else if (id >= realtimeBaseId && id < 1200)
    {
        auto* quality = id < offlineBaseId ? plugin.getRealtimeQuality() : plugin.getOfflineQuality();
        if (quality != nullptr)
            quality->setIntValue (id - (id < offlineBaseId ? realtimeBaseId : offlineBaseId), true);
    }
    else if (id == -10 || id == -11)
    {
        alerts->browseMidiMap (id == -10);
    }
    else if (id == -3)
    {
        // About is shown by setting the about parameter to true with notification.
        if (auto* about = manager.getParameter (ParameterManager::aboutIndex))
            about->setBoolValue (true, true);
    }
    else if (id == -2)
    {
        alerts->askSaveDefault();
    }
    else if (id == -1)
    {
        alerts->askRestoreFactory();
    }
    else
    {
        // Every installed handler, in the order top, GUI, MIDI, receives each id that no range
        // claims, so each handler has to skip ids it did not add.
        for (auto* handler : { &topMenuHandler, &guiMenuHandler, &midiMenuHandler })
            if (*handler)
                (*handler) (id);
    }
}
