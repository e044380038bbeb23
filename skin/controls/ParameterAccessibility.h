#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class Parameter;

/** Screen-reader face of a control bound to a parameter: the title is the
    parameter's name, the value is its display text (what the control shows,
    e.g. "Inactive" or "+12.0dB"), and a settable control takes new values
    through the same gesture-bracketed path as a mouse drag. */
class ParameterAccessibilityHandler : public juce::AccessibilityHandler
{
  public:
    /** How the handler reaches the control's parameter and writes to it. */
    struct Binding
    {
        /** The bound parameter, or null (then the value reads as empty). */
        std::function<Parameter*()> parameter;
        /** Writes a normalised value as a user change (gesture included);
            leave empty for read-only displays. */
        std::function<void(double normalised)> setNormalised;
        /** The normalised step announced to assistive technology. */
        std::function<double()> step;
        /** The text to announce instead of the parameter's display text
            (a display that shows something else, e.g. while unbound). */
        std::function<juce::String()> valueText;
    };

    ParameterAccessibilityHandler(juce::Component& component, juce::AccessibilityRole role, Binding binding,
                                  juce::AccessibilityActions actions = {});

    /** The parameter's name; the component's title or name when unbound. */
    juce::String getTitle() const override;
    /** The component's tooltip when it has one. */
    juce::String getHelp() const override;

  private:
    class ValueInterface;
    ParameterAccessibilityHandler(juce::Component&, juce::AccessibilityRole, std::shared_ptr<Binding>,
                                  juce::AccessibilityActions);

    juce::Component& owner;
    std::shared_ptr<Binding> binding;
};

/** Arrow keys on a focused control: +1 for up/right, -1 for down/left, 0 for
    other keys. Shift asks for the fine step. */
struct ArrowKeyStep
{
    int direction = 0;
    bool fine = false;

    /** Reads a key press; Ctrl, Alt and Command combinations are left to the host. */
    static ArrowKeyStep fromKey(const juce::KeyPress& key);
};
