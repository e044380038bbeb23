/*
 * Holds the panel's fixed description in base coordinates: the film strips to draw, the controls
 * with their parameters, the captions and the section boxes. describe runs once, on first use
 * through described. Its Builder places each unit from a few rhythm constants measured from a
 * section's top, so editing a constant moves every section alike. controls and captions return
 * references into that single static Builder, and strips and sections are static lists too. That
 * is why the pointers findStrip and findControl return stay valid for the rest of the run.
 */
#include "tools/skinbuilder/PanelDescription.h"

#include "parameters/MirelundParameterManager.h"
#include "parameters/MirelundParameterTable.h"

namespace PanelDescription
{
namespace
{
// Vertical rhythm of a section, from its top edge T.
constexpr int titleTop = 12, knobCentre = 92, pillTop = 136, captionTop = 164;
// Measured from a section's top, the knob units fill 12 to 180, and the segment switches with
// their captions take the 198 to 248 band below.
constexpr int segmentTop = 198, segmentCaptionTop = 232;
constexpr int largeKnob = 68, smallKnob = 56, pillHeight = 24, captionHeight = 16, segmentHeight = 28;
// Row 1 starts 8 units below the 56-unit top strip. Row 2 starts 8 units below row 1's 280-unit
// sections, since 64 + 280 + 8 = 352.
constexpr int row1 = 64, row2 = 352, rowHeight = 280;

using Index = MirelundParameterManager::Index;

/** The texts a display of the parameter must fit, from the parameter table. */
juce::StringArray longestTexts (const MirelundParameterInfo& info)
{
    // Null entries in the table's list are skipped, so the array holds only the texts that are
    // set.
    juce::StringArray texts;
    for (const auto* text : info.longestTexts)
        if (text != nullptr)
            texts.add (text);
    return texts;
}

juce::String nameOf (int index)
{
    return MirelundParameterTable::get (index).name;
}

// Collects controls and captions in the order they are added. The layout writer later turns that
// order into the Tab focus order.
struct Builder
{
    std::vector<Control> controls;
    std::vector<Caption> captions;

    // Returns a reference to the stored control so the caller can set more fields. The reference
    // is valid only until the next push into the vector.
    Control& add(Element element, const juce::String& name, const juce::String& param, const juce::String& strip,
                 juce::Rectangle<int> bounds, const juce::String& parent = {}, int twinGroup = 0)
    {
        Control c;
        c.element = element;
        c.name = name;
        c.param = param;
        c.strip = strip;
        c.bounds = bounds;
        c.parent = parent;
        c.twinGroup = twinGroup;
        controls.push_back(c);
        return controls.back();
    }

    void caption(const juce::String& text, juce::Rectangle<int> bounds, TextStyle style,
                 const juce::String& parent = {})
    {
        captions.push_back({text, bounds, style, parent});
    }

    /** A knob with its value display and its name, centred on cx in the row starting at top. */
    void knobUnit (const juce::String& base, int index, const juce::String& strip, bool large, int cx, int top,
                   int unitWidth, const juce::String& name, const juce::String& parent = {})
    {
        const auto& info = MirelundParameterTable::get (index);
        const juce::String param (info.name);
        const auto size = large ? largeKnob : smallKnob;
        const auto cy = top + knobCentre;
        // Strips whose name starts with NoteRate are stepped, so they become switches named base
        // plus Switch. Every other strip becomes a knob named base plus Knob.
        const auto element = strip.startsWith("NoteRate") ? Element::switchControl : Element::knob;
        const auto suffix = element == Element::switchControl ? "Switch" : "Knob";
        // Worked for DelayOffsetLM (large, cx 308, row 1): the knob centre is at 64 + 92 = 156, so
        // its bounds are 274, 122, 68, 68.
        add(element, base + suffix, param, strip, {cx - size / 2, cy - size / 2, size, size}, parent);
        // The value pill is 8 units narrower than the unit. For a 104-unit unit it is 96 wide at x
        // 260, starting 136 below the row top.
        auto& value = add(Element::textDisplay, base + "Value", param, {},
                          {cx - (unitWidth - 8) / 2, top + pillTop, unitWidth - 8, pillHeight}, parent);
        value.longestTexts = longestTexts (info);
        // The name caption spans the whole unit width, for example 256 to 360 for the
        // DelayOffsetLM unit.
        caption(name, {cx - unitWidth / 2, top + captionTop, unitWidth, captionHeight}, TextStyle::name, parent);
    }

