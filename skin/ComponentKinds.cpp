#include "skin/ComponentKinds.h"

#include "skin/PlaceholderControls.h"
#include "skin/controls/EnumDisplay.h"
#include "skin/controls/ImgAnim.h"
#include "skin/controls/ImgButton.h"
#include "skin/controls/ImgKnob.h"
#include "skin/controls/ImgSwitch.h"
#include "skin/controls/NumericDisplay.h"
#include "skin/controls/PresetNameDisplay.h"
#include "skin/controls/TextDisplay.h"

namespace
{
const char* const skinControlTypes[] = { "EnumDisplay",  "ImgAnim",           "ImgButton", "ImgKnob",
                                         "ImgMixer",     "ImgPictureDisplay", "ImgSwitch", "ImgSlider",
                                         "NumericDisplay", "PresetNameDisplay", "TextDisplay", "CheckBox" };

const char* const controllerTypes[] = { "MultiStateButton", "Display",  "DisplayFloat",
                                        "Rocker",           "NoteDisplay", "PatternNumberDisplay",
                                        "PitchBender",      "ModWheel", "MidiChannelDisplay" };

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
    if (type == "ImgSwitch")
        return new ImgSwitch (node, skin);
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

juce::Component* createControllerKind (const juce::String& type, const juce::String& name)
{
    if (! isControllerKindType (type))
        return nullptr;
    // Each kind gets its own class here as the controls are built.
    return new PlaceholderController (type, name);
}
