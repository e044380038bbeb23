// Mouse gestures on the skin's controls: value tooltips while dragging, the
// parameter panel on a right click, and reset-to-default.
#include "editor/BasePluginEditor.h"

#include "editor/ParameterInfo.h"
#include "editor/ParameterTooltip.h"
#include "windows/ScaledGUI.h"
#include "parameters/FloatParameter.h"
#include "parameters/ParameterManager.h"
#include "parameters/StringParameter.h"
#include "plugin/BasePlugin.h"
#include "skin/Panel.h"
#include "skin/controls/ImgAnim.h"
#include "skin/controls/ImgButton.h"
#include "skin/controls/ImgSwitch.h"
#include "skin/controls/TextDisplay.h"

namespace
{
// True when the component is the container itself or any descendant of it; false when either
// pointer is null.
bool isInside (const juce::Component* component, const juce::Component* container)
{
    return container != nullptr && component != nullptr
        && (component == container || container->isParentOf (component));
}
} // namespace

// Walks up from the component to the nearest GUIController or ParameterController and returns its
// parameter, taking the first one for a ParameterController. That controller is stored in *control
// when control is non-null. The walk returns null on reaching the editor, so the editor's parents
// are never searched. A controller whose parameter is null still sets *control.
Parameter* BasePluginEditor::findControlParameter (juce::Component* component, juce::Component** control)
{
    // A press may land on a part of a control (a decoration, a label): the
    // nearest enclosing controller is the control.
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
    {
        Parameter* parameter = nullptr;
        if (auto* gui = dynamic_cast<GUIController*> (c))
            parameter = gui->getParameter();
        else if (auto* controller = dynamic_cast<ParameterController*> (c))
            parameter = controller->getParameter (0);
        else if (dynamic_cast<BasePluginEditor*> (c) != nullptr)
            return nullptr;
        else
            continue;

        if (control != nullptr)
            *control = c;
        return parameter;
    }
    return nullptr;
}

// Pushes the current values of the given parameter indexes into every control in the skin tree
// that shows them. A ParameterController is updated once for each matching parameter it holds.
void BasePluginEditor::refreshControlsOf (std::initializer_list<int> parameterIndexes)
{
    if (root == nullptr)
        return;
    const auto refresh = [&] (juce::Component& component, auto& self) -> void
    {
        for (auto* child : component.getChildren())
            self (*child, self);
        const auto wanted = [&] (Parameter* p)
        { return p != nullptr && std::find (parameterIndexes.begin(), parameterIndexes.end(), p->getIndex()) != parameterIndexes.end(); };
        if (auto* gui = dynamic_cast<GUIController*> (&component))
        {
            if (wanted (gui->getParameter()))
                gui->updateFromParameter (gui->getParameter());
        }
        else if (auto* controller = dynamic_cast<ParameterController*> (&component))
        {
            for (int i = 0; i < controller->getNumParameters(); ++i)
                if (wanted (controller->getParameter (i)))
                    controller->updateFromParameter (controller->getParameter (i));
        }
    };
    refresh (*root, refresh);
}

void BasePluginEditor::mouseEnter (const juce::MouseEvent& event)
{
    if (settings != nullptr && event.eventComponent == settings)
        setSettingsHover (true);
}

void BasePluginEditor::mouseExit (const juce::MouseEvent& event)
{
    if (settings != nullptr && event.eventComponent == settings)
        setSettingsHover (false);
}

// Frame 1 is shown only while the strip is hovered and only if the strip has a second frame;
// otherwise frame 0 is shown.
void BasePluginEditor::setSettingsHover (bool hover)
{
    // The settings strip's second frame is its hover picture.
    if (auto* anim = dynamic_cast<ImgAnim*> (settings))
        anim->setFrame (hover && anim->getNumFrames() > 1 ? 1 : 0);
}

