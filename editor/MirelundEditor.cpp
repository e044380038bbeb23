#include "editor/MirelundEditor.h"

#include "dsp/MirelundCore.h"
#include "parameters/MirelundParameterManager.h"
#include "plugin/BasePlugin.h"
#include "editor/MirelundControlHelp.h"
#include "editor/MirelundLogo.h"
#include "skin/PackageSkin.h"
#include "skin/Panel.h"
#include "skin/controls/ImgKnob.h"
#include "skin/controls/ImgSwitch.h"
#include "skin/controls/TextDisplay.h"
#include "editor/SyncedRateText.h"
#include "skin/theme/GlobalGuiTheme.h"

MirelundEditor::MirelundEditor (BasePlugin& ownerPlugin) : LumenrailEffectEditor (ownerPlugin)
{
}

void MirelundEditor::skinLoaded (PackageSkin& newSkin)
{
    LumenrailEffectEditor::skinLoaded (newSkin);

    // Typed lookups: a component of another class counts as absent.
    delayOffset = { newSkin.getComponent<ImgKnob> ("DelayOffsetRSKnob"), newSkin.getComponent<ImgKnob> ("DelayOffsetRSKnobLinked") };
    lfoPanels = { newSkin.getComponent<Panel> ("LFOFreePanel"), newSkin.getComponent<Panel> ("LFOSyncPanel") };
    lfoRate = { newSkin.getComponent<ImgKnob> ("LFORateRSKnob"), newSkin.getComponent<ImgKnob> ("LFORateRSKnobLinked") };
    lfoNoteRate = { newSkin.getComponent<ImgSwitch> ("LFONoteRateRSSwitch"),
                    newSkin.getComponent<ImgSwitch> ("LFONoteRateRSSwitchLinked") };
    lfoDepth = { newSkin.getComponent<ImgKnob> ("LFODepthRSKnob"), newSkin.getComponent<ImgKnob> ("LFODepthRSKnobLinked") };
    feedback = { newSkin.getComponent<ImgKnob> ("FeedbackRSKnob"), newSkin.getComponent<ImgKnob> ("FeedbackRSKnobLinked") };

    // The new tree starts out matching the current values (nothing changed
    // for the host, so only the switching runs).
    autoMixControls.clear();
    for (const auto* name : { "GainLMKnob", "GainRSKnob", "FXAmountKnob" })
        if (auto* knob = newSkin.getComponent<ImgKnob> (name))
            autoMixControls.add (knob);

    // The note-rate readouts write the rate as a note value.
    for (const auto* name : { "LFONoteRateLMValue", "LFONoteRateRSValue" })
        if (auto* display = newSkin.getComponent<TextDisplay> (name))
        {
            display->textForParameter = [this] (Parameter& parameter) { return getParameterText (parameter); };
            display->updateFromParameter (display->getParameter());
        }

    for (const int index :
         { lfoSyncIndex, delayOffsetLinkIndex, lfoRateLinkIndex, lfoDepthLinkIndex, feedbackLinkIndex, autoMixIndex })
        if (auto* parameter = getParameterManager().getParameter (index))
            switchLinkedControls (*parameter);
}

void MirelundEditor::showTwin (const Twin& twin, bool showOwn)
{
    // Either half may be missing from a skin; the other is still switched.
    if (twin.own != nullptr)
        twin.own->setVisible (showOwn);
    if (twin.linked != nullptr)
        twin.linked->setVisible (! showOwn);
}

void MirelundEditor::handleParameterChange (Parameter& parameter)
{
    LumenrailEffectEditor::handleParameterChange (parameter);
    switchLinkedControls (parameter);
    refreshDependentTexts (parameter.getIndex());
}

void MirelundEditor::refreshDependentTexts (int index)
{
    // These texts read "Inactive" while the switch is on: they change with the
    // switch, not with a value of their own, so nothing else redraws them.
    using P = MirelundParameterManager;
    switch (index)
    {
        case P::delayOffsetLink: refreshControlsOf ({ P::delayOffsetRS }); break;
        case P::lfoRateLink: refreshControlsOf ({ P::lfoRateRS, P::lfoNoteRateRS }); break;
        case P::lfoDepthLink: refreshControlsOf ({ P::lfoDepthRS }); break;
        case P::feedbackLink: refreshControlsOf ({ P::feedbackRS }); break;
        case P::mistressAutoMixMode: refreshControlsOf ({ P::gainLM, P::gainRS, P::fxAmount }); break;
        // The note values carry the sync kind ("1/4T").
        case P::lfoSync: refreshControlsOf ({ P::lfoNoteRateLM, P::lfoNoteRateRS }); break;
        default: break;
    }
}

