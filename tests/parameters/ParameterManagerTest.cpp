/*
 * Tests the generic ParameterManager against small definition documents. document wraps param
 * elements in the header and root element, and DefinitionManager from the test support builds a
 * loaded manager from such a text. Managers made from null data hold only the nine common
 * parameters at 100000..100008. The tests cover which class each type and subtype creates,
 * attribute parsing, format keywords, uniqueness of index and name, and groups. They also cover
 * lookups of unknowns, loading and filling presets over half-open index ranges, default snapshots,
 * listener registration, and the virtual hooks a subclass can override.
 */
#include "ParameterTestSupport.h"

#include "parameters/BoolParameter.h"
#include "parameters/CommonFloatParameters.h"
#include "parameters/EnumParameter.h"
#include "parameters/FloatParameter.h"
#include "parameters/IntParameter.h"
#include "parameters/NoteParameter.h"
#include "parameters/ParameterFormatter.h"
#include "parameters/StringParameter.h"
#include "parameters/ValueFormats.h"

#include <gtest/gtest.h>

#include <climits>

using mirelund::test::DefinitionManager;
using mirelund::test::numCommonParameters;
using mirelund::test::ranges;
using mirelund::test::RecordingListener;
using mirelund::test::TestPresetValues;

namespace
{
juce::String document (const juce::String& body)
{
    // Uses the same CR LF line ends and single-quoted attributes as the embedded flanger
    // definition.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<PluginParameters application='Test'>\r\n" + body
           + "\r\n</PluginParameters>\r\n";
}
} // namespace

TEST (ParameterManager, StartsWithTheCommonParameters)
{
    ParameterManager manager (nullptr, 0);
    // With null data and size 0 there is nothing to read, so only the common parameters exist.
    manager.loadDefinition(); // no definition: nothing more
    ASSERT_EQ (manager.getNumParameters(), numCommonParameters);

    const char* names[] = { "Preset Name", "Settings", "About", "Preset Previous", "Preset Next",
                            "Preset Browse", "Preset Init", "Preset Reload", "Preset Save" };
    for (int i = 0; i < numCommonParameters; ++i)
    {
        auto* p = manager.getParameterAt (i);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getIndex(), 100000 + i);
        EXPECT_EQ (p->getName(), names[i]);
        EXPECT_FALSE (p->isAutomatable());
        EXPECT_EQ (p->getFormat(), 0);
        // Every common parameter after Preset Name is a BoolParameter that starts off; Preset Name
        // itself is a StringParameter reading "---".
        if (i > 0)
        {
            EXPECT_NE (dynamic_cast<BoolParameter*> (p), nullptr);
            EXPECT_FALSE (p->getBoolValue());
        }
    }
    EXPECT_NE (dynamic_cast<StringParameter*> (manager.getParameter (100000)), nullptr);
    EXPECT_EQ (manager.getValueText (100000), "---");
    EXPECT_EQ (manager.getParameterAt (numCommonParameters), nullptr);
    EXPECT_EQ (manager.getParameterAt (-1), nullptr);

    // The common group's end is exclusive: 100000 + 9 = 100009.
    ASSERT_EQ (manager.getGroups().size(), 1);
    EXPECT_EQ (manager.getGroups()[0].name, "Common parameters");
    EXPECT_EQ (manager.getGroups()[0].start, 100000);
    EXPECT_EQ (manager.getGroups()[0].end, 100009);
}

