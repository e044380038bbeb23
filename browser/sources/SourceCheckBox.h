#pragma once

#include "browser/sources/ThemeFollower.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The tick box in front of a source's row: ticked while the source's items
    are part of the results. Clicking it includes or leaves out that one
    source and nothing else, so sources can be combined freely; the row's
    name beside it shows one source alone. Drawn in the theme's colours. */
class SourceCheckBox : public juce::Button
{
public:
    explicit SourceCheckBox(const juce::String& sourceName);

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

private:
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    ThemeFollower themeFollower{ [this] { repaint(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SourceCheckBox)
};
