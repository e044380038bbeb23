#pragma once

#include "skin/theme/DefaultLookAndFeel.h"

#include <juce_audio_utils/juce_audio_utils.h>

/** The standalone program's audio and MIDI settings: JUCE's device selector
    and the switch that mutes the input (a microphone feeding the speakers),
    as wide as the selector's longest label needs (the selector keeps 35 % of
    its width for the labels, which JUCE's fixed 500 pixels cut off in the
    product's font) and as high as its rows. */
class AudioSettingsPanel : public juce::Component
{
public:
    /** muteInput: the holder's input-mute value, offered when offerMute. */
    AudioSettingsPanel(juce::AudioDeviceManager& deviceManager, int maxInputs, int maxOutputs, bool showMidiOutput,
                       juce::Value muteInput, bool offerMute);
    ~AudioSettingsPanel() override;

    /** The least width at which every label the selector can show reads in
        full with the given look and feel, at least JUCE's 500 pixels. */
    static int widthForLabels(juce::LookAndFeel& lookAndFeel, int itemHeight);

    juce::AudioDeviceSelectorComponent& getSelector() noexcept { return selector; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void childBoundsChanged(juce::Component* child) override;
    void lookAndFeelChanged() override;

private:
    /** The look and feel around it, with label text one row high: a label
        beside a list (the MIDI inputs) would otherwise grow with the list. */
    class LabelsLookAndFeel : public DefaultLookAndFeel
    {
    public:
        juce::Font getLabelFont(juce::Label& label) override;
        int rowHeight = 24;
    };

    void fitToContent();

    LabelsLookAndFeel labelsLookAndFeel;

    juce::AudioDeviceSelectorComponent selector;
    juce::Label muteLabel{{}, "Feedback Loop:"};
    juce::ToggleButton muteButton{"Mute audio input"};
    bool offersMute = false;
    bool laying = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AudioSettingsPanel)
};
