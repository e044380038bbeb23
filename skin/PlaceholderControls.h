#pragma once

#include "skin/WidgetIcon.h"
#include "skin/binding/BaseGFXController.h"
#include "skin/binding/ImageStripComponent.h"
#include "skin/binding/ParameterController.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;

/** Stands in for a skin control whose class is not built into this program:
    it shows the frame of its strip that matches its parameter (or its
    placeholder icon when it has no strip), so a layout still lays out and
    moves with its parameters. */
class PlaceholderControl : public juce::Component, public ImageStripComponent, public ParameterController,
                           public WidgetIcon
{
public:
    /** Reads "name", "x", "y", "w", "h", "img" and "param" of the node. */
    PlaceholderControl (const juce::ValueTree& node, Skin& skin);
    ~PlaceholderControl() override;

    void paint (juce::Graphics& g) override;
    void frameChanged() override { repaint(); }
    void updateFromParameter (Parameter* p) override;

    /** Size of a placeholder that has neither a strip nor a size. */
    static constexpr int defaultSide = 48;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaceholderControl)
};

/** The same for the controller-style kinds: built with its name, then given
    its geometry, strip and parameter by initFromXml. */
class PlaceholderController : public juce::Component, public BaseGFXController, public WidgetIcon
{
public:
    PlaceholderController (const juce::String& type, const juce::String& name);
    ~PlaceholderController() override;

    void initFromXml (const juce::XmlElement* element, Skin* skin) override;
    void paint (juce::Graphics& g) override;
    void frameChanged() override { repaint(); }
    void sizeChanged() override;
    void positionChanged() override;
    void updateFromParameter (Parameter* p) override;

private:
    juce::String type;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaceholderController)
};
