/*
 * Exposes a parameter-bound control to assistive technology on a normalised 0..1 scale. The
 * handler and its value interface share one Binding through a shared_ptr. Each read or write calls
 * the binding's callbacks at that moment, so the parameter is looked up again on every query.
 * ArrowKeyStep turns arrow key presses into a step direction and a fine flag.
 */
#include "skin/controls/ParameterAccessibility.h"

#include "parameters/Parameter.h"

class ParameterAccessibilityHandler::ValueInterface : public juce::AccessibilityValueInterface
{
  public:
    explicit ValueInterface(std::shared_ptr<Binding> b) : binding(std::move(b)) {}

    // Read-only when there is no writer or the parameter resolves to null, including when the
    // parameter callback is empty.
    bool isReadOnly() const override { return binding->setNormalised == nullptr || parameter() == nullptr; }

    double getCurrentValue() const override
    {
        auto* p = parameter();
        // An unbound control reports 0.
        return p != nullptr ? (double) p->getNormalisedValue() : 0.0;
    }

    juce::String getCurrentValueAsString() const override
    {
        // A valueText callback takes priority over the parameter's own text.
        if (binding->valueText != nullptr)
            return binding->valueText();
        auto* p = parameter();
        return p != nullptr ? p->getText() : juce::String();
    }

    void setValue(double newValue) override
    {
        // Out-of-range input is clamped before writing, e.g. 1.2 is written as 1.0.
        if (!isReadOnly())
            binding->setNormalised(juce::jlimit(0.0, 1.0, newValue));
    }

    void setValueAsString(const juce::String& newValue) override
    {
        // Assistive tools hand over numbers in the announced range.
        if (newValue.trim().containsOnly("0123456789.-+eE"))
            setValue(newValue.getDoubleValue());
    }

    AccessibleValueRange getRange() const override
    {
        // Without a step callback a hundredth of the normalised range is announced.
        const double step = binding->step != nullptr ? binding->step() : 0.01;
        return {{0.0, 1.0}, step};
    }

  private:
    Parameter* parameter() const { return binding->parameter != nullptr ? binding->parameter() : nullptr; }

    std::shared_ptr<Binding> binding;
};

// Wraps the Binding in a shared_ptr so the same object reaches both the value interface and this
// handler.
ParameterAccessibilityHandler::ParameterAccessibilityHandler(juce::Component& component, juce::AccessibilityRole role,
                                                             Binding b, juce::AccessibilityActions actions)
    : ParameterAccessibilityHandler(component, role, std::make_shared<Binding>(std::move(b)), std::move(actions))
{
}

// The base is initialised first, so the value interface copies shared before the binding member
// moves it.
ParameterAccessibilityHandler::ParameterAccessibilityHandler(juce::Component& component, juce::AccessibilityRole role,
                                                             std::shared_ptr<Binding> shared,
                                                             juce::AccessibilityActions actions)
    : juce::AccessibilityHandler(component, role, std::move(actions),
                                 Interfaces{std::make_unique<ValueInterface>(shared)}),
      owner(component), binding(std::move(shared))
{
}

juce::String ParameterAccessibilityHandler::getTitle() const
{
    // The callback is checked before it is called; a null parameter falls through to the
    // component's title or name.
    if (binding->parameter != nullptr)
        if (auto* p = binding->parameter())
            return p->getName();

    return owner.getTitle().isNotEmpty() ? owner.getTitle() : owner.getName();
}

juce::String ParameterAccessibilityHandler::getHelp() const
{
    // Only components that implement TooltipClient give help text.
    if (auto* tooltipClient = dynamic_cast<juce::TooltipClient*>(&owner))
        return tooltipClient->getTooltip();
    return {};
}

ArrowKeyStep ArrowKeyStep::fromKey(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Modified arrows give direction 0, so the caller does nothing with them.
    if (mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown())
        return {};

    const int code = key.getKeyCode();
    ArrowKeyStep step;
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
        step.direction = 1;
    else if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
        step.direction = -1;
    // Shift alone sets fine only for arrow keys.
    step.fine = step.direction != 0 && mods.isShiftDown();
    return step;
}
