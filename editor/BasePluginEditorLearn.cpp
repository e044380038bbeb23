// Helping a user find their way: MIDI learn mode (the header's MIDI button,
// then a click on a control, opens that control's parameter panel already
// learning) and the controls' hover help.
#include "editor/BasePluginEditor.h"

#include "editor/MidiLearnOverlay.h"
#include "editor/ParameterTooltip.h"
#include "parameters/ParameterManager.h"
#include "parameters/StringParameter.h"
#include "plugin/BasePlugin.h"
#include "skin/Panel.h"
#include "skin/controls/GFXMultiStateButton.h"
#include "skin/theme/GlobalGuiTheme.h"

void BasePluginEditor::setMidiLearnMode (bool on)
{
    if (on == isMidiLearnMode())
        return;
    // Asking to turn learn mode on while no skin root is loaded takes the off path, so the mode
    // stays off and the button is shown unlit.
    if (! on || root == nullptr)
    {
        learnOverlay.reset();
        showMidiLearnState();
        return;
    }

    // Any value tooltip still open is closed before the overlay is laid over the skin.
    tooltip.reset();
    // The overlay asks this function which control a component under the mouse belongs to. A
    // control is offered only when its parameter is not a StringParameter and its parameter menu
    // is enabled, which is the same rule the right-click panel applies in mouseDown.
    learnOverlay = std::make_unique<MidiLearnOverlay> (*root, [this] (juce::Component* component) -> juce::Component* {
        juce::Component* control = nullptr;
        auto* parameter = findControlParameter (component, &control);
        const bool learnable = parameter != nullptr && dynamic_cast<StringParameter*> (parameter) == nullptr
                            && manager.isParameterMenuEnabled (*parameter);
        return learnable ? control : nullptr;
    });
    // Clicks on the MIDI button and on the settings control reach those components through the
    // overlay, instead of being taken as picks or misses.
    learnOverlay->setPassThrough ({ midiLearnButton, settings });
    learnOverlay->setOutlineColour (getTheme().getColour (GlobalGuiTheme::highlightColour));
    learnOverlay->onControlPicked = [this] (juce::Component& control) { learnControl (control); };
    // A click that lands on no learnable control ends learn mode.
    learnOverlay->onMissed = [this] {
        // Called from the overlay's own mouse handler: it goes a moment later.
        juce::Component::SafePointer<BasePluginEditor> safe (this);
        juce::MessageManager::callAsync ([safe] {
            if (safe != nullptr)
                safe->setMidiLearnMode (false);
        });
    };
    // The overlay is a child of the editor, not of the root, so the root's bounds are converted
    // into the editor's coordinates for it to cover exactly the skin.
    learnOverlay->setBounds (getLocalArea (root.get(), root->getLocalBounds()));
    addAndMakeVisible (*learnOverlay);
    showMidiLearnState();
}

void BasePluginEditor::showMidiLearnState()
{
    // The button's second frame is its lit state.
    if (auto* button = dynamic_cast<GFXMultiStateButton*> (midiLearnButton))
        button->setState (isMidiLearnMode() ? 1 : 0);
}

// Finds the picked component's controller again, ends learn mode on the next message-loop turn,
// and then opens that control's parameter panel with learning already started.
void BasePluginEditor::learnControl (juce::Component& control)
{
    juce::Component* target = nullptr;
    auto* parameter = findControlParameter (&control, &target);
    // The overlay is the caller: it is released once its click is over.
    juce::Component::SafePointer<BasePluginEditor> safe (this);
    // This is queued before the early return, so learn mode ends even when no parameter is found.
    // Deleting the overlay right now would destroy it inside its own click handler.
    juce::MessageManager::callAsync ([safe] {
        if (safe != nullptr)
            safe->setMidiLearnMode (false);
    });
    if (parameter == nullptr || target == nullptr)
        return;
    openParameterInfo (*parameter, *target);
    if (parameterInfo != nullptr)
        parameterInfo->startLearning();
}

// The four preset command parameters get a description of what they do; every other parameter is
// described by its name.
juce::String BasePluginEditor::getControlHelp (const Parameter& parameter) const
{
    switch (parameter.getIndex())
    {
        case ParameterManager::presetPreviousIndex: return "Previous preset";
        case ParameterManager::presetNextIndex: return "Next preset";
        case ParameterManager::presetSaveIndex: return "Save the current settings as a preset";
        case ParameterManager::presetBrowseIndex: return "Open the preset browser";
        default: return parameter.getName();
    }
}

// Walks the whole skin tree depth first, children before their parent. Each tooltip client that
// has no tooltip yet gets the help text of its parameter; tooltips the skin already set are kept.
void BasePluginEditor::applyControlHelp()
{
    if (root == nullptr)
        return;
    const auto apply = [this] (juce::Component& component, auto& self) -> void
    {
        for (auto* child : component.getChildren())
            self (*child, self);
        auto* client = dynamic_cast<juce::SettableTooltipClient*> (&component);
        if (client == nullptr || client->getTooltip().isNotEmpty())
            return;
        Parameter* parameter = nullptr;
        // A GUIController has one parameter. For a ParameterController, only its first parameter
        // describes the control.
        if (auto* gui = dynamic_cast<GUIController*> (&component))
            parameter = gui->getParameter();
        else if (auto* controller = dynamic_cast<ParameterController*> (&component))
            parameter = controller->getParameter (0);
        if (parameter != nullptr)
            client->setTooltip (getControlHelp (*parameter));
    };
    apply (*root, apply);

    // These two fixed texts are set unconditionally after the walk, so they replace whatever
    // tooltip these components had.
    if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (settings))
        client->setTooltip ("Settings: MIDI map, theme and size, quality, default state, About");
    if (presetName != nullptr)
        presetName->setTooltip ("The preset in use: click to browse the presets");
}
