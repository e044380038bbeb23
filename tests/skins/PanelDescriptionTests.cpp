// The panel description: every parameter has its control, the editors find
// the names they look up, and the panel reads in the order the sound flows.
#include "parameters/BoolParameter.h"
#include "parameters/EnumParameter.h"
#include "parameters/FloatParameter.h"
#include "parameters/MirelundParameterManager.h"
#include "parameters/MirelundParameterTable.h"
#include "parameters/StringParameter.h"
#include "tools/skinbuilder/PanelDescription.h"

#include <gtest/gtest.h>

#include <set>

using namespace PanelDescription;

namespace
{
// Loads the parameter definition on construction, so tests can look parameters up by name and
// index.
struct Parameters
{
    Parameters() { manager.loadDefinition(); }
    MirelundParameterManager manager;
};

// Text displays, the preset name and panels show or group values rather than set them, so they do
// not count as a parameter's control.
bool isValueControl(const Control& c)
{
    return c.element != Element::textDisplay && c.element != Element::presetName && c.element != Element::panel;
}

// Returns the first section whose bounds wholly contain the control's bounds, or null when the
// control straddles a border or lies outside every section.
const Section* sectionOf(const Control& c)
{
    for (const auto& s : sections())
        if (s.bounds.contains(c.bounds))
            return &s;
    return nullptr;
}
} // namespace

TEST(PanelDescription, EveryAutomatableParameterHasAControlAndTheClockADisplay)
{
    Parameters p;
    // Only the first numPresetParameters indices are covered; each needs at least one value
    // control bound to its name, and more than one is allowed.
    for (int index = 0; index < MirelundParameterManager::numPresetParameters; ++index)
    {
        const auto name = p.manager.getNameOf(index);
        const auto bound = std::count_if(controls().begin(), controls().end(),
                                         [&](const Control& c) { return isValueControl(c) && c.param == name; });
        EXPECT_GE(bound, 1) << name;
    }
    // The parameter at index 28 is checked separately: it must be shown by the BBDClockDisplay
    // text display.
    const auto* clock = findControl("BBDClockDisplay");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->element, Element::textDisplay);
    EXPECT_EQ(clock->param, p.manager.getNameOf(28));
}

TEST(PanelDescription, EveryBindingNamesAParameterOfAKindItsControlAccepts)
{
    Parameters p;
    for (const auto& c : controls())
    {
        // Controls bound to no parameter, such as panels, are skipped.
        if (c.param.isEmpty())
            continue;
        auto* parameter = p.manager.getParameter(c.param);
        // ASSERT ends the whole test at the first unknown name, so later controls go unchecked
        // until it is corrected.
        ASSERT_NE(parameter, nullptr) << c.name << " names " << c.param;
        // Knobs need a float, switches an enum, buttons a bool and the preset name a string
        // parameter; the remaining elements accept any kind.
        switch (c.element)
        {
        case Element::knob:
            EXPECT_NE(dynamic_cast<FloatParameter*>(parameter), nullptr) << c.name;
            break;
        case Element::switchControl:
            EXPECT_NE(dynamic_cast<EnumParameter*>(parameter), nullptr) << c.name;
            break;
        case Element::button:
            EXPECT_NE(dynamic_cast<BoolParameter*>(parameter), nullptr) << c.name;
            break;
        case Element::presetName:
            EXPECT_NE(dynamic_cast<StringParameter*>(parameter), nullptr) << c.name;
            break;
        case Element::panel:
        case Element::anim:
        case Element::multiState:
        case Element::textDisplay:
            break;
        }
    }
}

TEST(PanelDescription, TheNamesTheEditorsLookUpExistWithTheirKinds)
{
    // Each name is paired with the element kind its control must have.
    const std::pair<const char*, Element> expected[] = {
        {"Settings", Element::anim},
        {"PresetName", Element::presetName},
        {"PresetPrevious", Element::button},
        {"PresetNext", Element::button},
        {"PresetSave", Element::button},
        {"MidiLearnButton", Element::multiState},
        {"LeftVUMeter", Element::anim},
        {"RightVUMeter", Element::anim},
        {"DelayOffsetRSKnob", Element::knob},
        {"DelayOffsetRSKnobLinked", Element::knob},
        {"LFOFreePanel", Element::panel},
        {"LFORateRSKnob", Element::knob},
        {"LFORateRSKnobLinked", Element::knob},
        {"LFOSyncPanel", Element::panel},
        {"LFONoteRateRSSwitch", Element::switchControl},
        {"LFONoteRateRSSwitchLinked", Element::switchControl},
        {"LFODepthRSKnob", Element::knob},
        {"LFODepthRSKnobLinked", Element::knob},
        {"FeedbackRSKnob", Element::knob},
        {"FeedbackRSKnobLinked", Element::knob},
    };
    for (const auto& [name, element] : expected)
    {
        const auto* c = findControl(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->element, element) << name;
        const juce::String wanted(name);
        // The count runs over the whole list, so a second control with the same name fails even
        // when the first has the right kind.
        EXPECT_EQ(std::count_if(controls().begin(), controls().end(),
                                [&](const Control& other) { return other.name == wanted; }),
                  1)
            << name << " must be unique, or the editor finds only the first";
    }
}

