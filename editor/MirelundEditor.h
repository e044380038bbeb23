#pragma once

#include "editor/LumenrailEffectEditor.h"

class ImgKnob;
class ImgSwitch;
class Panel;

/** The flanger's editor: switches between the two skin variants of each
    right/side control that can be linked to the left/mid one, between the
    free-running and the tempo-synchronised LFO panels, and feeds the live
    BBD clock frequency to its display parameter. */
class MirelundEditor : public LumenrailEffectEditor
{
public:
    /** Parameter indexes the editor reacts to. */
    enum Index
    {
        delayOffsetLinkIndex = 5,
        lfoRateLinkIndex = 10,
        lfoDepthLinkIndex = 13,
        feedbackLinkIndex = 16,
        lfoSyncIndex = 17,
        autoMixIndex = 25,
        bbdFrequencyIndex = 28
    };

    explicit MirelundEditor (BasePlugin& plugin);

    void skinLoaded (PackageSkin& newSkin) override;
    void handleParameterChange (Parameter& parameter) override;
    void refreshDisplays (bool visible) override;
    juce::String getControlHelp (const Parameter& parameter) const override;
    /** Synced LFO rates as note values ("32/1", "1/4T"); every other text as the host sees it. */
    juce::String getParameterText (Parameter& parameter) override;
    /** The BBD clock in Hz that the current settings give (the LFO at the centre
        of its sweep): what the clock display shows while no audio flows. */
    float getSettingsBbdFrequency() const;
    /** The product logo, its lettering in the current theme's text colours. */
    std::unique_ptr<juce::Drawable> createLogo() override;

    /** How visible the knobs that Auto Mix overrides are while it is on. */
    static constexpr float inactiveAlpha = 0.45f;

    /** The lettering colours of the logo artwork (resources/MirelundLogo.svg). */
    static constexpr juce::uint32 wordmarkColour = 0xffe8e8e8, subtitleColour = 0xffa0a0a0;

private:
    /** The own-value and the linked variant of one right/side control. */
    struct Twin
    {
        juce::Component* own = nullptr;
        juce::Component* linked = nullptr;
    };
    static void showTwin (const Twin& twin, bool showOwn);
    void switchLinkedControls (Parameter& parameter);
    void refreshDependentTexts (int index);

    Twin delayOffset, lfoRate, lfoNoteRate, lfoDepth, feedback;
    Twin lfoPanels; // own = free running, linked = tempo sync
    juce::Array<juce::Component*> autoMixControls; // overridden while Auto Mix is on

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MirelundEditor)
};
