#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** The one description of Mirelund's panel, in pixels of the 1180-wide skin
    on an 8-pixel grid whose half steps centre controls. Every size and theme is generated from it: the images,
    the layouts and the tests that check both read the same table. */
namespace PanelDescription
{
inline constexpr int baseWidth = 1180;
inline constexpr int baseHeight = 640;
/** The widths the skins are generated at (80, 100, 125 and 150 %). */
inline constexpr int skinWidths[] = {944, 1180, 1475, 1770};

/** How a film strip is drawn. */
enum class Art
{
    knob,           // value ring from the left stop
    knobBipolar,    // value ring from the top centre
    steppedKnob,    // one frame per item, ring from the left stop
    segments,       // a row of labelled segments, one frame per selected item
    segmentToggle,  // two labelled segments on a Boolean: off, off pressed, on, on pressed
    ledToggle,      // an LED and a caption: off, off pressed, on, on pressed
    link,           // a chain that closes when linked: off, off pressed, on, on pressed
    previousButton, // momentary: released, pressed
    nextButton,
    saveButton,
    midiButton, // two states: idle, learning
    gear,       // a turning gear for the settings menu
    meter       // LED segments, frame n lights n segments
};

/** One film strip: drawn once per size and theme, shared by every control that names it. */
struct Strip
{
    juce::String name;        // resource base name without the frame suffix
    Art art;
    int frames;
    int width, height;        // one frame at 1180
    bool subordinate = false; // the dimmed twin of a linked control
    juce::StringArray items;  // captions of segments or buttons
};

/** The element types of the layout format this panel uses. */
enum class Element
{
    panel,
    knob,          // ImgKnob
    switchControl, // ImgSwitch
    button,        // ImgButton
    anim,          // ImgAnim
    multiState,    // MultiStateButton
    textDisplay,   // TextDisplay
    presetName     // PresetNameDisplay
};

/** One control of the layout. */
struct Control
{
    Element element;
    juce::String name;
    juce::String param;               // bound parameter, empty when none
    juce::String strip;               // Strip::name, empty for displays and panels
    juce::Rectangle<int> bounds;      // at 1180, absolute in the editor
    juce::String parent;              // "" for the main panel, else a sub-panel's name
    int twinGroup = 0;                // controls of one group share a place; one shows at a time
    bool toggle = false;              // ImgButton: clicking toggles
    bool segmented = false;           // ImgButton toggle drawn as two segments: a click picks its half
    bool readout = false;             // display drawn as the live clock readout
    juce::StringArray longestTexts;   // displays: the widest texts they must show whole
    juce::String placeholder;         // displays: shown while the value text is empty
    juce::String justification = "centred";
};

/** Text drawn into a background image. */
enum class TextStyle
{
    sectionTitle,
    name,
    unit,
    wordmark,
    subtitle
};

struct Caption
{
    juce::String text;
    juce::Rectangle<int> bounds; // at 1180, absolute
    TextStyle style;
    juce::String parent; // "" for the main background, else the sub-panel whose image holds it
};

struct Section
{
    juce::String title;
    juce::Rectangle<int> bounds;
};

/** Font height of each text style at 1180 (scaled with the skin). */
float textHeight(TextStyle style);
/** Font height of the value displays at 1180. */
inline constexpr float displayTextHeight = 14.0f;

const std::vector<Strip>& strips();
const std::vector<Control>& controls();
const std::vector<Caption>& captions();
const std::vector<Section>& sections();
/** The top strip with the logo, the preset strip and the settings. */
juce::Rectangle<int> topStrip();
/** The live clock readout's box (the display sits inside it, the unit beside). */
juce::Rectangle<int> readoutBox();

const Strip* findStrip(const juce::String& name);
const Control* findControl(const juce::String& name);
/** The resource name of a strip: base name, "_", frame count, ".png". */
juce::String stripFileName(const Strip& strip);
} // namespace PanelDescription
