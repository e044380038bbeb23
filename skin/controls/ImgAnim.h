#pragma once

#include "skin/binding/ImageStripComponent.h"
#include "skin/binding/ParameterController.h"
#include "skin/controls/ControlPlaceholder.h"
#include "skin/decorations/ContainedComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;

/** A film strip that only shows a value: meters, lamps, animated artwork.
    The frame follows the bound parameter's normalised value; there is no
    mouse interaction, so clicks fall through to the editor. */
class ImgAnim : public juce::Component,
                public juce::SettableTooltipClient,
                public ImageStripComponent,
                public ParameterController,
                public ContainedComponent,
                public ControlPlaceholder
{
  public:
    /** Reads "name", "x", "y", "img", "param" and the "Container" child. */
    ImgAnim(const juce::ValueTree& node, Skin& skin);
    /** An animation set up in code (the mixer's columns, the pattern digits). */
    explicit ImgAnim(const juce::String& name);
    ~ImgAnim() override;

    /** The frame at the parameter's normalised value. */
    void updateFromParameter(Parameter* p) override;

    /** Replaces the strip from code (products, composite controls) and adapts the size. */
    void setStripImage(const juce::Image& image, int frameCount);

    void paint(juce::Graphics& g) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

  protected:
    void frameChanged() override { repaint(); }
    void imageChanged() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ImgAnim)
};
