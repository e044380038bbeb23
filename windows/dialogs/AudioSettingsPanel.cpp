/*
 * Wraps JUCE's audio device selector in a panel sized to fit the selector's longest possible label
 * and its current rows, with an optional input-mute switch above it. A private look and feel caps
 * label text at one row's height and is shared by the selector and the mute label. fitToContent
 * runs at construction, on look-and-feel changes and whenever the selector resizes itself. The
 * laying flag keeps the panel's own resized() from starting it again.
 */
#include "windows/dialogs/AudioSettingsPanel.h"

#include <cmath>

namespace
{
// The share of the width JUCE's device selector leaves left of its boxes for their labels.
constexpr float labelColumn = 0.35f;
// Bounds for the computed width: never narrower than JUCE's own 500 pixels, never wider than 1200.
constexpr int jucesWidth = 500;
constexpr int widest = 1200;
} // namespace

AudioSettingsPanel::AudioSettingsPanel(juce::AudioDeviceManager& deviceManager, int maxInputs, int maxOutputs,
                                       bool showMidiOutput, juce::Value muteInput, bool offerMute)
    : selector(deviceManager, 0, maxInputs, 0, maxOutputs, true, showMidiOutput, true, false), offersMute(offerMute)
{
    setOpaque(true);
    // The look and feel needs the selector's row height before any label is measured.
    labelsLookAndFeel.rowHeight = selector.getItemHeight();
    selector.setLookAndFeel(&labelsLookAndFeel);
    muteLabel.setLookAndFeel(&labelsLookAndFeel);
    addAndMakeVisible(selector);
    if (offersMute)
    {
        muteButton.setClickingTogglesState(true);
        // referTo shares the holder's Value, so toggling the switch writes straight into the mute
        // setting and changes made elsewhere show on the switch.
        muteButton.getToggleStateValue().referTo(muteInput);
        addAndMakeVisible(muteButton);
        muteLabel.setJustificationType(juce::Justification::centredRight);
        addAndMakeVisible(muteLabel);
    }
    fitToContent();
}

AudioSettingsPanel::~AudioSettingsPanel()
{
    selector.setLookAndFeel(nullptr);
    muteLabel.setLookAndFeel(nullptr);
}

juce::Font AudioSettingsPanel::LabelsLookAndFeel::getLabelFont(juce::Label& label)
{
    auto font = DefaultLookAndFeel::getLabelFont(label);
    // Text is capped at 80 % of the row's inner height: with 24-pixel rows and a border of 2
    // pixels in total, text is at most 0.8 × 22 = 17.6 pixels.
    const auto rowFont = 0.8f * (float) (rowHeight - getLabelBorderSize(label).getTopAndBottom());
    return font.getHeight() > rowFont ? font.withHeight(rowFont) : font;
}

int AudioSettingsPanel::widthForLabels(juce::LookAndFeel& lookAndFeel, int itemHeight)
{
    // Every label the selector may make, whichever devices there are.
    static const char* const labels[] = {"Audio device type:",
                                         "Output:",
                                         "Device:",
                                         "Input:",
                                         "Sample rate:",
                                         "Audio buffer size:",
                                         "Active output channels:",
                                         "Active input channels:",
                                         "Active MIDI inputs:",
                                         "MIDI Output:",
                                         "Feedback Loop:"};
    // A throwaway label at row height lets getLabelFont apply the same cap it applies to the real
    // labels.
    juce::Label probe;
    probe.setSize(100, itemHeight);
    float textWidth = 0.0f;
    for (const auto* text : labels)
    {
        probe.setText(text, juce::dontSendNotification);
        const auto font = lookAndFeel.getLabelFont(probe);
        textWidth = juce::jmax(textWidth, font.getStringWidthFloat(text) +
                                              (float) lookAndFeel.getLabelBorderSize(probe).getLeftAndRight());
    }
    // The labels get 35 % of the width, so the widest label plus 4 pixels is divided by 0.35. A
    // 210-pixel label needs ceil(214 / 0.35) = 612 pixels, which is then clamped to 500..1200.
    const auto needed = (int) std::ceil((textWidth + 4.0f) / labelColumn);
    return juce::jlimit(jucesWidth, widest, needed);
}

void AudioSettingsPanel::fitToContent()
{
    const int width = widthForLabels(labelsLookAndFeel, selector.getItemHeight());
    // The selector works out its height from its rows once it has a width.
    if (selector.getWidth() != width)
        selector.setSize(width, juce::jmax(selector.getHeight(), 100));
    // The mute row adds one row plus a half-row gap, so with 24-pixel rows the panel is 36 pixels
    // taller than the selector.
    const int extra = offersMute ? selector.getItemHeight() + selector.getItemHeight() / 2 : 0;
    setSize(width, selector.getHeight() + extra);
}

void AudioSettingsPanel::paint(juce::Graphics& g)
{
    g.fillAll(getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
}

void AudioSettingsPanel::resized()
{
    // laying stays true only for this call, so the selector bounds set here are not answered by
    // fitToContent in childBoundsChanged.
    const juce::ScopedValueSetter<bool> scope(laying, true);
    auto area = getLocalBounds();
    if (offersMute)
    {
        const int itemHeight = selector.getItemHeight();
        const auto row = area.removeFromTop(itemHeight);
        // The switch starts where the selector's label column ends and sits half a row down,
        // leaving that half row as a top margin.
        muteButton.setBounds(row.proportionOfWidth(labelColumn), itemHeight / 2, row.proportionOfWidth(0.6f),
                             itemHeight);
        // Beside the switch, in the column the selector keeps for its labels.
        muteLabel.setBounds(0, muteButton.getY(), muteButton.getX(), itemHeight);
        area.removeFromTop(itemHeight / 2);
    }
    selector.setBounds(area);
}

void AudioSettingsPanel::childBoundsChanged(juce::Component* child)
{
    // Only size changes the selector makes on its own resize the panel.
    if (!laying && child == &selector)
        fitToContent();
}

void AudioSettingsPanel::lookAndFeelChanged()
{
    // The labels follow the theme of the look and feel around the panel.
    labelsLookAndFeel.followTheme(DefaultLookAndFeel::findTheme(*this));
    // A new theme can change the label font, so the width is measured again.
    fitToContent();
}