void MirelundEditor::switchLinkedControls (Parameter& parameter)
{
    // While linked, only the "Linked" variant (following the left/mid value) shows.
    const bool showOwn = ! parameter.getBoolValue();
    switch (parameter.getIndex())
    {
        case delayOffsetLinkIndex: showTwin (delayOffset, showOwn); break;
        case lfoRateLinkIndex:
            showTwin (lfoRate, showOwn);
            showTwin (lfoNoteRate, showOwn);
            break;
        case lfoDepthLinkIndex: showTwin (lfoDepth, showOwn); break;
        case feedbackLinkIndex: showTwin (feedback, showOwn); break;
        case lfoSyncIndex: showTwin (lfoPanels, parameter.getIntValue() == 0); break;
        case autoMixIndex:
            // Auto Mix sets the levels itself: the knobs it overrides stay
            // usable but read as subordinate, like a linked twin.
            for (auto* knob : autoMixControls)
                knob->setAlpha (parameter.getBoolValue() ? inactiveAlpha : 1.0f);
            break;
        default: break;
    }
}

void MirelundEditor::refreshDisplays (bool visible)
{
    LumenrailEffectEditor::refreshDisplays (visible);

    auto& plugin = getPlugin();
    float frequency = plugin.isPrepared() ? plugin.getLiveReadouts().getValue (MirelundCore::bbdFrequencyReadout) : 0.0f;
    // The core publishes 0 while nothing flows (no device, transport stopped,
    // silence, bypass); the clock still follows from the settings.
    if (frequency <= 0.0f)
        frequency = getSettingsBbdFrequency();
    // An output value: the core ignores it, so the change only marks it and
    // reaches the displays bound to it; no lock is taken on the way.
    if (auto* display = getParameterManager().getParameter (bbdFrequencyIndex))
        display->setValue (frequency, true);
}

float MirelundEditor::getSettingsBbdFrequency() const
{
    using P = MirelundParameterManager;
    auto& manager = getParameterManager();
    const auto value = [&] (int index)
    {
        auto* parameter = manager.getParameter (index);
        return parameter != nullptr ? parameter->getValue() : 0.0f;
    };
    auto* curve = manager.getParameter (P::lfoVoltageCurve);
    auto* length = manager.getParameter (P::bbdLength);
    if (curve == nullptr || length == nullptr)
        return 0.0f;
    return (float) MirelundCore::settingsBbdFrequency (curve->getIntValue(), length->getIntValue(), value (P::bbdFrequencyRange),
                                                       value (P::delayOffsetLM), value (P::lfoDepthLM));
}

juce::String MirelundEditor::getParameterText (Parameter& parameter)
{
    using P = MirelundParameterManager;
    const auto index = parameter.getIndex();
    if (index != P::lfoNoteRateLM && index != P::lfoNoteRateRS)
        return LumenrailEffectEditor::getParameterText (parameter);
    auto* sync = getParameterManager().getParameter (P::lfoSync);
    return SyncedRateText::format (parameter.getText(), sync != nullptr ? sync->getIntValue() : SyncedRateText::full);
}

juce::String MirelundEditor::getControlHelp (const Parameter& parameter) const
{
    const auto help = mirelundControlHelp (parameter.getIndex());
    return help.isNotEmpty() ? help : LumenrailEffectEditor::getControlHelp (parameter);
}

std::unique_ptr<juce::Drawable> MirelundEditor::createLogo()
{
    auto logo = juce::Drawable::createFromImageData (MirelundLogo::data, MirelundLogo::size);
    if (logo == nullptr)
        return nullptr;
    // The artwork's wordmark is light grey for dark grounds; it takes the
    // theme's text colours so it reads on the Light About window as well.
    const auto& theme = getTheme();
    logo->replaceColour (juce::Colour (wordmarkColour), theme.getColour (GlobalGuiTheme::textColour));
    logo->replaceColour (juce::Colour (subtitleColour), theme.getColour (GlobalGuiTheme::secondaryTextColour));
    return logo;
}
