#pragma once

#include "skin/FrameComponent.h"
#include "skin/binding/GUIController.h"
#include "skin/binding/ParameterController.h"

#include <type_traits>

class Skin;

/** The container of a layout: a framed box with an optional background
    image that builds the components of its "controls" child through the
    skin's factory and owns them. The editor's root is a Panel. */
class Panel : public FrameComponent
{
public:
    /** Reads the frame, position, background and size, then builds the
        controls in document order. */
    Panel (const juce::ValueTree& node, Skin& skin);
    /** Deletes the components it created. */
    ~Panel() override;

    /** Draws the background stretched over the panel, then the frame. */
    void paint (juce::Graphics& g) override;

    /** Registers the listeners with every controller in the panel's subtree,
        including controls wrapped in decorations. Either may be null. */
    void addControllerListener (ParameterController::Listener* parameterListener,
                                GUIController::Listener* guiListener);
    /** The same for one object that listens to one or both kinds. */
    template <typename ListenerType>
    void addControllerListener (ListenerType* listener)
    {
        ParameterController::Listener* p = nullptr;
        GUIController::Listener* gui = nullptr;
        if constexpr (std::is_base_of_v<ParameterController::Listener, ListenerType>)
            p = listener;
        if constexpr (std::is_base_of_v<GUIController::Listener, ListenerType>)
            gui = listener;
        addControllerListener (p, gui);
    }

    /** The background image; null when none was given or it did not load. */
    const juce::Image& getBackground() const noexcept { return background; }
    /** The components this panel built, in document order. */
    int getNumCreatedComponents() const noexcept { return created.size(); }
    juce::Component* getCreatedComponent (int index) const noexcept { return created[index]; }

    /** Size of a panel that has neither a usable background nor a size. */
    static constexpr int defaultSide = 200;

private:
    juce::Image background;
    juce::OwnedArray<juce::Component> created;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};