    /** The linked twin of a right/side knob: same place, shown while the link is on. */
    void linkedTwin(const juce::String& plainName, const juce::String& linkedStrip, int group)
    {
        // The plain control is found by name and given the group number. It is copied before
        // push_back because push_back may reallocate the vector and leave the reference dangling.
        // The twin keeps the plain control's bounds and parent and differs only in its name and
        // strip.
        auto& plain = controls[(size_t) indexOf(plainName)];
        plain.twinGroup = group;
        auto twin = plain;
        twin.name = plainName + "Linked";
        twin.strip = linkedStrip;
        controls.push_back(twin);
    }

    void link(const juce::String& name, const juce::String& param, int cx, int top, const juce::String& parent = {})
    {
        // The link toggle is 40 by 24, centred on cx and on the knob centre line. For cx 380 in
        // row 1 its corner lands at 360, 144.
        add(Element::button, name, param, "Link", {cx - 20, top + knobCentre - 12, 40, 24}, parent).toggle = true;
    }

    void segments(const juce::String& name, const juce::String& param, const juce::String& strip, int x, int top,
                  int width, const juce::String& caption_)
    {
        // Segment switches and their captions always land in the main panel, because no parent is
        // passed.
        add(Element::switchControl, name, param, strip, {x, top + segmentTop, width, segmentHeight});
        caption(caption_, {x, top + segmentCaptionTop, width, captionHeight}, TextStyle::name);
    }

