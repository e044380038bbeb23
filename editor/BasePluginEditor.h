#pragma once

#include "editor/SkinId.h"
#include "editor/SkinTable.h"
#include "parameters/Parameter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <mutex>

class BasePlugin;
class ParameterManager;

/** The framework's editor component. The plug-in creates one, keeps it for
    its whole life and lends it to the host's editor wrapper whenever the host
    opens the editor window, so skin, listeners and browser state survive the
    window being closed and reopened.

    Nothing costly happens before the host first shows it: the skins folder is
    listed at start-up, but the skin package is opened and its component tree
    built only on the first prepareForDisplay. Products derive from it and
    customise it through the virtual hooks. Message thread only. */
class BasePluginEditor : public juce::Component,
                         public juce::AsyncUpdater,
                         public Parameter::Listener,
                         public juce::Timer
{
public:
    /** The period of the live-display refresh, started by the plug-in. */
    static constexpr int refreshIntervalMs = 25;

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

    //==============================================================================
    // Skins.

    /** Asks for a skin. Unless forced, asking for the current one does nothing.
        The load happens when the editor is (or first becomes) shown. */
    void requestSkin (const SkinId& id, bool force, bool confirmSizeChange, bool restoringSkin);
    /** The skin whose component tree is shown (thread-safe copy). */
    SkinId getCurrentSkinId() const;
    SkinId getRequestedSkinId() const { return requestedSkinId; }
    SkinId getDefaultSkinId() const { return defaultSkinId; }
    SkinId getPreviousSkinId() const { return previousSkinId; }
    const SkinTable& getSkinTable() const noexcept { return skinTable; }
    /** The machine-wide "Skins" folder of the plug-in. */
    juce::File getSkinsFolder() const;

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
    // Scale.

    /** The compensating shrink of the whole editor inside the host window: the
        value is clamped to [1, 4] and the editor drawn at 1 / scale. */
    void setSystemScale (float scale, bool restoring, bool withoutConfirmation);
    float getSystemScale() const noexcept { return systemScale; }
    float getPreviousSystemScale() const noexcept { return previousSystemScale; }

    //==============================================================================
    // Product hooks.

    /** The width of the skin at GUI scale 1. */
    virtual int getBaseWidth() const { return 1200; }
    /** The theme folder of the default skin; "" is the skins folder itself. */
    virtual juce::String getDefaultTheme() const { return {}; }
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

    BasePlugin& getPlugin() const noexcept { return plugin; }
    ParameterManager& getParameterManager() const noexcept { return manager; }

    //==============================================================================
    void parameterChanged (Parameter& parameter) override;
    void timerCallback() override;
    void handleAsyncUpdate() override;
    void visibilityChanged() override;

    /** Number of 25 ms ticks that refreshed the displays. */
    int getFrameCounter() const noexcept { return frameCounter; }
    /** True while a skin is being built or handed over. */
    bool isLoadingSkin() const noexcept;

protected:
    /** Calls onStateChanged unless the host is Ableton Live. */
    void notifyStateChanged();

private:
    void scanSkins();
    void loadRequestedSkin (bool async);

    BasePlugin& plugin;
    ParameterManager& manager;
    bool isAbletonLive = false;

    SkinTable skinTable;
    SkinId defaultSkinId, currentSkinId, requestedSkinId, previousSkinId;
    mutable std::mutex skinLock;
    bool confirmSizeChange = false;
    bool restoringSkin = false;
    bool shownOnce = false;
    bool skinErrorPending = false;

    float systemScale = 1.0f;
    float previousSystemScale = 1.0f;

    // What a restored state said, kept until the editor is shown (so a save
    // made before then writes it back unchanged), and the browsers' part for
    // as long as there is no browser to hand it to.
    std::unique_ptr<juce::XmlElement> unshownState;
    std::unique_ptr<juce::XmlElement> browsersState;

    int frameCounter = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BasePluginEditor)
};
