#pragma once

#include "skin/binding/GUIController.h"
#include "skin/controls/ImgAnim.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A four-digit readout of a pattern number in one of three numberings: a
    note ("P." + note name), a plain number, or bank and slot. */
class PatternNumberDisplay : public GUIController, public juce::Component
{
  public:
    enum Mode
    {
        notePattern = 0,
        numericPattern = 1,
        bankAndSlotPattern = 2
    };

    /** One digit: a strip frame, or its text when the digit has no strip. */
    class PatternNumberDisplayDigit : public ImgAnim
    {
      public:
        explicit PatternNumberDisplayDigit(const juce::String& name) : ImgAnim(name) {}
        /** The text drawn without a strip. */
        void setText(const juce::String& newText);
        void paint(juce::Graphics& g) override;

      private:
        juce::String text;
    };

    explicit PatternNumberDisplay(const juce::String& name);
    ~PatternNumberDisplay() override;

    /** The controller part, then (for an element named "PatternNumberDisplay")
        the ranges, "slotMax", the geometry and the "gfx" digit strips. */
    void initFromXml(const juce::XmlElement* element, Skin* skin) override;
    /** value = the parameter's integer value. */
    void updateFromParameter(Parameter* p) override;

    /** Selects the numbering; the value is clamped into its range. */
    void setMode(Mode newMode);
    /** Sets the value, clamped into the current mode's range. */
    void setValue(int newValue);
    int getValue() const noexcept { return value; }
    Mode getMode() const noexcept { return mode; }
    int getSlotsPerBank() const noexcept { return slotsPerBank; }
    /** The frame a digit (0 to 3) shows now. */
    int digitFrame(int digit) const;

    void resized() override;
    void enablementChanged() override;

  private:
    void refreshDigits();

    Mode mode = numericPattern;
    int value = 1;
    int ranges[3][2] = {{0, 127}, {1, 16}, {1, 96}};
    int slotsPerBank = 12;
    juce::OwnedArray<PatternNumberDisplayDigit> digits;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PatternNumberDisplay)
};