// Presses are handled only inside the skin root, and never on the editor itself. The settings
// control opens the menu, a left press shows a value tooltip (or resets when Shift is held), and a
// popup-menu press opens the parameter panel.
void BasePluginEditor::mouseDown (const juce::MouseEvent& event)
{
    auto* clicked = event.eventComponent;
    if (clicked == nullptr || clicked == this || ! isInside (clicked, root.get()))
        return;

    if (isInside (clicked, settings))
    {
        showSettingsMenu();
        return;
    }

    // isPopupMenu is also true for a Ctrl-click on macOS, which reports the left button down, so
    // that case is excluded here and handled below.
    if (event.mods.isLeftButtonDown() && ! event.mods.isPopupMenu())
    {
        if (event.mods.isShiftDown())
        {
            // Shift resets even a control whose reset is disabled, because forced skips that
            // check.
            resetControlToDefault (*clicked, true);
            return;
        }
        juce::Component* control = nullptr;
        auto* parameter = findControlParameter (clicked, &control);
        // Float parameters always get a value tooltip; other parameters get one only when
        // showsValueTooltip allows it for their index.
        if (parameter != nullptr
            && (dynamic_cast<FloatParameter*> (parameter) != nullptr || showsValueTooltip (parameter->getIndex())))
            showValueTooltip (*parameter, *control);
        return;
    }

    if (event.mods.isPopupMenu())
    {
        juce::Component* control = nullptr;
        auto* parameter = findControlParameter (clicked, &control);
        if (parameter == nullptr || dynamic_cast<StringParameter*> (parameter) != nullptr)
            return;
        // A right click on the control whose panel is already open and registered leaves that
        // panel as it is, instead of rebuilding it.
        if (parameterInfo != nullptr && &parameterInfo->getInfoParameter() == parameter && isRegistered (parameterInfo.get()))
            return;
        if (manager.isParameterMenuEnabled (*parameter))
            openParameterInfo (*parameter, *control);
    }
}

// Wheel turns inside the skin show the value tooltip under the same rules as a left press. A
// tooltip already showing for this control is kept and only told that a wheel step happened.
void BasePluginEditor::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails&)
{
    auto* turned = event.eventComponent;
    if (turned == nullptr || turned == this || ! isInside (turned, root.get()))
        return;
    juce::Component* control = nullptr;
    auto* parameter = findControlParameter (turned, &control);
    if (parameter == nullptr || control == nullptr
        || (dynamic_cast<FloatParameter*> (parameter) == nullptr && ! showsValueTooltip (parameter->getIndex())))
        return;
    // The control has already taken the step: the tooltip shows the new value.
    if (tooltip == nullptr || &tooltip->getControl() != control)
        showValueTooltip (*parameter, *control);
    tooltip->showForWheel();
}

// The switch, text and button check looks at the clicked component itself, not at its controller.
void BasePluginEditor::mouseDoubleClick (const juce::MouseEvent& event)
{
    auto* clicked = event.eventComponent;
    if (clicked == nullptr || ! isInside (clicked, root.get()) || ! event.mods.isLeftButtonDown())
        return;
    // Switches, buttons and text fields use double clicks for themselves.
    if (dynamic_cast<ImgSwitch*> (clicked) != nullptr || dynamic_cast<TextDisplay*> (clicked) != nullptr
        || dynamic_cast<ImgButton*> (clicked) != nullptr)
        return;
    resetControlToDefault (*clicked, false);
}

// forced skips the controller's isResetEnabled check. The parameter is reset through the plugin,
// and then parameterResetToDefault is called with it.
void BasePluginEditor::resetControlToDefault (juce::Component& component, bool forced)
{
    juce::Component* control = nullptr;
    auto* parameter = findControlParameter (&component, &control);
    if (parameter == nullptr)
        return;

    bool allowed = forced;
    if (auto* gui = dynamic_cast<GUIController*> (control))
        allowed = allowed || gui->isResetEnabled();
    else if (auto* controller = dynamic_cast<ParameterController*> (control))
        allowed = allowed || controller->isResetEnabled();
    if (! allowed)
        return;

    plugin.resetParameter (parameter->getIndex());
    parameterResetToDefault (*parameter);
}