TEST (ParameterManager, DefinitionKindsAndAttributes)
{
    // The rows probe the reader: an int without bounds, reversed bounds, switch kinds with unusual
    // spellings, curved subtypes, a wrongly cased format, a random value and an upper-case tag.
    DefinitionManager manager (document (
        "<param index='0' name='Plain' value='0.25' auto='1' unit=' dB' format='decimal.2'/>"
        "<param index='1' name='Full Int' type='int' value='-5' meta='yes' affectLatency='T'/>"
        "<param index='2' name='Reversed' type='float' min='1' max='0' value='0.5'/>"
        "<param index='3' name='Text' type='string' value='hello'/>"
        "<param index='4' name='B' type='bool' value='on'/>"
        "<param index='5' name='S' type='state' value='ON'/>"
        "<param index='6' name='L' type='logic' value='1'/>"
        "<param index='7' name='A' type='answer' value='yes'/>"
        "<param index='8' name='E' type='enum' enum='a;b;c' value='b'/>"
        "<param index='9' name='N' type='note' value='A#5'/>"
        "<param index='10' name='Vol' subtype='OutputVolume' min='-96' max='12' value='0'/>"
        "<param index='11' name='Att' subtype='AttDec1To500' min='1' max='500' value='20'/>"
        "<param index='12' name='Freq' subtype='Freq2To22kHz' min='2' max='22000' value='2000'/>"
        "<param index='13' name='Bad Case Format' format='Decimal.1'/>"
        "<param index='14' name='Random' type='int' min='3' max='7' value='Random'/>"
        "<PARAM index='15' name='Upper Case Tag' type='float'/>"));

    EXPECT_EQ (manager->getNumParameters(), numCommonParameters + 16);
    EXPECT_EQ (manager->getApplicationName(), "Test");

    auto* plain = dynamic_cast<FloatParameter*> (manager->getParameter ("Plain"));
    ASSERT_NE (plain, nullptr);
    EXPECT_EQ (plain->getValue(), 0.25f);
    EXPECT_TRUE (plain->isAutomatable());
    EXPECT_FALSE (plain->isMetaParameter());
    EXPECT_EQ (plain->getUnit(), " dB");
    EXPECT_EQ (plain->getFormat(), ValueFormats::decimal2);
    // Plain is 0.25 with decimal.2 and unit " dB", so it shows two decimals and a plus sign, with
    // the unit appended along with its own leading space.
    EXPECT_EQ (plain->getText(), "+0.25 dB");

    auto* fullInt = dynamic_cast<IntParameter*> (manager->getParameter (1));
    ASSERT_NE (fullInt, nullptr);
    EXPECT_EQ (fullInt->getMinimum(), INT_MIN);
    EXPECT_EQ (fullInt->getMaximum(), INT_MAX);
    EXPECT_EQ (fullInt->getIntValue(), -5);
    // meta='yes' and affectLatency='T' both read as true. With no auto attribute the parameter is
    // not automatable, unlike index 0 with auto='1'.
    EXPECT_TRUE (fullInt->isMetaParameter());
    EXPECT_TRUE (fullInt->affectsLatency());
    EXPECT_FALSE (fullInt->isAutomatable());

    auto* reversed = dynamic_cast<FloatParameter*> (manager->getParameter (2));
    ASSERT_NE (reversed, nullptr);
    // min='1' max='0' is stored swapped, as 0..1.
    EXPECT_EQ (reversed->getMinimum(), 0.0f);
    EXPECT_EQ (reversed->getMaximum(), 1.0f);
    EXPECT_EQ (reversed->getValue(), 0.5f);

    EXPECT_EQ (manager->getValueText (3), "hello");
    // Each switch kind keeps its own spelling: the bool prints "true" for 'on', the state prints
    // "On" for 'ON', the logic prints "1" and the answer prints "yes".
    EXPECT_EQ (manager->getValueText (4), "true");
    EXPECT_EQ (manager->getValueText (5), "On");
    EXPECT_EQ (manager->getValueText (6), "1");
    EXPECT_EQ (manager->getValueText (7), "yes");
    EXPECT_EQ (manager->getValueText (8), "b");
    EXPECT_EQ (manager->getValueText (9), "A#5");
    EXPECT_NE (dynamic_cast<LogicParameter*> (manager->getParameter (6)), nullptr);
    EXPECT_NE (dynamic_cast<AnswerParameter*> (manager->getParameter (7)), nullptr);
    EXPECT_NE (dynamic_cast<NoteParameter*> (manager->getParameter (9)), nullptr);

    auto* volume = dynamic_cast<CommonFloatParameters::OutputVolume*> (manager->getParameter (10));
    ASSERT_NE (volume, nullptr);
    // The subtypes are curved. OutputVolume's 0 on -96..12 reads 0.5 where a linear map would give
    // 96/108 ≈ 0.889. Freq2To22kHz's 2000 on 2..22000 reads 0.5 where a linear map would give
    // about 0.091.
    EXPECT_NEAR (volume->getNormalisedValue(), 0.5f, 1e-6f);
    EXPECT_NE (dynamic_cast<CommonFloatParameters::AttDec1To500*> (manager->getParameter (11)), nullptr);
    EXPECT_NEAR (manager->getParameter (11)->getNormalisedValue(), 0.5f, 1e-5f);
    EXPECT_NE (dynamic_cast<CommonFloatParameters::Freq2To22kHz*> (manager->getParameter (12)), nullptr);
    EXPECT_NEAR (manager->getParameter (12)->getNormalisedValue(), 0.5f, 1e-5f);

    // Format keywords are case-sensitive, so 'Decimal.1' leaves format 0.
    EXPECT_EQ (manager->getParameter (13)->getFormat(), 0);
    const auto random = manager->getParameter (14)->getIntValue();
    // value='Random' draws from the clock instead of parsing a number.
    EXPECT_TRUE (random >= 3 && random <= 7) << random; // the clock, clamped into [3, 7]
    EXPECT_NE (manager->getParameter ("Upper Case Tag"), nullptr);
}

