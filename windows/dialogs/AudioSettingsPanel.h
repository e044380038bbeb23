#pragma once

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
    AudioSettingsPanel (juce::AudioDeviceManager& deviceManager, int maxInputs, int maxOutputs, bool showMidiOutput,
                        juce::Value muteInput, bool offerMute);

    /** The least width at which every label the selector can show reads in
        full with the given look and feel, at least JUCE's 500 pixels. */
    static int widthForLabels (juce::LookAndFeel& lookAndFeel, int itemHeight);

    juce::AudioDeviceSelectorComponent& getSelector() noexcept { return selector; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void childBoundsChanged (juce::Component* child) override;
    void lookAndFeelChanged() override;

private:
    void fitToContent();

    juce::AudioDeviceSelectorComponent selector;
    juce::Label muteLabel { {}, "Feedback Loop:" };
    juce::ToggleButton muteButton { "Mute audio input" };
    bool offersMute = false;
    bool laying = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioSettingsPanel)
};
