#pragma once

#include "editor/ParameterInfo.h"
#include "editor/SkinId.h"
#include "editor/SkinTable.h"
#include "windows/FrontWindow.h"
#include "windows/ModalComponent.h"
#include "parameters/Parameter.h"
#include "parameters/ParameterManager.h"
#include "skin/binding/GUIController.h"
#include "skin/binding/ParameterController.h"
#include "skin/controls/PresetNameDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class BasePlugin;
class ContentBrowser;
class DefaultLookAndFeel;
class GlobalGuiTheme;
class ImgAnim;
class ImgButton;
class FocusRing;
class MidiLearnOverlay;
class PackageSkin;
class Panel;
class Preset;
class ProcessLookAndFeel;
class ParameterManager;
class ParameterTooltip;
class SkinLoader;

/** The framework's editor component. The plug-in creates one, keeps it for
    its whole life and lends it to the host's editor wrapper whenever the host
    opens the editor window, so skin, listeners and browser state survive the
    window being closed and reopened.

    Nothing costly happens before the host first shows it: the skins folder is
    listed at start-up, but the skin package is opened and its component tree
    built only on the first prepareForDisplay (synchronously); later skin
    changes are built on the "SkinLoader" thread under an overlay. The tree's
    standard named components ("Settings", "PresetName", "PresetPrevious",
    "PresetNext", "PresetSave", "MidiLearnButton") are wired here, mouse
    gestures on controls open value tooltips and the parameter panel or reset
    values, and the framework's command parameters are performed.

    Products derive from it and customise it through the virtual hooks.
    Message thread only, except createState, which hosts may call from their
    own threads. */