TEST (ParameterManager, FormatKeywordsMapToTheirCodes)
{
    // The nineteen valid keywords map to codes 1..19 in order; wrong case, an unknown precision,
    // an empty text and a leading space all give 0.
    const std::pair<const char*, int> keywords[] = {
        { "integer", 1 }, { "decimal_nosign.1", 2 }, { "decimal_nosign.2", 3 }, { "decimal", 4 },
        { "decimal.1", 5 }, { "decimal.2", 6 }, { "decimal.3", 7 }, { "decimal.1-inf", 8 },
        { "decimalKilo.1", 9 }, { "decimalKilo.2", 10 }, { "decimalOrKilo", 11 }, { "decimalOrKilo.1", 12 },
        { "decimalOrKilo.2", 13 }, { "significantPlaces.2", 14 }, { "significantPlaces.3", 15 },
        { "significantPlaces.4", 16 }, { "crossfade", 17 }, { "nanosMillis", 18 }, { "nanosMillisShort", 19 },
        { "Decimal.1", 0 }, { "decimal.4", 0 }, { "", 0 }, { " integer", 0 },
    };
    juce::String body;
    for (int i = 0; i < (int) std::size (keywords); ++i)
        body << "<param index='" << i << "' name='p" << i << "' format='" << keywords[i].first << "'/>";
    DefinitionManager manager (document (body));

    for (int i = 0; i < (int) std::size (keywords); ++i)
    {
        auto* p = manager->getParameter (i);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getFormat(), keywords[i].second) << keywords[i].first;
    }
}

TEST (ParameterManager, DuplicatesKeepTheFirst)
{
    DefinitionManager manager (document ("<param index='3' name='First' value='0.25'/>"
                                         "<param index='3' name='Second' value='0.75'/>"
                                         "<param index='4' name='First' value='0.5'/>"));
    // Only the first entry survives. The second index 3 clashes on its index and index 4 clashes
    // on its name, so a parameter is refused when either is already taken.
    EXPECT_EQ (manager->getNumParameters(), numCommonParameters + 1);
    EXPECT_EQ (manager->getParameter (3)->getName(), "First");
    EXPECT_EQ (manager->getParameter (3)->getValue(), 0.25f);
    EXPECT_EQ (manager->getParameter ("Second"), nullptr);
    EXPECT_EQ (manager->getParameter (4), nullptr);
}

TEST (ParameterManager, AddParameterRules)
{
    ParameterManager manager (nullptr, 0);
    auto* p = new FloatParameter (1, "one", 0.0f, 1.0f, 0.0f);
    EXPECT_TRUE (manager.addParameter (p));
    // addParameter with a raw pointer takes ownership, and handing over the same pointer again is
    // refused rather than owned twice.
    EXPECT_FALSE (manager.addParameter (p)); // the same object again: nothing changes, still owned once
    EXPECT_EQ (manager.getParameter (1), p);
    EXPECT_FALSE (manager.addParameter (std::make_unique<FloatParameter> (1, "other", 0.0f, 1.0f, 0.0f)));
    EXPECT_FALSE (manager.addParameter (std::make_unique<FloatParameter> (2, "one", 0.0f, 1.0f, 0.0f)));
    EXPECT_FALSE (manager.addParameter (nullptr));
    EXPECT_EQ (manager.getNumParameters(), numCommonParameters + 1);
    // getParameterAt follows insertion order, so the first added parameter sits right after the
    // nine common ones.
    EXPECT_EQ (manager.getParameterAt (numCommonParameters), p); // insertion order
}

