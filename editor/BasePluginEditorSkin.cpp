// Loading and installing skins: the overlay-driven load, the hand-over of a
// built tree and the lookup of the standard named components.
#include "editor/BasePluginEditor.h"

#include "editor/FocusRing.h"

#include "browser/ContentBrowser.h"

#include "editor/BasePluginEditorAlerts.h"
#include "editor/SkinLoader.h"
#include "windows/ScaledGUI.h"
#include "plugin/BasePlugin.h"
#include "skin/PackageSkin.h"
#include "skin/Panel.h"
#include "skin/controls/PresetNameDisplay.h"
#include "skin/theme/GlobalGuiTheme.h"

void BasePluginEditor::loadRequestedSkin (bool async)
{
    // A load already on its way finishes first; it asks again afterwards.
    if (isLoadingSkin())
    {
        triggerAsyncUpdate();
        return;
    }

    const auto id = getRequestedSkinId();
    // Requests come from the table or were checked against it, but the
    // package may have gone since the folder was listed.
    if (! skinTable.contains (id))
        return;

    // The browser closes keeping what it loaded: its strip or window is
    // placed for the old skin.
    if (auto* openBrowser = getExistingBrowser (0); openBrowser != nullptr && openBrowser->isVisible())
        openBrowser->close (true);
    closeAll();
    skinAboutToChange();
    loader->start (id, skinTable.getPackageFile (id), async, restoringSkin);
}

void BasePluginEditor::installSkin (const SkinId& id, const juce::String& packagePath,
                                    std::unique_ptr<PackageSkin> newSkin, std::unique_ptr<juce::Component> newRoot)
{
    juce::String error;
    if (newSkin == nullptr)
        error = "Internal error.";
    else if (dynamic_cast<Panel*> (newRoot.get()) == nullptr)
        error = newSkin->getLastError();
    if (newSkin == nullptr || dynamic_cast<Panel*> (newRoot.get()) == nullptr)
    {
        alerts->showError ("Skin loading error", error + "\n" + packagePath);
        return;
    }

    previousSkinId = getCurrentSkinId();
    {
        const std::lock_guard<std::mutex> lock (skinLock);
        currentSkinId = id;
    }

    // The old tree's components point into the old skin: tree first.
    setMidiLearnMode (false);
    if (root != nullptr)
        removeChildComponent (root.get());
    settings = nullptr;
    presetName = nullptr;
    presetPreviousButton = presetNextButton = presetSaveButton = midiLearnButton = nullptr;
    arrowPresses.watch (nullptr, nullptr);
    theme->setTheme (id.theme);
    // Windows no editor owns (the standalone's window, the toolkit's own
    // dialogs) take the theme last chosen in any editor.
    juce::SharedResourcePointer<GlobalGuiTheme>()->setTheme (id.theme);
    root.reset (static_cast<Panel*> (newRoot.release()));
    skin = std::move (newSkin);
    addAndMakeVisible (*root, 0);

    setLoadedSkinScale ((float) root->getWidth() / (float) getBaseWidth());

    root->addMouseListener (this, true);
    root->addControllerListener (this);

    if (root->getWidth() > 0 && root->getHeight() > 0)
    {
        if (getWidth() != root->getWidth() || getHeight() != root->getHeight())
            setSize (root->getWidth(), root->getHeight());
    }
    else
    {
        setSize (emptyWidth, emptyHeight);
    }

    lookUpStandardComponents();
    skinLoaded (*skin);
    applyControlHelp();
    if (focusRing == nullptr)
    {
        // Made with the first skin: an editor never shown has no children at all.
        focusRing = std::make_unique<FocusRing> ([this] (juce::Component& focused) { return root != nullptr && root->isParentOf (&focused); });
        addChildComponent (*focusRing);
    }
    focusRing->setRingColour (theme->getColour (GlobalGuiTheme::highlightColour));
    focusRing->update();
    root->setVisible (true);
    skinChanged();

    if (confirmSizeChange)
    {
        confirmSizeChange = false;
        sizeChangedAlertAsync->triggerAsyncUpdate();
    }
}

void BasePluginEditor::setLoadedSkinScale (float newGuiScale)
{
    guiScale = newGuiScale;
    ScaledGUI::getInstance()->setScale (guiScale);
    aboutBounds = { 0, 0, juce::roundToInt (950.0f * guiScale), juce::roundToInt (320.0f * guiScale) };
}

void BasePluginEditor::lookUpStandardComponents()
{
    settings = skin->findComponent ("Settings");
    presetName = skin->getComponent<PresetNameDisplay> ("PresetName");
    presetPreviousButton = skin->findComponent ("PresetPrevious");
    presetNextButton = skin->findComponent ("PresetNext");
    arrowPresses.watch (presetPreviousButton, presetNextButton);
    presetSaveButton = skin->findComponent ("PresetSave");
    midiLearnButton = skin->findComponent ("MidiLearnButton");
    if (auto* button = dynamic_cast<juce::Button*> (midiLearnButton))
    {
        button->onClick = [this] { setMidiLearnMode (! isMidiLearnMode()); };
        // Tab reaches it like every other button; a click leaves the focus where it was.
        button->setWantsKeyboardFocus (true);
        button->setMouseClickGrabsKeyboardFocus (false);
        button->setTooltip ("MIDI learn: click, then click a control and move a controller");
    }

    // The gear is usually a picture, and pictures let clicks through to the
    // panel; it must take them itself to open the menu and show its hover frame.
    if (settings != nullptr)
    {
        settings->setInterceptsMouseClicks (true, true);
        // Tab reaches it in the layout's order; a click leaves the focus where it was.
        settings->setWantsKeyboardFocus (true);
        settings->setMouseClickGrabsKeyboardFocus (false);
        if (settings->getTitle().isEmpty())
            settings->setTitle ("Settings");
        settings->addKeyListener (&gearKeys);
    }

    if (presetName != nullptr)
    {
        presetName->addListener (this);
        // Settings whose preset was deleted carry no name: say what they are.
        if (presetName->getPlaceholder().isEmpty())
            presetName->setPlaceholder ("Unsaved preset");
        presetName->addOptions (PresetNameDisplay::optionInit | PresetNameDisplay::optionReload);
        if (hasPresetBrowser())
            presetName->addOptions (PresetNameDisplay::optionBrowseWindow);
        presetName->setInterceptsMouseClicks (true, true);
    }
}