class BasePluginEditor : public juce::Component,
                         public FrontWindow,
                         public FrontWindow::Callback,
                         public juce::AsyncUpdater,
                         public Parameter::Listener,
                         public GUIController::Listener,
                         public ParameterController::Listener,
                         public ModalComponent::Desktop,
                         public juce::Timer,
                         public ParameterInfo::Listener,
                         public PresetNameDisplay::Listener
{
public:
    /** The period of the live-display refresh, started by the plug-in. */
    static constexpr int refreshIntervalMs = 25;
    /** Size of the editor while no skin is installed. */
    static constexpr int emptyWidth = 800, emptyHeight = 600;

    /** Action codes of the preset commands (name display, command parameters). */
    enum PresetAction
    {
        presetPrevious = 1,
        presetNext = 2,
        presetBrowse = 4,
        presetSave = 8,
        presetInit = 16,
        presetReload = 32,
        /** The browser as a window over the editor, wherever it was shown before. */
        presetBrowseWindow = 64
    };

    explicit BasePluginEditor (BasePlugin& plugin);
    ~BasePluginEditor() override;

    //==============================================================================
    // Life cycle, driven by the plug-in and its host wrapper.

    /** Finds the installed skins and requests the default one; the plug-in calls
        it once right after construction. */
    void initialiseEditor();
    /** The host wrapper is about to show the editor: the first call builds the
        requested skin synchronously; later calls do nothing. */
    void prepareForDisplay();
    /** True once the host has shown the editor. */
    bool hasBeenShown() const noexcept { return shownOnce; }

    /** Called when something the host should re-read changed (never in Ableton Live). */
    std::function<void()> onStateChanged;

    /** Menu extension points of the settings menu: builders add items, handlers
        receive ids the menu itself does not handle. */
    std::function<void (juce::PopupMenu&)> topMenuBuilder, guiMenuBuilder, midiMenuBuilder;
    std::function<void (int)> topMenuHandler, guiMenuHandler, midiMenuHandler;

    //==============================================================================
    // Skins.

    /** Asks for a skin. Unless forced, asking for the current one does nothing.
        The load happens when the editor is (or first becomes) shown;
        confirmSizeChange opens the keep-or-revert countdown once it is in,
        restoringSkin marks the revert of an unconfirmed change. */
    void requestSkin (const SkinId& id, bool force, bool confirmSizeChange, bool restoringSkin);
    /** Starts an asynchronous reload of the requested skin. */
    virtual void reloadSkin();
    /** The skin whose component tree is shown (thread-safe copy). */
    SkinId getCurrentSkinId() const;
    SkinId getRequestedSkinId() const;
    SkinId getDefaultSkinId() const { return defaultSkinId; }
    SkinId getPreviousSkinId() const { return previousSkinId; }
    const SkinTable& getSkinTable() const noexcept { return skinTable; }
    /** The machine-wide "Skins" folder of the plug-in. */
    juce::File getSkinsFolder() const;
    /** The installed skin and its root, or null. */
    PackageSkin* getSkin() const noexcept { return skin.get(); }
    Panel* getRootPanel() const noexcept { return root.get(); }
    /** The overlay that reports a load in progress. */
    SkinLoader& getSkinLoader() const noexcept { return *loader; }
    /** True while a skin is being built or handed over on the loading thread. */
    bool isLoadingSkin() const noexcept;

    /** Puts a built tree in place of the current one (the loader calls it).
        A null skin or root reports the failure and keeps the old tree. */
    void installSkin (const SkinId& id, const juce::String& packagePath, std::unique_ptr<PackageSkin> newSkin,
                      std::unique_ptr<juce::Component> newRoot);

    //==============================================================================
    // The editor's part of the plug-in state.

    virtual juce::String getStateTagName() const { return "Editor"; }
    virtual bool isStateTag (const juce::XmlElement& element) const { return element.hasTagName (getStateTagName()); }
    /** The "Editor" element: system scale, skin, editor parameters, browsers. */
    virtual std::unique_ptr<juce::XmlElement> createState (bool forDefaultState);
    /** Applies an "Editor" element; others are ignored. */
    virtual void restoreState (const juce::XmlElement& element);
    virtual void stateRestored() {}

    //==============================================================================
    // Settings menu and scale.

    /** Opens the settings menu next to the "Settings" component. */
    void showSettingsMenu();
    /** Builds the settings menu as it would be shown now. */
    juce::PopupMenu createSettingsMenu();
    /** Performs the menu item with this id (0: the menu was dismissed). */
    void handleSettingsMenuResult (int id);

    /** The compensating shrink of the whole editor inside the host window: the
        value is clamped to [1, 4] and the editor drawn at 1 / scale. Unless
        restoring or told otherwise, a countdown asks whether to keep it. */
    void setSystemScale (float scale, bool restoring, bool withoutConfirmation);
    float getSystemScale() const noexcept { return systemScale; }
    float getPreviousSystemScale() const noexcept { return previousSystemScale; }
    /** The GUI scale of the installed skin (its width over the base width). */
    float getGuiScale() const noexcept { return guiScale; }

    //==============================================================================
    // Product hooks.

    /** The width of the skin at GUI scale 1. */
    virtual int getBaseWidth() const { return 1200; }
    /** The theme folder of the default skin; "" is the skins folder itself. */
    virtual juce::String getDefaultTheme() const { return {}; }
    /** The one-line hover help of a control bound to this parameter: what it does. */
    virtual juce::String getControlHelp (const Parameter& parameter) const;
    /** What the settings menu calls the theme installed directly in the skins folder. */
    virtual juce::String getRootThemeName() const { return "Default"; }
    /** Called once at the end of initialiseEditor. */
    virtual void editorInitialized() {}
    /** The periodic refresh of live displays (every tick and on visibility changes). */
    virtual void refreshDisplays (bool visible) { juce::ignoreUnused (visible); }
    /** A parameter changed (message thread, not during a skin load). Call the base. */
    virtual void handleParameterChange (Parameter& parameter);
    /** The text a tooltip or panel shows for a parameter. */
    virtual juce::String getParameterText (Parameter& parameter) { return parameter.getText(); }
    /** Whether a press on a control bound to a non-float parameter still shows a value tooltip. */
    virtual bool showsValueTooltip (int parameterIndex) const { juce::ignoreUnused (parameterIndex); return false; }
    /** Colours of the floating windows: background, text, outline. */
    virtual juce::Colour getTooltipBackgroundColour() const { return juce::Colour (0xff000000); }
    virtual juce::Colour getTooltipTextColour() const { return juce::Colour (0xffffffff); }
    virtual juce::Colour getTooltipOutlineColour() const { return juce::Colour (0xff808080); }
    /** Where a value tooltip sits on its control (juce::Justification flags) and its offset. */
    virtual int getTooltipAnchor (int parameterIndex) const { juce::ignoreUnused (parameterIndex); return 12; }
    virtual juce::Point<int> getTooltipOffset (int parameterIndex) const { juce::ignoreUnused (parameterIndex); return {}; }
    /** A preset command from the name display or a command parameter. */
    void presetNameDisplayAction (PresetNameDisplay& display, int action) override;
    /** Previous, next, browse and save: performed by the preset browser. */
    virtual void performBrowserAction (int action);
    /** The init preset was loaded: the browser clears its selection here. */
    virtual void presetInitialised();
    /** The tree was replaced; called after skinLoaded. */
    virtual void skinChanged() {}
    /** A skin load is about to start. */
    virtual void skinAboutToChange() {}
    /** Lets the product look up its own components in a new skin. */
    virtual void skinLoaded (PackageSkin& newSkin) { juce::ignoreUnused (newSkin); }
    /** Called after a control's parameter was reset to its default. */
    virtual void parameterResetToDefault (Parameter& parameter) { juce::ignoreUnused (parameter); }
    /** Places a newly opened or resized parameter panel beside its control. */
    virtual void positionParameterInfo (ParameterInfo& panel);
    /** The About window, or null when the product has none. */
    virtual std::unique_ptr<juce::Component> createAboutWindow() { return nullptr; }
    /** The About window's bounds: 950 x 320 at the GUI scale. */
    virtual juce::Rectangle<int> getAboutBounds() const { return aboutBounds; }
    /** The product logo for the About window, or null. */
    virtual std::unique_ptr<juce::Drawable> createLogo() { return nullptr; }
    /** Whether the product has a preset browser: products with presets do. */
    virtual bool hasPresetBrowser() const;

    //==============================================================================
    // The preset browser. It is built the first time it is needed (opened,
    // stepped through, asked to save), so creating a plug-in instance scans
    // no preset folder; a state restored before then waits for it.

    /** The browser of that index (0 is the preset browser), created on first
        use; null when the product has none. Message thread only. */
    ContentBrowser* getBrowser (int index);
    /** The browser if it was already created, else null. */
    ContentBrowser* getExistingBrowser (int index) const noexcept;
    /** Creates the preset browser as a hidden child with its callbacks. */
    void createGenericPresetBrowser();
    /** The browser was just created: products place it and replace callbacks here. */
    virtual void browserCreated (ContentBrowser& newBrowser) { juce::ignoreUnused (newBrowser); }
    /** Keeps the plug-in's preset values of the moment the browser opens. */
    void captureBrowserSnapshot();
    /** Brings back the values kept by captureBrowserSnapshot (once). */
    void restoreBrowserSnapshot();

    BasePlugin& getPlugin() const noexcept { return plugin; }
    ParameterManager& getParameterManager() const noexcept { return manager; }

    /** The looked-up standard components of the current tree, or null. */
    juce::Component* getSettingsComponent() const noexcept;
    PresetNameDisplay* getPresetNameDisplay() const noexcept { return presetName; }
    /** The open floating windows, or null. */
    ParameterTooltip* getParameterTooltip() const noexcept { return tooltip.get(); }
    ParameterInfo* getParameterInfo() const noexcept { return parameterInfo.get(); }
    juce::Component* getAboutWindow() const noexcept { return aboutWindow.get(); }
    /** The open keep-or-revert countdown of a size or scale change, or null. */
    juce::Component* getSizeChangeAlert() const noexcept;
    juce::Component* getScaleChangeAlert() const noexcept;
    /** The last error box (missing skins, a skin that failed to load), or null. */
    juce::Component* getErrorBox() const noexcept;
    /** The editor's message boxes and questions. */
    class Alerts;
    Alerts& getAlerts() const noexcept { return *alerts; }

    /** MIDI learn mode, switched by the "MidiLearnButton": while on, the
        button is lit and the next click on a control opens its parameter
        panel already learning (the next controller moved takes it); a click
        beside the controls, the button again or Escape ends the mode. */
    void setMidiLearnMode (bool on);
    bool isMidiLearnMode() const noexcept { return learnOverlay != nullptr; }
    MidiLearnOverlay* getMidiLearnOverlay() const noexcept { return learnOverlay.get(); }
    /** Opens the parameter panel for a control's parameter. */
    void openParameterInfo (Parameter& parameter, juce::Component& control);
    /** Opens the About window (replacing an open one). */
    void openAboutWindow();
    /** Resets a control's parameter; forced ignores the control's reset flag. */
    void resetControlToDefault (juce::Component& control, bool forced);
    /** Redraws every control of the tree bound to one of these parameters from
        its current value: for texts that depend on another parameter (a link,
        an automatic mode) and so change without a change of their own. */
    void refreshControlsOf (std::initializer_list<int> parameterIndexes);
    /** The parameter a component of the tree controls, or null. */
    static Parameter* findControlParameter (juce::Component* component, juce::Component** control = nullptr);

    //==============================================================================
    void parameterChanged (Parameter& parameter) override;
    void parameterControllerValueChanged (ParameterController&) override {}
    void guiControllerValueChanged (GUIController&) override {}
    void timerCallback() override;
    void handleAsyncUpdate() override;
    void visibilityChanged() override;
    void lookAndFeelChanged() override { repaint(); }
    /** Escape closes the topmost thing the user opened: learn mode, the
        parameter panel, the browser (as Cancel does). */
    bool keyPressed (const juce::KeyPress& key) override;
    /** The ring that shows where the keyboard focus is (hidden without one); null before the first skin. */
    FocusRing* getFocusRing() const noexcept { return focusRing.get(); }
    void resized() override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    /** A wheel step on a control shows its value as a drag does, for a moment. */
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    juce::Rectangle<int> getModalArea() override { return getLocalBounds(); }
    void positionRequested (ParameterInfo& panel) override;
    void closeRequested (juce::Component* panel) override;
    void frontWindowClosed (juce::Component* window, juce::Component* clickedComponent) override;

    /** Number of 25 ms ticks that refreshed the displays. */
    int getFrameCounter() const noexcept { return frameCounter; }

    /** This editor's Light/Dark theme (the one its installed skin asked for). */
    GlobalGuiTheme& getTheme() const noexcept { return *theme; }

protected:
    /** Calls onStateChanged unless the host is Ableton Live. */
    void notifyStateChanged();

private:
    friend class SkinLoader;
    class SizeChangedAlertAsync;

    void scanSkins();
    void loadRequestedSkin (bool async);
    void lookUpStandardComponents();
    /** fromEditorButton: a press of the skin's own button, not a host's or a controller's command. */
    void performCommandParameter (int index, bool fromEditorButton = false);
    /** Performs the command presses counted since the last call. */
    void performPendingCommands();
    /** Makes the tooltip window while the editor is shown and drops it otherwise. */
    void updateTooltipWindow();
    void closeParameterInfo (bool deleteIt);
    void showValueTooltip (Parameter& parameter, juce::Component& control);
    void setLoadedSkinScale (float newGuiScale);
    void setSettingsHover (bool hover);
    void storeBrowserState();
    void applyStoredBrowserState();
    void selectLoadedPresetInBrowser();

    BasePlugin& plugin;
    ParameterManager& manager;
    bool isAbletonLive = false;
    // JUCE's default look and feel while this editor lives; released last,
    // after every component that might fall back on it.
    std::unique_ptr<juce::SharedResourcePointer<ProcessLookAndFeel>> processLookAndFeel;

    SkinTable skinTable;
    SkinId defaultSkinId, currentSkinId, requestedSkinId, previousSkinId;
    mutable std::mutex skinLock;
    bool confirmSizeChange = false;
    bool restoringSkin = false;
    /** Set while a command parameter (host automation, a learned controller) is performed. */
    bool performingCommand = false;
    bool shownOnce = false;
    bool skinErrorPending = false;

    float systemScale = 1.0f;
    float previousSystemScale = 1.0f;
    float guiScale = 1.0f;
    juce::Rectangle<int> aboutBounds { 0, 0, 950, 320 };

    // This editor's own Light/Dark theme: another instance in the same
    // process may show the other one. Its look and feel, menus, dialogs and
    // tooltips follow it; it outlives them all.
    std::unique_ptr<GlobalGuiTheme> theme;
    std::unique_ptr<DefaultLookAndFeel> lookAndFeel;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    std::unique_ptr<SkinLoader> loader;
    std::unique_ptr<SizeChangedAlertAsync> sizeChangedAlertAsync;
    std::unique_ptr<Alerts> alerts;
    // The tree goes before the skin whose resources it uses.
    std::unique_ptr<PackageSkin> skin;
    std::unique_ptr<Panel> root;

    juce::Component* settings = nullptr;
    PresetNameDisplay* presetName = nullptr;
    juce::Component* presetPreviousButton = nullptr;
    juce::Component* presetNextButton = nullptr;
    juce::Component* presetSaveButton = nullptr;
    juce::Component* midiLearnButton = nullptr;

    /** Counts every switch-on of a command parameter on the thread that made
        it (message, audio or host thread). A tap of a few milliseconds is
        over before the asynchronous notification arrives, which then reads
        "off": the count, not the value, says that a command was given. */
    struct CommandPresses : Parameter::Listener
    {
        static constexpr int first = ParameterManager::aboutIndex, count = ParameterManager::presetSaveIndex - first + 1;
        void parameterChanged (Parameter& parameter) override;
        std::array<std::atomic<int>, (size_t) count> pending {};
    };
    CommandPresses commandPresses;

    /** Counts presses of the skin's preset arrows: they set the same command
        parameters a host or a controller does, and only the user's own clicks
        may stop for a question. Message thread only. */
    struct ArrowPresses : juce::MouseListener
    {
        juce::Component* previous = nullptr;
        juce::Component* next = nullptr;
        int presses[2] {};
        void watch (juce::Component* newPrevious, juce::Component* newNext);
        /** Takes one counted press of the arrow for this command index; false when none. */
        bool take (int commandIndex);
        void mouseDown (const juce::MouseEvent& event) override;
        void mouseUp (const juce::MouseEvent& event) override;
    };
    ArrowPresses arrowPresses;

    /** Space or Return on the focused gear opens the settings menu, as a click does. */
    struct GearKeys : juce::KeyListener
    {
        explicit GearKeys (BasePluginEditor& e) : editor (e) {}
        bool keyPressed (const juce::KeyPress& key, juce::Component* originator) override;
        BasePluginEditor& editor;
    };
    GearKeys gearKeys { *this };

    std::unique_ptr<MidiLearnOverlay> learnOverlay;
    std::unique_ptr<FocusRing> focusRing;
    void learnControl (juce::Component& control);
    void showMidiLearnState();
    /** Gives every control of the new tree its hover help (a skin's own tooltips stay). */
    void applyControlHelp();

    std::unique_ptr<ParameterTooltip> tooltip;
    std::unique_ptr<ParameterInfo> parameterInfo;
    bool parameterInfoExpanded = false;
    juce::Component::SafePointer<juce::Component> parameterInfoControl;
    std::unique_ptr<juce::Component> aboutWindow;
    std::unique_ptr<ContentBrowser> browser;
    std::unique_ptr<Preset> browserSnapshot;

    // What a restored state said, kept until the editor is shown (so a save
    // made before then writes it back unchanged), and the browsers' part for
    // as long as there is no browser to hand it to. Guarded by stateLock with
    // requestedSkinId and systemScale, which createState reads.
    mutable std::mutex stateLock;
    std::unique_ptr<juce::XmlElement> unshownState;
    std::unique_ptr<juce::XmlElement> browsersState;

    int frameCounter = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BasePluginEditor)
};
