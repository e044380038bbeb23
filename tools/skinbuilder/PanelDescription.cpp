#include "tools/skinbuilder/PanelDescription.h"

namespace PanelDescription
{
namespace
{
// Vertical rhythm of a section, from its top edge T.
constexpr int titleTop = 12, knobCentre = 92, pillTop = 136, captionTop = 164;
constexpr int segmentTop = 198, segmentCaptionTop = 232;
constexpr int largeKnob = 68, smallKnob = 56, pillHeight = 24, captionHeight = 16, segmentHeight = 28;
constexpr int row1 = 64, row2 = 352, rowHeight = 280;

struct Builder
{
    std::vector<Control> controls;
    std::vector<Caption> captions;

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
    void knobUnit(const juce::String& base, const juce::String& param, const juce::String& strip, bool large,
                  int cx, int top, int unitWidth, const juce::String& name, juce::StringArray longest,
                  const juce::String& parent = {})
    {
        const auto size = large ? largeKnob : smallKnob;
        const auto cy = top + knobCentre;
        const auto element = strip.startsWith("NoteRate") ? Element::switchControl : Element::knob;
        const auto suffix = element == Element::switchControl ? "Switch" : "Knob";
        add(element, base + suffix, param, strip, {cx - size / 2, cy - size / 2, size, size}, parent);
        auto& value = add(Element::textDisplay, base + "Value", param, {},
                          {cx - (unitWidth - 8) / 2, top + pillTop, unitWidth - 8, pillHeight}, parent);
        value.longestTexts = std::move(longest);
        caption(name, {cx - unitWidth / 2, top + captionTop, unitWidth, captionHeight}, TextStyle::name, parent);
    }

    /** The linked twin of a right/side knob: same place, shown while the link is on. */
    void linkedTwin(const juce::String& plainName, const juce::String& linkedStrip, int group)
    {
        auto& plain = controls[(size_t) indexOf(plainName)];
        plain.twinGroup = group;
        auto twin = plain;
        twin.name = plainName + "Linked";
        twin.strip = linkedStrip;
        controls.push_back(twin);
    }

    void link(const juce::String& name, const juce::String& param, int cx, int top, const juce::String& parent = {})
    {
        add(Element::button, name, param, "Link", {cx - 20, top + knobCentre - 12, 40, 24}, parent).toggle = true;
    }

    void segments(const juce::String& name, const juce::String& param, const juce::String& strip, int x, int top,
                  int width, const juce::String& caption_)
    {
        add(Element::switchControl, name, param, strip, {x, top + segmentTop, width, segmentHeight});
        caption(caption_, {x, top + segmentCaptionTop, width, captionHeight}, TextStyle::name);
    }

