#pragma once

#include "skin/binding/ParameterController.h"
#include "skin/controls/DisplayTextLayout.h"
#include "skin/decorations/ContainedComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;

/** A line of text: the bound parameter's display text, or a text set in
    code (the preset name display derives from it). */
class TextDisplay : public juce::Component,
                    public ParameterController,
                    public juce::SettableTooltipClient,
                    public ContainedComponent
{
  public:
    /** Reads "name", "x", "y", "w", "h", "placeholder", "shadow",
        "justification", the "font" child, the colours, "param" and the
        "Container" child. A missing or non-positive size gives 150 by 30. */
    TextDisplay(const juce::ValueTree& node, Skin& skin);
    ~TextDisplay() override;

    /** Replaces the text; repaints only when it changed. */
    virtual void setText(const juce::String& newText);
    const juce::String& getText() const noexcept { return text; }
    /** Shown in the text colour while the text is empty. */
    void setPlaceholder(const juce::String& newPlaceholder);
    const juce::String& getPlaceholder() const noexcept { return placeholder; }
    const juce::Font& getFont() const noexcept { return font; }
    juce::Justification getJustification() const noexcept { return justification; }

    /** The parameter's display text, through textForParameter when set. */
    void updateFromParameter(Parameter* p) override;

    /** Turns the bound parameter into the shown text where the editor writes
        a value its own way (the host keeps the parameter's text); empty:
        the parameter's display text. */
    std::function<juce::String(Parameter&)> textForParameter;

    void paint(juce::Graphics& g) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** The layout of the shown text (tests: how often it is laid out). */
    const DisplayTextLayout& getTextLayout() const noexcept { return textLayout; }

  private:
    juce::String text, placeholder, shadow;
    // Live readouts repaint on nearly every frame: the rounded background and
    // both texts are kept laid out between paints.
    juce::Path backgroundShape;
    juce::Rectangle<int> backgroundShapeBounds;
    DisplayTextLayout shadowLayout, textLayout;
    juce::Font font;
    juce::Justification justification{juce::Justification::centredLeft};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TextDisplay)
};
