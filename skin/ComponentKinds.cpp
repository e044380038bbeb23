#include "skin/ComponentKinds.h"

#include "skin/PlaceholderControls.h"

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
    // Each kind gets its own class here as the controls are built.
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