    int indexOf(const juce::String& name) const
    {
        for (size_t i = 0; i < controls.size(); ++i)
            if (controls[i].name == name)
                return (int) i;
        jassertfalse;
        return 0;
    }
};

const juce::StringArray percentTexts{"100%", "Inactive"};

Builder describe()
{
    Builder b;
    // Top strip: logo at the left, the preset strip in the middle, MIDI learn and settings at the right.
    b.caption("BBD STEREO FLANGER", {212, 16, 184, 24}, TextStyle::subtitle);
    b.add(Element::button, "PresetPrevious", "Preset Previous", "PresetPrevious", {408, 12, 32, 32});
    auto& name = b.add(Element::presetName, "PresetName", "Preset Name", {}, {448, 12, 288, 32});
    name.longestTexts = {"*Classic Chorus"};
    b.add(Element::button, "PresetNext", "Preset Next", "PresetNext", {744, 12, 32, 32});
    b.add(Element::button, "PresetSave", "Preset Save", "PresetSave", {792, 12, 32, 32});
    b.add(Element::multiState, "MidiLearnButton", {}, "MidiLearn", {1044, 14, 72, 28});
    b.add(Element::anim, "Settings", {}, "Settings", {1132, 12, 32, 32});

    // INPUT
    b.knobUnit("Preamp", "Preamp", "KnobSmall", false, 72, row1, 88, "Preamp", {"+24.0dB"});
    b.knobUnit("Crossfade", "Channels Crossfade", "KnobSmall", false, 168, row1, 88, "Crossfade", {"100/0%"});
    auto& ms = b.add(Element::button, "MSModeButton", "M/S Mode", "MSMode", {64, row1 + segmentTop, 112, 28});
    ms.toggle = true;
    ms.segmented = true;
    b.caption("M/S Mode", {64, row1 + segmentCaptionTop, 112, captionHeight}, TextStyle::name);

    // DELAY
    b.knobUnit("DelayOffsetLM", "Delay Offset L/M", "KnobLarge", true, 308, row1, 104, "Offset L/M", percentTexts);
    b.link("DelayOffsetLinkButton", "Delay Offset Link", 380, row1);
    b.knobUnit("DelayOffsetRS", "Delay Offset R/S", "KnobLarge", true, 452, row1, 104, "Offset R/S", percentTexts);
    b.linkedTwin("DelayOffsetRSKnob", "KnobLargeLinked", 1);

    // LFO: the free-running and the tempo-synchronised rates share one place.
    const juce::Rectangle<int> ratePanel{544, row1 + 56, 248, 128};
    b.add(Element::panel, "LFOFreePanel", {}, {}, ratePanel, {}, 2);
    b.knobUnit("LFORateLM", "LFO Rate L/M", "KnobLarge", true, 596, row1, 104, "Rate L/M", {"0.025Hz", "Inactive"},
               "LFOFreePanel");
    b.link("LFORateLinkButton", "LFO Rate Link", 668, row1, "LFOFreePanel");
    b.knobUnit("LFORateRS", "LFO Rate R/S", "KnobLarge", true, 740, row1, 104, "Rate R/S", {"0.025Hz", "Inactive"},
               "LFOFreePanel");
    b.linkedTwin("LFORateRSKnob", "KnobLargeLinked", 3);
    b.add(Element::panel, "LFOSyncPanel", {}, {}, ratePanel, {}, 2);
    b.knobUnit("LFONoteRateLM", "LFO Note Rate L/M", "NoteRate", true, 596, row1, 104, "Note L/M",
               {"1/32", "Inactive"}, "LFOSyncPanel");
    b.link("LFONoteRateLinkButton", "LFO Rate Link", 668, row1, "LFOSyncPanel");
    b.knobUnit("LFONoteRateRS", "LFO Note Rate R/S", "NoteRate", true, 740, row1, 104, "Note R/S",
               {"1/32", "Inactive"}, "LFOSyncPanel");
    b.linkedTwin("LFONoteRateRSSwitch", "NoteRateLinked", 4);
    b.knobUnit("LFODepthLM", "LFO Depth L/M", "KnobLarge", true, 860, row1, 104, "Depth L/M", percentTexts);
    b.link("LFODepthLinkButton", "LFO Depth Link", 932, row1);
    b.knobUnit("LFODepthRS", "LFO Depth R/S", "KnobLarge", true, 1004, row1, 104, "Depth R/S", percentTexts);
    b.linkedTwin("LFODepthRSKnob", "KnobLargeLinked", 5);
    b.knobUnit("LFOPhase", "LFO Phase Shift", "KnobSmall", false, 1112, row1, 88, "Phase", {"180 deg"});
    b.segments("LFOSyncSwitch", "LFO Sync", "Sync", 548, row1, 240, "Sync");
    b.segments("LFOCurveSwitch", "LFO Voltage Curve", "Curve", 812, row1, 240, "Voltage Curve");

    // BBD: clock range, the live clock and the line length.
    b.knobUnit("BBDRange", "BBD Frequency Range", "KnobSmall", false, 68, row2, 88, "Range", {"x 5.99"});
    auto& clock = b.add(Element::textDisplay, "BBDClockDisplay", "Current BBD Frequency", {},
                        {136, row2 + knobCentre - 12, 88, 24});
    clock.readout = true;
    clock.justification = "centredRight";
    clock.longestTexts = {"1.23M", "35.0k", " 150k", "  440"};
    clock.placeholder = "---"; // no clock while the plug-in is not playing
    b.caption("Hz", {224, row2 + knobCentre - 12, 32, 24}, TextStyle::unit);
    b.caption("BBD Clock", {128, row2 + captionTop, 136, captionHeight}, TextStyle::name);
    b.segments("BBDLengthSwitch", "BBD Length", "Length", 24, row2, 240, "Length");

    // FEEDBACK
    b.knobUnit("FeedbackLM", "Feedback L/M", "KnobBipolar", true, 356, row2, 104, "Feedback L/M",
               {"-100%", "+100%", "Inactive"});
    b.link("FeedbackLinkButton", "Feedback Link", 428, row2);
    b.knobUnit("FeedbackRS", "Feedback R/S", "KnobBipolar", true, 500, row2, 104, "Feedback R/S",
               {"-100%", "+100%", "Inactive"});
    b.linkedTwin("FeedbackRSKnob", "KnobBipolarLinked", 6);
    b.segments("LowCutSwitch", "Low Cut", "LowCut", 308, row2, 240, "Low Cut");

    // OUTPUT
    b.knobUnit("GainLM", "Gain L/M", "KnobSmall", false, 636, row2, 88, "Gain L/M", percentTexts);
    b.knobUnit("GainRS", "Gain R/S", "KnobSmall", false, 740, row2, 88, "Gain R/S", percentTexts);
    auto& autoMix = b.add(Element::button, "AutoMixButton", "Mistress Auto Mix Mode", "AutoMix",
                          {632, row2 + segmentTop, 112, 28});
    autoMix.toggle = true;
    b.knobUnit("FXAmount", "FX Amount", "KnobLarge", true, 872, row2, 136, "FX Amount",
               {"50/50% (Dry/Wet)", "100/0% (Dry/Wet)", "Inactive"});
    b.knobUnit("OutputVolume", "Output Volume", "KnobSmall", false, 1000, row2, 88, "Volume",
               {"-108.0dB", "+12.0dB", "-Inf."});
    b.add(Element::anim, "LeftVUMeter", {}, "Meter", {1100, row2 + 56, 16, 176});
    b.add(Element::anim, "RightVUMeter", {}, "Meter", {1124, row2 + 56, 16, 176});
    b.caption("L", {1100, row2 + segmentCaptionTop, 16, captionHeight}, TextStyle::unit);
    b.caption("R", {1124, row2 + segmentCaptionTop, 16, captionHeight}, TextStyle::unit);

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
    static const Builder b = describe();
    return b;
}
} // namespace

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
    static const std::vector<Section> list = {
        {"INPUT", {8, row1, 224, rowHeight}},     {"DELAY", {240, row1, 280, rowHeight}},
        {"LFO", {528, row1, 644, rowHeight}},     {"BBD", {8, row2, 272, rowHeight}},
        {"FEEDBACK", {288, row2, 280, rowHeight}}, {"OUTPUT", {576, row2, 596, rowHeight}},
    };
    return list;
}

juce::Rectangle<int> topStrip()
{
    return {0, 0, baseWidth, 56};
}

juce::Rectangle<int> readoutBox()
{
    return {128, row2 + knobCentre - 20, 136, 40};
}

const Strip* findStrip(const juce::String& name)
{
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
    return strip.name + "_" + juce::String(strip.frames) + ".png";
}
} // namespace PanelDescription