TEST (ParameterManager, GroupsRecordTheirChildrenRangeSortedByStart)
{
    DefinitionManager manager (document ("<group name='Late'>"
                                         "  <param index='7' name='g7'/><param index='3' name='g3'/><param index='5' name='g5'/>"
                                         "  <group name='Nested'><param index='40' name='nested'/></group>"
                                         "  <knob index='50' name='not a param'/>"
                                         "</group>"
                                         "<param index='1' name='top'/>"
                                         "<group name='Early'><param index='0' name='g0'/></group>"
                                         "<group name='Empty'/>"));
    // Five parameters are made: g7, g3, g5, top and g0. The param in the nested group and the knob
    // element are skipped.
    EXPECT_EQ (manager->getNumParameters(), numCommonParameters + 5);
    EXPECT_EQ (manager->getParameter (40), nullptr); // groups do not nest

    const auto& groups = manager->getGroups();
    ASSERT_EQ (groups.size(), 4);
    for (int i = 1; i < groups.size(); ++i)
        EXPECT_LE (groups[i - 1].start, groups[i].start);

    auto find = [&] (const juce::String& name) {
        for (const auto& g : groups)
            if (g.name == name)
                return g;
        // The sentinel makes a missing group fail every range check below.
        return ParameterGroup { "missing", -1, -1 };
    };
    // A group's range runs from its smallest child index to one past its largest, whatever the
    // order. So children 7, 3 and 5 give 3..8, and a group with no children gets a start equal to
    // its end.
    EXPECT_EQ (find ("Late").start, 3);
    EXPECT_EQ (find ("Late").end, 8);
    EXPECT_EQ (find ("Early").start, 0);
    EXPECT_EQ (find ("Early").end, 1);
    EXPECT_EQ (find ("Empty").start, find ("Empty").end);
    EXPECT_EQ (find ("Common parameters").start, 100000);
}

TEST (ParameterManager, LookupsOfUnknownsGiveEmptyResults)
{
    DefinitionManager manager (document ("<param index='0' name='Known' type='state' value='On'/>"));
    // Unknown indexes and names give null, -1, an empty text or false, and setters aimed at them
    // change nothing and add no parameter.
    EXPECT_EQ (manager->getParameter (77), nullptr);
    EXPECT_EQ (manager->getParameter ("Unknown"), nullptr);
    EXPECT_EQ (manager->getIndexOf ("Unknown"), -1);
    EXPECT_EQ (manager->getIndexOf ("Known"), 0);
    EXPECT_EQ (manager->getNameOf (77), "");
    EXPECT_EQ (manager->getNameOf (0), "Known");
    EXPECT_EQ (manager->getValueText (77), "");
    EXPECT_FALSE (manager->getBoolValue (77));
    EXPECT_TRUE (manager->getBoolValue (0));
    manager->setBoolValue (77, true);
    manager->setValueFromText (77, "x");
    EXPECT_EQ (manager->getNumParameters(), numCommonParameters + 1);

    manager->setBoolValue (0, false);
    EXPECT_EQ (manager->getValueText (0), "Off");
    // A state parameter's text is matched without regard to case, so "on" sets it to On.
    manager->setValueFromText (0, "on");
    EXPECT_EQ (manager->getValueText (0), "On");
    mirelund::test::drainMessageLoop();
}

namespace
{
class LockingManager : public ParameterManager
{
public:
    using ParameterManager::ParameterManager;
    // Locks index 2 only, so loadValues must skip it.
    bool isParameterLocked (int index) const override { return index == 2; }
};
} // namespace

