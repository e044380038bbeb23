#include "editor/MirelundEditor.h"

#include "dsp/MirelundCore.h"
#include "parameters/ParameterManager.h"
#include "plugin/BasePlugin.h"
#include "editor/MirelundLogo.h"
#include "skin/PackageSkin.h"
#include "skin/Panel.h"
#include "skin/controls/ImgKnob.h"
#include "skin/controls/ImgSwitch.h"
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
    for (const int index : { lfoSyncIndex, delayOffsetLinkIndex, lfoRateLinkIndex, lfoDepthLinkIndex, feedbackLinkIndex })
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
        default: break;
    }
}

void MirelundEditor::refreshDisplays (bool visible)
{
    LumenrailEffectEditor::refreshDisplays (visible);

    auto& plugin = getPlugin();
    auto* core = dynamic_cast<MirelundCore*> (plugin.getCore());
    const float frequency = plugin.isPrepared() && core != nullptr ? core->getCurrentBbdFrequency() : 0.0f;
    if (auto* display = getParameterManager().getParameter (bbdFrequencyIndex))
        display->setValue (frequency, true);
}

std::unique_ptr<juce::Drawable> MirelundEditor::createLogo()
{
    auto logo = juce::Drawable::createFromImageData (MirelundLogo::data, MirelundLogo::size);
    if (logo == nullptr)
        return nullptr;
    // The artwork's wordmark is light grey for dark grounds; it takes the
    // theme's text colours so it reads on the Light About window as well.
    const juce::SharedResourcePointer<GlobalGuiTheme> theme;
    logo->replaceColour (juce::Colour (wordmarkColour), theme->getColour (GlobalGuiTheme::textColour));
    logo->replaceColour (juce::Colour (subtitleColour), theme->getColour (GlobalGuiTheme::secondaryTextColour));
    return logo;
}
