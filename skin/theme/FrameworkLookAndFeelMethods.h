#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Look-and-feel interfaces of the framework's own components. They live
    here, below the editor layer, so that DefaultLookAndFeel can implement
    them; each component names its interface as its nested
    LookAndFeelMethods (for example `using LookAndFeelMethods =
    WindowLookAndFeelMethods;` inside WindowComponent). */

/** Drawing hooks of the framed windows and dialogs drawn inside the editor. */
class WindowLookAndFeelMethods
{
public:
    virtual ~WindowLookAndFeelMethods() = default;
    /** Font of a window's title. */
    virtual juce::Font getWindowTitleFont() = 0;
    /** Paints a window's background; may draw nothing. */
    virtual void drawWindowBackground(juce::Graphics& g, juce::Component& window) = 0;
};

/** Drawing hook of the plain label that draws its text without an editor. */
class HardLabelLookAndFeelMethods
{
public:
    virtual ~HardLabelLookAndFeelMethods() = default;
    /** Paints the whole label: its text, fitted into its bounds minus its border. */
    virtual void drawHardLabel(juce::Graphics& g, juce::Label& label) = 0;
};

/** Font hook of panels that print section texts. */
class PanelLookAndFeelMethods
{
public:
    virtual ~PanelLookAndFeelMethods() = default;
    /** Font of a panel's texts. */
    virtual juce::Font getPanelFont() = 0;
};