TEST (ParameterManager, LoadValuesAppliesEntriesInsideRangesOnly)
{
    const auto xml = document ("<param index='0' name='a'/><param index='2' name='locked'/>"
                               "<param index='27' name='last'/><param index='28' name='outside'/>"
                               "<param index='40' name='second range'/>");
    LockingManager manager (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
    manager.loadDefinition();
    RecordingListener sync;
    manager.addSyncListenerToAll (&sync);

    TestPresetValues preset;
    // Worked count: inside [0, 28) and [40, 41) the applied entries are index 0 twice, 27 and 40,
    // giving four notifications. Index 2 is locked, 28 falls on the exclusive end, and 100000 and
    // 99 lie outside every range.
    preset.entries = { { 28, "0.9" }, { 0, "0.1" }, { 0, "0.3" }, { 2, "0.9" }, { 27, "0.5" },
                       { 100000, "Injected" }, { 40, "0.7" }, { 99, "0.2" } };
    manager.loadValues (preset, ranges ({ { 0, 28 }, { 40, 41 } }));

    EXPECT_FLOAT_EQ (manager.getParameter (0)->getValue(), 0.3f); // stored order: the later entry wins
    EXPECT_EQ (manager.getParameter (2)->getValue(), 0.0f);       // locked
    EXPECT_FLOAT_EQ (manager.getParameter (27)->getValue(), 0.5f);
    EXPECT_EQ (manager.getParameter (28)->getValue(), 0.0f);       // outside [0, 28)
    EXPECT_FLOAT_EQ (manager.getParameter (40)->getValue(), 0.7f);
    EXPECT_EQ (manager.getValueText (100000), "---");
    EXPECT_EQ (sync.count ("changed"), 4); // with notification
    manager.removeSyncListenerFromAll (&sync);
    mirelund::test::drainMessageLoop();
}

TEST (ParameterManager, FillPresetReplacesEntriesSortedByIndex)
{
    DefinitionManager manager (document ("<param index='5' name='five' value='0.5'/>"
                                         "<param index='1' name='one' type='state' value='On'/>"
                                         "<param index='3' name='three' type='enum' enum='x;y' value='y'/>"));
    TestPresetValues preset;
    preset.entries = { { 99, "stale" } };
    // Existing entries are replaced, not merged, so the stale 99 is gone. Every parameter inside
    // the ranges (1, 3, 5 and the nine common ones) is written as its value text, sorted by index.
    manager->fillPreset (preset, ranges ({ { 0, 4 }, { 5, 6 }, { 100000, INT_MAX } }));

    const std::vector<std::pair<int, juce::String>> expected = { { 1, "On" }, { 3, "y" }, { 5, "0.5" }, { 100000, "---" },
                                                                 { 100001, "false" }, { 100002, "false" },
                                                                 { 100003, "false" }, { 100004, "false" },
                                                                 { 100005, "false" }, { 100006, "false" },
                                                                 { 100007, "false" }, { 100008, "false" } };
    EXPECT_EQ (preset.entries, expected);

    // Round trip: the filled values load back into a fresh manager.
    DefinitionManager other (document ("<param index='5' name='five'/><param index='1' name='one' type='state'/>"
                                       "<param index='3' name='three' type='enum' enum='x;y'/>"));
    // The texts load back through each parameter's text setter, so a fresh manager ends with the
    // same value texts.
    other->loadValues (preset, ranges ({ { 0, 28 } }));
    for (int index : { 1, 3, 5 })
        EXPECT_EQ (other->getValueText (index), manager->getValueText (index));
    mirelund::test::drainMessageLoop();
}

TEST (ParameterManager, DefaultsAreSnapshots)
{
    DefinitionManager manager (document ("<param index='0' name='a' value='0.3'/>"));
    // Defaults read 0 until storeDefaults takes a snapshot of every parameter's current normalised
    // value; later changes leave that snapshot alone.
    EXPECT_EQ (manager->getDefaultNormalisedValue (0), 0.0f); // nothing stored yet
    manager->storeDefaults();
    manager->getParameter (0)->setValue (0.9f, false);
    EXPECT_FLOAT_EQ (manager->getDefaultNormalisedValue (0), 0.3f);
    EXPECT_EQ (manager->getDefaultNormalisedValue (100000), 0.0f);

    manager->addParameter (std::make_unique<FloatParameter> (7, "late", 0.0f, 1.0f, 0.8f));
    // A parameter added after the snapshot has default 0 until the next storeDefaults. That call
    // also replaces the other defaults with their current values, hence 0.9 for index 0.
    EXPECT_EQ (manager->getDefaultNormalisedValue (7), 0.0f);
    manager->storeDefaults();
    EXPECT_FLOAT_EQ (manager->getDefaultNormalisedValue (7), 0.8f);
    EXPECT_FLOAT_EQ (manager->getDefaultNormalisedValue (0), 0.9f);
}

TEST (ParameterManager, ListenersByRangeAndToAll)
{
    DefinitionManager manager (document ("<param index='0' name='a'/><param index='5' name='b'/>"
                                         "<param index='9' name='c'/><param index='12' name='d'/>"));
    RecordingListener inRanges, everyone;
    // Ranges are half-open, so [0, 1) and [9, 12) cover 0 and 9 but neither 12 nor 5.
    manager->addListenerToRanges (ranges ({ { 0, 1 }, { 9, 12 } }), &inRanges, true);
    manager->addAsyncListenerToAll (&everyone);

    for (int index : { 0, 5, 9, 12, 100001 })
        manager->getParameter (index)->setBoolValue (true, true);
    mirelund::test::drainMessageLoop();

    std::vector<int> heard;
    for (const auto& e : inRanges.events())
        heard.push_back (e.index);
    EXPECT_EQ (heard, (std::vector<int> { 0, 9 }));
    // Each of the five parameters changes once from off to on, so the listener on all parameters,
    // the common ones included, hears five changes.
    EXPECT_EQ (everyone.count ("changed"), 5);

    manager->removeAsyncListenerFromAll (&everyone);
    manager->getParameter (5)->setBoolValue (false, true);
    mirelund::test::drainMessageLoop();
    // After removal, the change to index 5 reaches no one, so the count stays at 5.
    EXPECT_EQ (everyone.count ("changed"), 5);
}

namespace
{
// Overrides the hooks the reader and the text path call: it counts factory-made floats and loaded
// calls, and formats only index 1, with its own text.
class HookManager : public ParameterManager, public ParameterFormatter
{
public:
    using ParameterManager::ParameterManager;

    std::unique_ptr<FloatParameter> createFloatParameter (int index, const juce::String& name, float minimum,
                                                          float maximum, float defaultValue) override
    {
        ++floatsCreated;
        return ParameterManager::createFloatParameter (index, name, minimum, maximum, defaultValue);
    }
    ParameterFormatter* getFormatter (int index) override { return index == 1 ? this : nullptr; }
    juce::String formatValue (const Parameter& p) const override { return "custom " + p.getValueText(); }
    void parametersLoaded() override { ++loadedCalls; }

    int floatsCreated = 0;
    int loadedCalls = 0;
};
} // namespace

TEST (ParameterManager, HooksAreUsedByTheReader)
{
    const auto xml = document ("<param index='0' name='plain' unit='Hz' value='0.5'/>"
                               "<param index='1' name='formatted' value='0.5' unit='Hz'/>"
                               "<param index='2' name='curve' subtype='OutputVolume'/>");
    HookManager manager (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
    manager.loadDefinition();

    // Indexes 0 and 1 come from the factory, while index 2's subtype is built without it.
    EXPECT_EQ (manager.floatsCreated, 2); // subtypes do not go through the factory
    // parametersLoaded runs once per loadDefinition.
    EXPECT_EQ (manager.loadedCalls, 1);
    EXPECT_EQ (manager.getParameter (0)->getFormatter(), nullptr);
    // Without a formatter, the text is the value text followed directly by the unit, with no space
    // added.
    EXPECT_EQ (manager.getParameter (0)->getText(), "0.5Hz");
    EXPECT_EQ (manager.getParameter (1)->getText(), "custom 0.5"); // a formatter's text gets no unit

    // The base manager's own defaults.
    ParameterManager base (nullptr, 0);
    // The base formatValue gives that same value text plus unit.
    EXPECT_EQ (base.formatValue (*manager.getParameter (0)), "0.5Hz");
    EXPECT_FALSE (base.isParameterLocked (0));
    // Among the common parameters, the base enables the menu for 100007 but not for 100008. It
    // hides the value of 100003, 100004 and 100008, and shows it for 100000 and 100005.
    EXPECT_TRUE (base.isParameterMenuEnabled (*base.getParameter (100007)));
    EXPECT_FALSE (base.isParameterMenuEnabled (*base.getParameter (100008)));
    for (int index : { 100003, 100004, 100008 })
        EXPECT_FALSE (base.isParameterValueShown (*base.getParameter (index))) << index;
    for (int index : { 100000, 100005 })
        EXPECT_TRUE (base.isParameterValueShown (*base.getParameter (index))) << index;
}