// Only one value tooltip exists at a time: the old one is destroyed before the new one is built.
void BasePluginEditor::showValueTooltip (Parameter& parameter, juce::Component& control)
{
    tooltip.reset();
    tooltip = std::make_unique<ParameterTooltip> (*this, parameter, control);
    auto* shown = tooltip.get();
    // The captured pointer makes sure a late close from an older tooltip cannot delete a newer
    // tooltip that has since replaced it.
    tooltip->onClose = [safe = juce::Component::SafePointer<BasePluginEditor> (this), shown] {
        // Called from the tooltip's own notification: deleted a moment later.
        juce::MessageManager::callAsync ([safe, shown] {
            if (safe != nullptr && safe->tooltip.get() == shown)
                safe->tooltip.reset();
        });
    };
}

//==============================================================================
void BasePluginEditor::openParameterInfo (Parameter& parameter, juce::Component& control)
{
    // The control is stored first so the positioning below can find it. Any MIDI learn in progress
    // ends with the old assignments, and the previous panel is closed and deleted before the new
    // one is built.
    parameterInfoControl = &control;
    plugin.getMidiControlMap().endLearn (false);
    closeParameterInfo (true);

    // parameterInfoExpanded carries over the expanded state of the last panel, as saved by
    // closeParameterInfo.
    parameterInfo = std::make_unique<ParameterInfo> (plugin, parameter, parameterInfoExpanded);
    ScaledGUI::getInstance()->applyScale (*parameterInfo);
    parameterInfo->addListener (this);
    positionParameterInfo (*parameterInfo);
}

// With deleteIt false, the panel stays open and only its expanded state is saved and learning
// ended. With deleteIt true, it is also unhooked, hidden and then destroyed when this function
// returns.
void BasePluginEditor::closeParameterInfo (bool deleteIt)
{
    if (parameterInfo == nullptr)
        return;
    parameterInfoExpanded = parameterInfo->isExpanded();
    // Closed without "OK" or "Cancel": learning ends with the old assignments.
    plugin.getMidiControlMap().endLearn (false);
    if (! deleteIt)
        return;
    auto panel = std::move (parameterInfo);
    panel->removeListener (this);
    hide (panel.get());
}

// Places the panel 5 pixels to the right of the control when its scaled width fits before the
// root's width, and to the left otherwise. For example, a 200-wide panel at guiScale 1.5 needs 300
// pixels: a control ending at x 450 in an 800-wide root gets it on the right (750 < 800), while
// one ending at 550 gets it on the left.
void BasePluginEditor::positionParameterInfo (ParameterInfo& panel)
{
    auto* control = parameterInfoControl.getComponent();
    const int width = root != nullptr ? root->getWidth() : getWidth();
    const auto area = control != nullptr ? getLocalArea (control, control->getLocalBounds()) : getLocalBounds();
    // The panel's width is in unscaled units; multiplying by guiScale gives editor pixels, rounded
    // up.
    const int scaledWidth = (int) std::ceil ((float) panel.getWidth() * guiScale);

    const int left = juce::Justification::left | juce::Justification::verticallyCentred;
    const int right = juce::Justification::right | juce::Justification::verticallyCentred;
    if (area.getRight() + scaledWidth < width)
        showAt (this, &panel, control, left, right, { 5, 0 }, FrontWindow::transient);
    else
        showAt (this, &panel, control, right, left, { -5, 0 }, FrontWindow::transient);
}

// Runs the placement again against the same stored control.
void BasePluginEditor::positionRequested (ParameterInfo& panel)
{
    positionParameterInfo (panel);
}

// Only the current panel is hidden; requests from any other component are ignored.
void BasePluginEditor::closeRequested (juce::Component* panel)
{
    if (panel != nullptr && panel == parameterInfo.get())
        hide (panel);
}
