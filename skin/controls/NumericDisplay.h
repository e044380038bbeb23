#pragma once

#include "skin/binding/AnimatedComponent.h"
#include "skin/binding/ParameterController.h"
#include "skin/controls/NumericDisplayFormat.h"
#include "skin/decorations/ContainedComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;

/** A numeric readout in digit columns, bound to a float or integer
    parameter. Dragging over a digit changes the value by that digit's place
    value per 10 pixels (or by 1 in continuous mode); the wheel adds or
    subtracts 1. */
class NumericDisplay : public juce::Component,
                       public AnimatedComponent,
                       public ParameterController,
                       public ContainedComponent
{
  public:
    /** Told when the user changed the display's value. */
    class Listener
    {
      public:
        virtual ~Listener() = default;
        /** The value was changed by the user and written to the parameter. */
        virtual void numericDisplayValueChanged(NumericDisplay& display) = 0;
    };

    /** Pixels of vertical drag per step. */
    static constexpr int pixelsPerStep = 10;

    /** Reads "name", "x", "y", the "font" child, "txtCol", "bkgCol",
        "shdCol", "continous", "min"/"max" (used without a parameter), "param"
        and the "Container" child. */
    NumericDisplay(const juce::ValueTree& node, Skin& skin);
    ~NumericDisplay() override;

    /** Float and integer parameters (range and decimals follow them). */
    bool acceptsParameter(Parameter* p) override;
    void parameterAdded(Parameter* p) override;
    /** Shows the parameter's real value without writing back. */
    void updateFromParameter(Parameter* p) override;

    /** Sets the digit layout and resizes the display to its digit mask. */
    void setRange(int decimals, double a, double b);
    /** Clamps and shows a value; with notify, writes it to the parameter and tells the listeners. */
    void setValue(bool notify, double newValue);
    double getValue() const noexcept { return value; }
    /** The text shown now (sign column, blanked leading zeros, decimals). */
    const juce::String& getValueText() const noexcept { return valueText; }
    const NumericDisplayFormat& getFormat() const noexcept { return format; }
    /** The place value a drag starting at x changes. */
    double stepAtX(float x) const;

    void setReadOnly(bool shouldBeReadOnly) noexcept { readOnly = shouldBeReadOnly; }
    void addListener(Listener* l) { listeners.addIfNotAlreadyThere(l); }
    void removeListener(Listener* l) { listeners.removeFirstMatchingValue(l); }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

  private:
    int columnAtX(float x) const;
    float widthOf(const juce::String& s) const;

    NumericDisplayFormat format;
    juce::Font font;
    double value = 0.0;
    juce::String valueText;
    float signWidth = 0.0f, integerWidth = 0.0f, pointWidth = 0.0f;
    bool continuous = false;
    bool readOnly = false;
    bool dragging = false;
    double dragStartValue = 0.0, dragStep = 1.0;
    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NumericDisplay)
};
