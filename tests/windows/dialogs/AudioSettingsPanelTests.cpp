// The standalone's Audio/MIDI settings: every label of JUCE's device
// selector reads in full, in both themes, and the window takes the height of
// the selector's rows.
#include "skin/theme/DefaultLookAndFeel.h"
#include "support/Screenshots.h"
#include "windows/dialogs/AudioSettingsPanel.h"

#include <gtest/gtest.h>

namespace
{
/** Every label inside a component tree. */
void collectLabels(juce::Component& component, juce::Array<juce::Label*>& labels)
{
    for (auto* child : component.getChildren())
    {
        if (auto* label = dynamic_cast<juce::Label*>(child))
            labels.add(label);
        collectLabels(*child, labels);
    }
}

TEST(AudioSettingsPanel, EveryLabelReadsInFullAndTheHeightFollowsTheRows)
{
    for (const bool dark : {false, true})
    {
        SCOPED_TRACE(dark ? "Dark" : "Light");
        GlobalGuiTheme theme;
        theme.setTheme(dark ? "Dark" : "Light");
        DefaultLookAndFeel lookAndFeel(theme);
        juce::AudioDeviceManager devices;
        juce::Value mute(true);
        AudioSettingsPanel panel(devices, 2, 2, false, mute, true);
        panel.setLookAndFeel(&lookAndFeel);

        EXPECT_GE(panel.getWidth(), 500) << "never narrower than JUCE's own";
        EXPECT_GE(panel.getHeight(), panel.getSelector().getHeight());
        EXPECT_LE(panel.getSelector().getBottom(), panel.getHeight()) << "no row below the window's edge";

        juce::Array<juce::Label*> labels;
        collectLabels(panel, labels);
        int checked = 0;
        for (auto* label : labels)
        {
            if (!label->isVisible() || label->getText().isEmpty() || label->getWidth() <= 0)
                continue;
            ++checked;
            // Measured with the look and feel that draws the label.
            auto& drawing = label->getLookAndFeel();
            const auto font = drawing.getLabelFont(*label);
            const auto needed = font.getStringWidthFloat(label->getText()) +
                                (float) drawing.getLabelBorderSize(*label).getLeftAndRight();
            EXPECT_LE(font.getHeight(), (float) panel.getSelector().getItemHeight()) << label->getText().toStdString();
            EXPECT_GE((float) label->getWidth() + 0.5f, needed) << label->getText().toStdString();
            EXPECT_GE(label->getX(), 0) << label->getText().toStdString();
        }
        EXPECT_GE(checked, 2) << "the device type and the feedback-loop labels at least";

        // The switch drives the holder's mute value.
        EXPECT_TRUE((bool) mute.getValue());
        mirelund::test::saveScreenshot(panel.createComponentSnapshot(panel.getLocalBounds()),
                                       juce::String("standalone-audio-settings-") + (dark ? "Dark" : "Light"));
        panel.setLookAndFeel(nullptr);
    }
}
} // namespace
