/*
 * Turns skin layout type names into control objects. Two name tables decide membership, and each
 * creator builds only the types in its own table, returning null for any other name. Skin controls
 * are built from the layout node and the skin and read their own attributes. Controller kinds are
 * built from a name alone; ComponentFactory then hands them their element as XML. Names are
 * compared exactly, so "imgknob" matches nothing.
 */
#include "skin/ComponentKinds.h"

#include "skin/PlaceholderControls.h"
#include "skin/controls/CheckBox.h"
#include "skin/controls/EnumDisplay.h"
#include "skin/controls/GFXDisplay.h"
#include "skin/controls/GFXMidiChannelDisplay.h"
#include "skin/controls/GFXMultiStateButton.h"
#include "skin/controls/GFXRocker.h"
#include "skin/controls/ImgAnim.h"
#include "skin/controls/ImgButton.h"
#include "skin/controls/ImgKnob.h"
#include "skin/controls/ImgMixer.h"
#include "skin/controls/ImgPictureDisplay.h"
#include "skin/controls/ImgSlider.h"
#include "skin/controls/ImgSwitch.h"
#include "skin/controls/NoteDisplay.h"
#include "skin/controls/NumericDisplay.h"
#include "skin/controls/PatternNumberDisplay.h"
#include "skin/controls/PerformanceKnobs.h"
#include "skin/controls/PresetNameDisplay.h"
#include "skin/controls/TextDisplay.h"

namespace
{
// Kinds built straight from the node and skin. "CheckBox" is listed here too, so isSkinControlType
// accepts it; ComponentFactory tests it only after the controller kinds.
const char* const skinControlTypes[] = { "EnumDisplay",  "ImgAnim",           "ImgButton", "ImgKnob",
                                         "ImgMixer",     "ImgPictureDisplay", "ImgSwitch", "ImgSlider",
                                         "NumericDisplay", "PresetNameDisplay", "TextDisplay", "CheckBox" };

// Kinds that the constructor sees only by name; their settings arrive later through
// GUIController::initFromXml.
const char* const controllerTypes[] = { "MultiStateButton", "Display",  "DisplayFloat",
                                        "Rocker",           "NoteDisplay", "PatternNumberDisplay",
                                        "PitchBender",      "ModWheel", "MidiChannelDisplay" };

// The array size is deduced, so the loop covers each table entry without a separate count and
// stays right when names are added.
template <size_t n>
bool isOneOf (const juce::String& type, const char* const (&types)[n])
{
    for (const auto* t : types)
        if (type == t)
            return true;
    return false;
}
} // namespace

bool isSkinControlType (const juce::String& type)
{
    return isOneOf (type, skinControlTypes);
}

juce::Component* createSkinControl (const juce::ValueTree& node, Skin& skin)
{
    const auto type = node.getType().toString();
    // Unknown types end here with null, before any branch below, so a new class needs its name in
    // skinControlTypes as well as a branch.
    if (! isSkinControlType (type))
        return nullptr;
    if (type == "EnumDisplay")
        return new EnumDisplay (node, skin);
    if (type == "ImgAnim")
        return new ImgAnim (node, skin);
    if (type == "ImgButton")
        return new ImgButton (node, skin);
    if (type == "ImgKnob")
        return new ImgKnob (node, skin);
    if (type == "ImgMixer")
        return new ImgMixer (node, skin);
    if (type == "ImgPictureDisplay")
        return new ImgPictureDisplay (node, skin);
    if (type == "ImgSwitch")
        return new ImgSwitch (node, skin);
    if (type == "ImgSlider")
        return new ImgSlider (node, skin);
    if (type == "CheckBox")
        return new CheckBox (node, skin);
    if (type == "NumericDisplay")
        return new NumericDisplay (node, skin);
    if (type == "PresetNameDisplay")
        return new PresetNameDisplay (node, skin);
    if (type == "TextDisplay")
        return new TextDisplay (node, skin);
    // The kinds without a class of their own yet.
    return new PlaceholderControl (node, skin);
}

bool isControllerKindType (const juce::String& type)
{
    return isOneOf (type, controllerTypes);
}

// Takes the type as text instead of a node because the component learns nothing from the layout
// until ComponentFactory passes the element over.
juce::Component* createControllerKind (const juce::String& type, const juce::String& name)
{
    if (! isControllerKindType (type))
        return nullptr;
    if (type == "MultiStateButton")
        return new GFXMultiStateButton (name);
    if (type == "Display")
        return new GFXDisplay (name);
    if (type == "DisplayFloat")
        return new GFXDisplayFloat (name);
    if (type == "Rocker")
        return new GFXRocker (name);
    if (type == "NoteDisplay")
        return new NoteDisplay (name);
    if (type == "PatternNumberDisplay")
        return new PatternNumberDisplay (name);
    if (type == "PitchBender")
        return new PitchBender (name);
    if (type == "ModWheel")
        return new ModWheel (name);
    if (type == "MidiChannelDisplay")
        return new GFXMidiChannelDisplay (name);
    return new PlaceholderController (type, name);
}
