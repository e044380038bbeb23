#pragma once

#include "skin/binding/ParameterController.h"

#include <juce_gui_basics/juce_gui_basics.h>

class BasePlugin;

/** The parameter information panel a right click on a control opens: the
    parameter's name and value, and MIDI learn for it (the controller number
    assigned, "Learn", "Clear", and "OK"/"Cancel" to confirm). The MIDI part
    folds away under a chevron toggle. */
class ParameterInfo : public juce::Component,
                      public ParameterController,
                      private juce::Button::Listener,
                      private juce::Timer
{
public:
    /** Told when the panel changed its size or wants to be closed. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The panel changed its size: place it again. */
        virtual void positionRequested (ParameterInfo& panel) = 0;
        /** The panel is done ("OK"): hide (and delete) it. */
        virtual void closeRequested (juce::Component* panel) = 0;
    };

    static constexpr int panelWidth = 164, margin = 8, topMargin = 5, gap = 5, rowHeight = 25;
    /** How often the controller text is refreshed while learning. */
    static constexpr int learnRefreshMs = 50;

    ParameterInfo (BasePlugin& plugin, Parameter& parameter, bool expanded);
    ~ParameterInfo() override;

    bool isExpanded() const noexcept;
    void addListener (Listener* listener) { listeners.addIfNotAlreadyThere (listener); }
    void removeListener (Listener* listener) { listeners.removeFirstMatchingValue (listener); }

    Parameter& getInfoParameter() const noexcept { return parameter; }
    /** The texts shown now. */
    juce::String getNameText() const { return nameLabel.getText(); }
    juce::String getValueText() const { return valueLabel.getText(); }
    juce::String getControllerText() const { return ccLabel.getText(); }
    bool isValueShown() const noexcept { return valueLabel.isVisible(); }
    bool isLearning() const noexcept { return learning; }
    /** Starts MIDI learn for the parameter, as "Learn" does. */
    void startLearning();

    /** The panel's buttons, for keyboard and test access. */
    juce::Button& getLearnButton() noexcept { return learnButton; }
    juce::Button& getClearButton() noexcept { return clearButton; }
    juce::Button& getOkButton() noexcept { return okButton; }
    juce::Button& getCancelButton() noexcept { return cancelButton; }
    juce::Button& getExpandToggle() noexcept;

    void updateFromParameter (Parameter* parameter) override;
    void paint (juce::Graphics& g) override;

private:
    class Line;
    class Icon;
    class Chevron;

    /** The parameter's name in the panel's own face and size, on up to two
        lines: the look and feel sizes ordinary labels by their height, which
        would make a two-line name one line of twice the size. */
    class NameLabel : public juce::Label
    {
    public:
        static constexpr float fontHeight = 18.0f;
        static constexpr int maxLines = 2;
        void paint (juce::Graphics& g) override;
    };

    void buttonClicked (juce::Button* button) override;
    void timerCallback() override;
    void layout();
    void refreshControllerText();
    void showConfirmation (bool confirming);
    void stopLearning();
    void notifyClose();

    BasePlugin& plugin;
    Parameter& parameter;
    std::unique_ptr<Icon> icon, midiIcon;
    NameLabel nameLabel;
    juce::Label valueLabel, midiLabel, ccLabel;
    std::unique_ptr<Line> firstLine, secondLine;
    juce::TextButton learnButton { "Learn" }, clearButton { "Clear" }, okButton { "OK" }, cancelButton { "Cancel" };
    std::unique_ptr<Chevron> expandToggle;
    int previousCC = -1;
    bool learning = false;
    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterInfo)
};