    // A linear search that returns the first control with the name.
    int indexOf(const juce::String& name) const
    {
        for (size_t i = 0; i < controls.size(); ++i)
            if (controls[i].name == name)
                return (int) i;
        jassertfalse;
        return 0;
    }
};

Builder describe()
{
    Builder b;
    // Top strip: logo at the left, the preset strip in the middle, MIDI learn and settings at the right.
    b.caption("BBD STEREO FLANGER", {212, 16, 184, 24}, TextStyle::subtitle);
    b.add(Element::button, "PresetPrevious", "Preset Previous", "PresetPrevious", {408, 12, 32, 32});
    auto& name = b.add(Element::presetName, "PresetName", "Preset Name", {}, {448, 12, 288, 32});
    // The preset name display is sized to fit this text.
    name.longestTexts = {"*Classic Chorus"};
    b.add(Element::button, "PresetNext", "Preset Next", "PresetNext", {744, 12, 32, 32});
    b.add(Element::button, "PresetSave", "Preset Save", "PresetSave", {792, 12, 32, 32});
    // MIDI learn and settings have no parameter, so the layout writes no param attribute for them.
    b.add(Element::multiState, "MidiLearnButton", {}, "MidiLearn", {1044, 14, 72, 28});
    b.add(Element::anim, "Settings", {}, "Settings", {1132, 12, 32, 32});

    // INPUT
    b.knobUnit ("Preamp", Index::preamp, "KnobSmall", false, 72, row1, 88, "Preamp");
    b.knobUnit ("Crossfade", Index::channelsCrossfade, "KnobSmall", false, 168, row1, 88, "Crossfade");
    // M/S mode is a segmented toggle button placed on the segment band, not a switch.
    auto& ms = b.add (Element::button, "MSModeButton", nameOf (Index::msMode), "MSMode", { 64, row1 + segmentTop, 112, 28 });
    ms.toggle = true;
    ms.segmented = true;
    b.caption("M/S Mode", {64, row1 + segmentCaptionTop, 112, captionHeight}, TextStyle::name);

    // DELAY
    b.knobUnit ("DelayOffsetLM", Index::delayOffsetLM, "KnobLarge", true, 308, row1, 104, "Offset L/M");
    b.link ("DelayOffsetLinkButton", nameOf (Index::delayOffsetLink), 380, row1);
    b.knobUnit ("DelayOffsetRS", Index::delayOffsetRS, "KnobLarge", true, 452, row1, 104, "Offset R/S");
    // Each plain-and-twin pair gets its own group number: 1, 3, 4, 5 and 6. Group 2 is shared by
    // the two LFO rate panels.
    b.linkedTwin("DelayOffsetRSKnob", "KnobLargeLinked", 1);

    // LFO: the free-running and the tempo-synchronised rates share one place.
    const juce::Rectangle<int> ratePanel{544, row1 + 56, 248, 128};
    // Both rate panels take the same rectangle and group 2. The controls added after each panel
    // name it as their parent.
    b.add(Element::panel, "LFOFreePanel", {}, {}, ratePanel, {}, 2);
    b.knobUnit ("LFORateLM", Index::lfoRateLM, "KnobLarge", true, 596, row1, 104, "Rate L/M", "LFOFreePanel");
    b.link ("LFORateLinkButton", nameOf (Index::lfoRateLink), 668, row1, "LFOFreePanel");
    b.knobUnit ("LFORateRS", Index::lfoRateRS, "KnobLarge", true, 740, row1, 104, "Rate R/S", "LFOFreePanel");
    b.linkedTwin("LFORateRSKnob", "KnobLargeLinked", 3);
    b.add(Element::panel, "LFOSyncPanel", {}, {}, ratePanel, {}, 2);
    b.knobUnit ("LFONoteRateLM", Index::lfoNoteRateLM, "NoteRate", true, 596, row1, 104, "Note L/M", "LFOSyncPanel");
    // The sync panel's link is bound to the same link parameter as the free panel's, so both
    // buttons share one state.
    b.link ("LFONoteRateLinkButton", nameOf (Index::lfoRateLink), 668, row1, "LFOSyncPanel");
    b.knobUnit ("LFONoteRateRS", Index::lfoNoteRateRS, "NoteRate", true, 740, row1, 104, "Note R/S", "LFOSyncPanel");
    b.linkedTwin("LFONoteRateRSSwitch", "NoteRateLinked", 4);
    b.knobUnit ("LFODepthLM", Index::lfoDepthLM, "KnobLarge", true, 860, row1, 104, "Depth L/M");
    b.link ("LFODepthLinkButton", nameOf (Index::lfoDepthLink), 932, row1);
    b.knobUnit ("LFODepthRS", Index::lfoDepthRS, "KnobLarge", true, 1004, row1, 104, "Depth R/S");
    b.linkedTwin("LFODepthRSKnob", "KnobLargeLinked", 5);
    b.knobUnit ("LFOPhase", Index::lfoPhaseShift, "KnobSmall", false, 1112, row1, 88, "Phase");
    // The Sync and Curve switches sit in the main panel, below the shared rate rectangle rather
    // than inside it.
    b.segments ("LFOSyncSwitch", nameOf (Index::lfoSync), "Sync", 548, row1, 240, "Sync");
    b.segments ("LFOCurveSwitch", nameOf (Index::lfoVoltageCurve), "Curve", 812, row1, 240, "Voltage Curve");

    // BBD: clock range, the live clock and the line length.
    b.knobUnit ("BBDRange", Index::bbdFrequencyRange, "KnobSmall", false, 68, row2, 88, "Range");
    const auto& clockInfo = MirelundParameterTable::get (Index::currentBbdFrequency);
    auto& clock = b.add (Element::textDisplay, "BBDClockDisplay", clockInfo.name, {}, { 136, row2 + knobCentre - 12, 88, 24 });
    // readout makes the layout writer give this display the readout colours instead of the pill
    // ones.
    clock.readout = true;
    clock.justification = "centredRight";
    clock.longestTexts = longestTexts (clockInfo);
    clock.placeholder = "---"; // no clock while the plug-in is not playing
    // The unit caption sits right of the display, on the same 24-unit line.
    b.caption("Hz", {224, row2 + knobCentre - 12, 32, 24}, TextStyle::unit);
    b.caption("BBD Clock", {128, row2 + captionTop, 136, captionHeight}, TextStyle::name);
    b.segments ("BBDLengthSwitch", nameOf (Index::bbdLength), "Length", 24, row2, 240, "Length");

    // FEEDBACK
    b.knobUnit ("FeedbackLM", Index::feedbackLM, "KnobBipolar", true, 356, row2, 104, "Feedback L/M");
    b.link ("FeedbackLinkButton", nameOf (Index::feedbackLink), 428, row2);
    b.knobUnit ("FeedbackRS", Index::feedbackRS, "KnobBipolar", true, 500, row2, 104, "Feedback R/S");
    b.linkedTwin("FeedbackRSKnob", "KnobBipolarLinked", 6);
    b.segments ("LowCutSwitch", nameOf (Index::lowCut), "LowCut", 308, row2, 240, "Low Cut");

    // OUTPUT
    b.knobUnit ("GainLM", Index::gainLM, "KnobSmall", false, 636, row2, 88, "Gain L/M");
    b.knobUnit ("GainRS", Index::gainRS, "KnobSmall", false, 740, row2, 88, "Gain R/S");
    auto& autoMix = b.add (Element::button, "AutoMixButton", nameOf (Index::mistressAutoMixMode), "AutoMix",
                           { 632, row2 + segmentTop, 112, 28 });
    autoMix.toggle = true;
    b.knobUnit ("FXAmount", Index::fxAmount, "KnobLarge", true, 872, row2, 136, "FX Amount");
    b.knobUnit ("OutputVolume", Index::outputVolume, "KnobSmall", false, 1000, row2, 88, "Volume");
    // Both meters use the 25-frame Meter strip, 176 high, starting 56 below the row top.
    b.add(Element::anim, "LeftVUMeter", {}, "Meter", {1100, row2 + 56, 16, 176});
    b.add(Element::anim, "RightVUMeter", {}, "Meter", {1124, row2 + 56, 16, 176});
    b.caption("L", {1100, row2 + segmentCaptionTop, 16, captionHeight}, TextStyle::unit);
    b.caption("R", {1124, row2 + segmentCaptionTop, 16, captionHeight}, TextStyle::unit);

    // Section titles are added after every other caption. Each is inset 16 units from its
    // section's sides and 12 from its top.
    for (const auto& s : sections())
        b.caption(s.title, {s.bounds.getX() + 16, s.bounds.getY() + titleTop, s.bounds.getWidth() - 32, 20},
                  TextStyle::sectionTitle);
    return b;
}

Strip strip(const char* name, Art art, int frames, int width, int height, bool subordinate = false,
            juce::StringArray items = {})
{
    return {name, art, frames, width, height, subordinate, std::move(items)};
}

const Builder& described()
{
    // A function-local static builds the description on the first call and keeps it for the rest
    // of the program.
    static const Builder b = describe();
    return b;
}
} // namespace

// The wordmark style is the only one at 24 units; every other style falls through to 14.
float textHeight(TextStyle style)
{
    switch (style)
    {
    case TextStyle::wordmark:
        return 24.0f;
    case TextStyle::sectionTitle:
    case TextStyle::name:
    case TextStyle::unit:
    case TextStyle::subtitle:
        break;
    }
    return 14.0f;
}

const std::vector<Strip>& strips()
{
    // Continuous knobs have 128 frames and the stepped NoteRate strips 11. Each segment switch has
    // one frame per item, and the meter's 25 frames give 24 segments.
    static const std::vector<Strip> list = {
        strip("KnobLarge", Art::knob, 128, largeKnob, largeKnob),
        strip("KnobLargeLinked", Art::knob, 128, largeKnob, largeKnob, true),
        strip("KnobBipolar", Art::knobBipolar, 128, largeKnob, largeKnob),
        strip("KnobBipolarLinked", Art::knobBipolar, 128, largeKnob, largeKnob, true),
        strip("KnobSmall", Art::knob, 128, smallKnob, smallKnob),
        strip("NoteRate", Art::steppedKnob, 11, largeKnob, largeKnob),
        strip("NoteRateLinked", Art::steppedKnob, 11, largeKnob, largeKnob, true),
        strip("Sync", Art::segments, 4, 240, segmentHeight, false, {"Off", "Triplet", "Dotted", "Full"}),
        strip("Curve", Art::segments, 3, 240, segmentHeight, false, {"Mistress", "Linear", "Concave"}),
        strip("Length", Art::segments, 6, 240, segmentHeight, false, {"16", "32", "64", "128", "256", "512"}),
        strip("LowCut", Art::segments, 3, 240, segmentHeight, false, {"Off", "Low", "Mistress"}),
        strip("MSMode", Art::segmentToggle, 4, 112, segmentHeight, false, {"L/R", "M/S"}),
        strip("AutoMix", Art::ledToggle, 4, 112, segmentHeight, false, {"Auto Mix"}),
        strip("Link", Art::link, 4, 40, 24),
        strip("PresetPrevious", Art::previousButton, 2, 32, 32),
        strip("PresetNext", Art::nextButton, 2, 32, 32),
        strip("PresetSave", Art::saveButton, 2, 32, 32),
        strip("MidiLearn", Art::midiButton, 2, 72, 28, false, {"MIDI"}),
        strip("Settings", Art::gear, 8, 32, 32),
        strip("Meter", Art::meter, 25, 16, 176),
    };
    return list;
}

const std::vector<Control>& controls()
{
    return described().controls;
}

const std::vector<Caption>& captions()
{
    return described().captions;
}

const std::vector<Section>& sections()
{
    // Neighbouring sections leave 8-unit gaps: INPUT ends at 232 and DELAY starts at 240, and the
    // row 2 sections follow the same spacing.
    static const std::vector<Section> list = {
        {"INPUT", {8, row1, 224, rowHeight}},     {"DELAY", {240, row1, 280, rowHeight}},
        {"LFO", {528, row1, 644, rowHeight}},     {"BBD", {8, row2, 272, rowHeight}},
        {"FEEDBACK", {288, row2, 280, rowHeight}}, {"OUTPUT", {576, row2, 596, rowHeight}},
    };
    return list;
}

juce::Rectangle<int> topStrip()
{
    // The top strip spans the full base width and is 56 units high, the height that row 1 starts 8
    // units below.
    return {0, 0, baseWidth, 56};
}

juce::Rectangle<int> readoutBox()
{
    // This box frames the clock display with 8 units above and below, from row 2 + 72 to + 112. It
    // matches the BBD Clock caption's span, 128 to 264.
    return {128, row2 + knobCentre - 20, 136, 40};
}

const Strip* findStrip(const juce::String& name)
{
    // Returns the first strip with the name, or nullptr when none has it.
    for (const auto& s : strips())
        if (s.name == name)
            return &s;
    return nullptr;
}

const Control* findControl(const juce::String& name)
{
    for (const auto& c : controls())
        if (c.name == name)
            return &c;
    return nullptr;
}

juce::String stripFileName(const Strip& strip)
{
    // For example, KnobLarge with 128 frames becomes KnobLarge_128.png.
    return strip.name + "_" + juce::String(strip.frames) + ".png";
}
} // namespace PanelDescription
