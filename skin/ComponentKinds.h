#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;

/** Construction of the control kinds the factory hands to the skin controls
    (skin/controls): one place where a node type meets its class, so adding a
    control touches this file only.

    A kind whose class is not built in yet gets a placeholder that still
    shows its strip and follows its parameter (PlaceholderControls.h); the
    entry is replaced by the real control when it arrives. */

/** True for the kinds constructed from their node and the skin: "EnumDisplay",
    "ImgAnim", "ImgButton", "ImgKnob", "ImgMixer", "ImgPictureDisplay",
    "ImgSwitch", "ImgSlider", "NumericDisplay", "PresetNameDisplay",
    "TextDisplay" and the bound toolkit widget "CheckBox". */
bool isSkinControlType (const juce::String& type);
/** A new control of one of those kinds (the caller owns it), or null. */
juce::Component* createSkinControl (const juce::ValueTree& node, Skin& skin);

/** True for the controller-style kinds, constructed with their name only:
    "MultiStateButton", "Display", "DisplayFloat", "Rocker", "NoteDisplay",
    "PatternNumberDisplay", "PitchBender", "ModWheel", "MidiChannelDisplay". */
bool isControllerKindType (const juce::String& type);
/** A new control of one of those kinds (the caller owns it), or null. The
    factory then hands the node to its GUIController::initFromXml. */
juce::Component* createControllerKind (const juce::String& type, const juce::String& name);