TEST(PanelDescription, LinkedTwinsShareTheirPlaceAndParameterAndLookSubordinate)
{
    int twins = 0;
    for (const auto& linked : controls())
    {
        if (!linked.name.endsWith("Linked"))
            continue;
        ++twins;
        // Dropping six characters strips the "Linked" suffix to give the plain control's name.
        const auto* plain = findControl(linked.name.dropLastCharacters(6));
        ASSERT_NE(plain, nullptr) << linked.name;
        EXPECT_EQ(linked.bounds, plain->bounds);
        EXPECT_EQ(linked.param, plain->param);
        EXPECT_EQ(linked.parent, plain->parent);
        // Zero means no group; twins must share a non-zero group, which takeTurns in the geometry
        // tests relies on to let them overlap.
        EXPECT_NE(linked.twinGroup, 0);
        EXPECT_EQ(linked.twinGroup, plain->twinGroup);
        EXPECT_TRUE(findStrip(linked.strip)->subordinate) << linked.name;
        EXPECT_FALSE(findStrip(plain->strip)->subordinate) << plain->name;
    }
    // Five twins, one for each link pair.
    EXPECT_EQ(twins, 5);
}

TEST(PanelDescription, EveryKnobShowsItsValueBelowItAndItsNameBelowThat)
{
    for (const auto& knob : controls())
    {
        // Skipped: elements other than knobs and switches, Linked twins (their plain twin sits at
        // the same place) and segmented strips.
        if ((knob.element != Element::knob && knob.element != Element::switchControl) || knob.name.endsWith("Linked")
            || findStrip(knob.strip)->art == Art::segments)
            continue;
        const auto centreX = knob.bounds.getCentreX();
        // The value display is matched by the same parameter and the same horizontal centre, and
        // must start strictly below the knob.
        const auto value = std::find_if(controls().begin(), controls().end(), [&](const Control& c) {
            return c.element == Element::textDisplay && c.param == knob.param && c.bounds.getCentreX() == centreX;
        });
        ASSERT_NE(value, controls().end()) << knob.name;
        EXPECT_GT(value->bounds.getY(), knob.bounds.getBottom()) << knob.name;
        // The name caption must share the knob's parent and centre x, and start at or below the
        // value display's bottom edge.
        const auto name = std::find_if(captions().begin(), captions().end(), [&](const Caption& c) {
            return c.parent == knob.parent && c.bounds.getCentreX() == centreX && c.bounds.getY() >= value->bounds.getBottom();
        });
        EXPECT_NE(name, captions().end()) << knob.name;
    }
}

TEST(PanelDescription, SectionsFollowTheSignalAndHoldTheirControls)
{
    juce::StringArray titles;
    for (const auto& s : sections())
        titles.add(s.title);
    // Section titles must come in signal-flow order, from input to output.
    EXPECT_EQ(titles, juce::StringArray({"INPUT", "DELAY", "LFO", "BBD", "FEEDBACK", "OUTPUT"}));

    const std::pair<const char*, const char*> expected[] = {
        {"Preamp", "INPUT"}, {"M/S Mode", "INPUT"}, {"Channels Crossfade", "INPUT"},
        {"Delay Offset L/M", "DELAY"}, {"Delay Offset Link", "DELAY"}, {"Delay Offset R/S", "DELAY"},
        {"LFO Rate L/M", "LFO"}, {"LFO Note Rate R/S", "LFO"}, {"LFO Depth R/S", "LFO"}, {"LFO Sync", "LFO"},
        {"LFO Phase Shift", "LFO"}, {"LFO Voltage Curve", "LFO"}, {"BBD Length", "BBD"},
        {"BBD Frequency Range", "BBD"}, {"Current BBD Frequency", "BBD"}, {"Feedback L/M", "FEEDBACK"},
        {"Feedback Link", "FEEDBACK"}, {"Low Cut", "FEEDBACK"}, {"Gain R/S", "OUTPUT"},
        {"Mistress Auto Mix Mode", "OUTPUT"}, {"FX Amount", "OUTPUT"}, {"Output Volume", "OUTPUT"},
    };
    // Every control bound to a listed parameter must sit inside the expected section; a parameter
    // with no control passes here, since the first test checks presence.
    for (const auto& [param, title] : expected)
        for (const auto& c : controls())
            if (c.param == param)
            {
                const auto* section = sectionOf(c);
                ASSERT_NE(section, nullptr) << c.name;
                EXPECT_EQ(section->title, title) << c.name;
            }
    // Both meters must lie inside the OUTPUT section.
    for (const auto* meter : {"LeftVUMeter", "RightVUMeter"})
    {
        EXPECT_EQ(sectionOf(*findControl(meter))->title, "OUTPUT");
    }
}

TEST(PanelDescription, LeftMidControlsSitLeftOfTheirRightSideTwinWithTheLinkBetween)
{
    // Each row lists the left/mid control, the link button and the right/side control.
    const char* pairs[][3] = {
        {"DelayOffsetLMKnob", "DelayOffsetLinkButton", "DelayOffsetRSKnob"},
        {"LFORateLMKnob", "LFORateLinkButton", "LFORateRSKnob"},
        {"LFONoteRateLMSwitch", "LFONoteRateLinkButton", "LFONoteRateRSSwitch"},
        {"LFODepthLMKnob", "LFODepthLinkButton", "LFODepthRSKnob"},
        {"FeedbackLMKnob", "FeedbackLinkButton", "FeedbackRSKnob"},
    };
    for (const auto& names : pairs)
    {
        const auto* lm = findControl(names[0]);
        const auto* link = findControl(names[1]);
        const auto* rs = findControl(names[2]);
        ASSERT_TRUE(lm != nullptr && link != nullptr && rs != nullptr) << names[0];
        // Left to right without overlap; touching edges are allowed.
        EXPECT_LE(lm->bounds.getRight(), link->bounds.getX()) << names[0];
        EXPECT_LE(link->bounds.getRight(), rs->bounds.getX()) << names[0];
        EXPECT_EQ(lm->bounds.getCentreY(), link->bounds.getCentreY()) << names[0];
        EXPECT_EQ(rs->bounds.getCentreY(), link->bounds.getCentreY()) << names[0];
        // Doubling keeps the check in integers: the link's centre must be the exact midpoint, e.g.
        // centres at 100 and 300 need the link centred at 200.
        EXPECT_EQ(link->bounds.getCentreX() * 2, lm->bounds.getCentreX() + rs->bounds.getCentreX()) << names[0];
    }
}

// The value displays take their parameter's name and widest texts from the
// parameter table, and every parameter the table gives such texts has one.
TEST (PanelDescription, ValueDisplaysTakeTheirLabelsFromTheParameterTable)
{
    Parameters p;
    std::set<int> displayed;
    for (const auto& c : controls())
    {
        if (c.element != Element::textDisplay)
            continue;
        const auto* parameter = p.manager.getParameter (c.param);
        ASSERT_NE (parameter, nullptr) << c.name;
        // The table is indexed by the manager's index, and the display's param must equal the
        // table's name for that index.
        const auto* info = MirelundParameterTable::find (parameter->getIndex());
        ASSERT_NE (info, nullptr) << c.name;
        EXPECT_EQ (c.param, juce::String (info->name));
        juce::StringArray expected;
        // Null entries of longestTexts are skipped; the remaining texts must match the control's
        // in order.
        for (const auto* text : info->longestTexts)
            if (text != nullptr)
                expected.add (text);
        EXPECT_FALSE (expected.isEmpty()) << c.name;
        EXPECT_EQ (c.longestTexts, expected) << c.name;
        displayed.insert (info->index);
    }
    // The reverse direction: an entry with a first longest text must be shown by a display;
    // displayed is a set, so the count is 0 or 1.
    for (const auto& info : MirelundParameterTable::all())
    {
        if (info.longestTexts[0] != nullptr)
        {
            EXPECT_EQ (displayed.count (info.index), 1u) << info.name;
        }
    }
}
