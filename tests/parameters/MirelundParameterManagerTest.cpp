/*
 * Checks the flanger's embedded parameter definition and what MirelundParameterManager builds from
 * it. The raw document is inspected for its byte size, CR LF line ends, quoting, comment markers
 * and index order. Loaded managers are checked for each parameter's name, class, default text and
 * automation flag, for which indexes get the manager as formatter, and for the display texts it
 * produces. LoadedManager adds two clones of Processing Quality at 100009 and 100010. Display
 * cases first set link switches through the manager, because a parameter behind an active link
 * shows "Inactive".
 */
#include "ParameterTestSupport.h"

#include "parameters/BoolParameter.h"
#include "parameters/EnumParameter.h"
#include "parameters/FloatParameter.h"
#include "parameters/MirelundParameterManager.h"

#include <gtest/gtest.h>

using mirelund::test::numCommonParameters;

namespace
{
juce::String definitionText()
{
    // The explicit byte count bounds the string, so the data needs no terminator.
    return juce::String::fromUTF8 (MirelundParameterManager::getDefinitionData(),
                                   (int) MirelundParameterManager::getDefinitionSize());
}

/** The flanger's manager after the plug-in shell's additions: 41 parameters. */
struct LoadedManager
{
    // The 41 parameters are the 9 common ones, the 30 from the definition and the two clones.
    LoadedManager()
    {
        manager.loadDefinition();
        auto* quality = manager.getParameter ("Processing Quality");
        // Each clone copies the item list and current selection, so both start at "Normal".
        manager.addParameter (quality->clone (100009, "Real-time Processing Quality"));
        manager.addParameter (quality->clone (100010, "Offline Processing Quality"));
    }

    MirelundParameterManager manager;
};
} // namespace

TEST (MirelundDefinition, DocumentShape)
{
    const auto text = definitionText();
    // The decoded text re-encodes to exactly the declared size, so decoding neither dropped nor
    // added bytes.
    EXPECT_EQ ((size_t) text.getNumBytesAsUTF8(), MirelundParameterManager::getDefinitionSize());
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"));
    EXPECT_TRUE (text.endsWith ("</PluginParameters>\r\n"));

    // Every line ends in CR LF: no bare LF, no bare CR.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfAnyOf ("\r\n"), -1);

    // Attributes are single-quoted (the declaration is the only double-quoted part).
    EXPECT_EQ (text.fromFirstOccurrenceOf ("?>", false, false).indexOfChar ('"'), -1);

    // The two markers split the indexes: 0..27 come before the internal marker, 28 sits between
    // the markers, and 29 follows the quality marker.
    const auto internal = text.indexOf ("<!-- Internal Parameters -->");
    const auto quality = text.indexOf ("<!-- Quality Parameter -->");
    ASSERT_GE (internal, 0);
    ASSERT_GT (quality, internal);
    EXPECT_GT (text.indexOf ("index='28'"), internal);
    EXPECT_LT (text.indexOf ("index='27'"), internal);
    EXPECT_GT (text.indexOf ("index='29'"), quality);
    EXPECT_LT (text.indexOf ("index='28'"), quality);

    const auto xml = juce::XmlDocument::parse (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PluginParameters"));
    EXPECT_EQ (xml->getStringAttribute ("application"), "Mirelund");
    // All 30 children are param elements whose index attributes count up from 0 in document order.
    // None of them carries the optional attributes the generic reader understands.
    EXPECT_EQ (xml->getNumChildElements(), 30);
    int expectedIndex = 0;
    for (auto* param : xml->getChildWithTagNameIterator ("param"))
    {
        EXPECT_EQ (param->getIntAttribute ("index", -1), expectedIndex++);
        for (const char* absent : { "unit", "format", "meta", "affectLatency", "subtype" })
            EXPECT_FALSE (param->hasAttribute (absent));
    }
}

TEST (MirelundDefinition, LoadsThirtyParametersPlusCommonAndClones)
{
    MirelundParameterManager bare;
    bare.loadDefinition();
    // Without the clones, the manager holds the common parameters plus the 30.
    EXPECT_EQ (bare.getNumParameters(), numCommonParameters + 30);
    EXPECT_EQ (bare.getApplicationName(), "Mirelund");

    LoadedManager loaded;
    auto& manager = loaded.manager;
    EXPECT_EQ (manager.getNumParameters(), 41);

    auto* noteRate = dynamic_cast<EnumParameter*> (manager.getParameter ("LFO Note Rate L/M"));
    ASSERT_NE (noteRate, nullptr);
    // The note-rate enum has 11 items and defaults to "1/4".
    EXPECT_EQ (noteRate->getItems().size(), 11);
    EXPECT_EQ (noteRate->getValueText(), "1/4");

    for (int index : { 100009, 100010 })
    {
        auto* clone = dynamic_cast<EnumParameter*> (manager.getParameter (index));
        ASSERT_NE (clone, nullptr);
        EXPECT_EQ (clone->getItems().joinIntoString (";"), "Draft;Normal;High;Ultra");
        EXPECT_EQ (clone->getValueText(), "Normal");
    }
}

// Float rows are checked by exact typeid, so a subclass of FloatParameter would fail, while state
// and enum rows accept any subclass through dynamic_cast. Only indexes below 28 are automatable,
// which leaves Current BBD Frequency and Processing Quality out.
TEST (MirelundDefinition, EveryParameterHasItsNameKindDefaultAndExposure)
{
    struct Row
    {
        int index;
        const char* name;
        const char* kind; // f float, s state, e enum
        const char* valueText;
    };
    const Row rows[] = {
        { 0, "Preamp", "f", "0" },
        { 1, "M/S Mode", "s", "Off" },
        { 2, "Channels Crossfade", "f", "0" },
        { 3, "Delay Offset L/M", "f", "0" },
        { 4, "Delay Offset R/S", "f", "0" },
        { 5, "Delay Offset Link", "s", "On" },
        { 6, "LFO Rate L/M", "f", "0.216" },
        { 7, "LFO Rate R/S", "f", "0.216" },
        { 8, "LFO Note Rate L/M", "e", "1/4" },
        { 9, "LFO Note Rate R/S", "e", "1/4" },
        { 10, "LFO Rate Link", "s", "On" },
        { 11, "LFO Depth L/M", "f", "0.332" },
        { 12, "LFO Depth R/S", "f", "0.332" },
        { 13, "LFO Depth Link", "s", "On" },
        { 14, "Feedback L/M", "f", "0.5" },
        { 15, "Feedback R/S", "f", "0.5" },
        { 16, "Feedback Link", "s", "On" },
        { 17, "LFO Sync", "e", "Off" },
        { 18, "LFO Phase Shift", "f", "0" },
        { 19, "LFO Voltage Curve", "e", "Mistress" },
        { 20, "BBD Length", "e", "256" },
        { 21, "BBD Frequency Range", "f", "0.6" },
        { 22, "Low Cut", "e", "Mistress" },
        { 23, "Gain L/M", "f", "1" },
        { 24, "Gain R/S", "f", "1" },
        { 25, "Mistress Auto Mix Mode", "s", "On" },
        { 26, "FX Amount", "f", "0.5" },
        { 27, "Output Volume", "f", "0.5" },
        { 28, "Current BBD Frequency", "f", "0" },
        { 29, "Processing Quality", "e", "Normal" },
    };

    MirelundParameterManager manager;
    manager.loadDefinition();
    for (const auto& row : rows)
    {
        auto* p = manager.getParameter (row.index);
        ASSERT_NE (p, nullptr) << row.index;
        EXPECT_EQ (p->getName(), row.name);
        EXPECT_EQ (p->getValueText(), row.valueText) << row.name;
        EXPECT_EQ (p->isAutomatable(), row.index < 28) << row.name;
        EXPECT_EQ (p->getUnit(), "");
        EXPECT_EQ (p->getFormat(), 0);
        const juce::String kind (row.kind);
        if (kind == "f")
            EXPECT_EQ (typeid (*p), typeid (FloatParameter)) << row.name;
        else if (kind == "s")
            EXPECT_NE (dynamic_cast<StateParameter*> (p), nullptr) << row.name;
        else
            EXPECT_NE (dynamic_cast<EnumParameter*> (p), nullptr) << row.name;
    }

    auto* bbd = dynamic_cast<FloatParameter*> (manager.getParameter (28));
    ASSERT_NE (bbd, nullptr);
    // The maximum matches the largest readout case, where 4054500 is shown as "4.05M".
    EXPECT_EQ (bbd->getMaximum(), 4054500.0f);
}

TEST (MirelundDefinition, FormatterIsAttachedExactlyWhereThereIsAProductText)
{
    MirelundParameterManager manager;
    manager.loadDefinition();
    // These are the parameters with a product text, including those that can show "Inactive"
    // behind a link. That is why 9 is listed while 8, which no link gates, keeps its plain item
    // text.
    const juce::Array<int> formatted { 0, 2, 3, 4, 6, 7, 9, 11, 12, 14, 15, 18, 21, 23, 24, 26, 27, 28 };
    for (int index = 0; index < 30; ++index)
    {
        // The manager is compared as a ParameterFormatter pointer, the base through which it is
        // handed out.
        auto* expected = formatted.contains (index) ? static_cast<ParameterFormatter*> (&manager) : nullptr;
        EXPECT_EQ (manager.getFormatter (index), expected) << index;
        EXPECT_EQ (manager.getParameter (index)->getFormatter(), expected) << index;
    }
    EXPECT_EQ (manager.getFormatter (100000), nullptr);
    // Index 100000 has no formatter, and formatting it through the manager anyway gives an empty
    // text.
    EXPECT_EQ (manager.formatValue (*manager.getParameter (100000)), ""); // no product text for it
}

namespace
{
// One display row: the parameter, the value to set, the switch values applied first, and the text
// getText must return.
struct DisplayCase
{
    int index;
    float value; // normalised for 0..27, the real value for 28
    std::vector<std::pair<int, bool>> switches;
    juce::String expected;
};

// Lets GoogleTest print a readable row when a case fails.
std::ostream& operator<< (std::ostream& out, const DisplayCase& c)
{
    return out << "index " << c.index << " at " << c.value << " -> \"" << c.expected.toStdString() << "\"";
}

class DisplayTexts : public ::testing::TestWithParam<DisplayCase>
{
};

// Turns off the five link switches 5, 10, 13, 16 and 25, which all default to On, so the
// parameters behind them show their own text.
const std::vector<std::pair<int, bool>> unlinked = { { 5, false }, { 10, false }, { 13, false }, { 16, false }, { 25, false } };
} // namespace

TEST_P (DisplayTexts, ShowTheProductText)
{
    const auto& c = GetParam();
    // A fresh manager per case, so switch changes from one row never reach another.
    LoadedManager loaded;
    auto& manager = loaded.manager;
    for (const auto& [index, on] : c.switches)
        manager.setBoolValue (index, on);

    auto* p = manager.getParameter (c.index);
    ASSERT_NE (p, nullptr);
    // Current BBD Frequency is set by its real value, since its readout cases are written in the
    // units of its 0..4054500 range.
    if (c.index == 28)
        p->setValue (c.value, false);
    else
        p->setNormalisedValue (c.value, false);
    EXPECT_EQ (p->getText(), c.expected);
    mirelund::test::drainMessageLoop();
}

// Worked numbers: Preamp spans 0..24 dB, so 0.1 gives +2.4dB, and Feedback spans -100..+100%, so
// 0.25 gives -50%. The crossfade at 0.336 rounds to 34%, shown as 66/34%. BBD Frequency Range runs
// from x 1 to x 6, so 0.123 gives 1 + 0.615 = 1.615, shown as "x 1.62". Index 28 is a
// five-character readout: 12 pads to "   12", 9999.6 rounds to "10000", and 150000 becomes "
// 150k".
INSTANTIATE_TEST_SUITE_P (
    MirelundDisplayTexts, DisplayTexts,
    ::testing::Values (
        DisplayCase { 0, 0.0f, {}, "0.0dB" },
        DisplayCase { 0, 0.5f, {}, "+12.0dB" },
        DisplayCase { 0, 1.0f, {}, "+24.0dB" },
        DisplayCase { 0, 0.1f, {}, "+2.4dB" },
        DisplayCase { 1, 1.0f, {}, "On" },
        DisplayCase { 2, 0.0f, {}, "100/0%" },
        DisplayCase { 2, 0.336f, {}, "66/34%" },
        DisplayCase { 2, 1.0f, {}, "0/100%" },
        DisplayCase { 3, 0.336f, {}, "34%" },
        DisplayCase { 3, 1.0f, {}, "100%" },
        DisplayCase { 4, 0.25f, {}, "Inactive" },
        DisplayCase { 4, 0.25f, unlinked, "25%" },
        DisplayCase { 6, 0.216000006f, {}, "0.123Hz" },
        DisplayCase { 6, 0.0f, {}, "0.025Hz" },
        DisplayCase { 6, 1.0f, {}, "40Hz" },
        DisplayCase { 6, 0.5f, {}, "1.001Hz" },
        DisplayCase { 7, 1.0f, {}, "Inactive" },
        DisplayCase { 7, 1.0f, unlinked, "40Hz" },
        DisplayCase { 8, 0.0f, {}, "32" },
        DisplayCase { 9, 0.7f, {}, "Inactive" },
        DisplayCase { 9, 0.7f, unlinked, "1/4" },
        DisplayCase { 9, 1.0f, { { 10, false } }, "1/32" },
        DisplayCase { 11, 0.331999987f, {}, "33%" },
        DisplayCase { 12, 0.331999987f, {}, "Inactive" },
        DisplayCase { 12, 0.331999987f, unlinked, "33%" },
        DisplayCase { 14, 0.0f, {}, "-100%" },
        DisplayCase { 14, 0.5f, {}, "0%" },
        DisplayCase { 14, 1.0f, {}, "+100%" },
        DisplayCase { 14, 0.25f, {}, "-50%" },
        DisplayCase { 15, 0.75f, { { 16, false } }, "+50%" },
        DisplayCase { 15, 0.75f, { { 16, true } }, "Inactive" },
        DisplayCase { 17, 1.0f, {}, "Full" },
        DisplayCase { 18, 0.0f, {}, "0 deg" },
        DisplayCase { 18, 0.5f, {}, "90 deg" },
        DisplayCase { 18, 1.0f, {}, "180 deg" },
        DisplayCase { 21, 0.6f, {}, "x 4" },
        DisplayCase { 21, 0.0f, {}, "x 1" },
        DisplayCase { 21, 1.0f, {}, "x 6" },
        DisplayCase { 21, 0.123f, {}, "x 1.62" },
        DisplayCase { 23, 1.0f, {}, "Inactive" },
        DisplayCase { 23, 0.42f, unlinked, "42%" },
        DisplayCase { 24, 0.42f, { { 25, false } }, "42%" },
        DisplayCase { 26, 0.5f, {}, "Inactive" },
        DisplayCase { 26, 0.5f, unlinked, "50/50% (Dry/Wet)" },
        DisplayCase { 26, 0.2f, unlinked, "80/20% (Dry/Wet)" },
        DisplayCase { 27, 0.0f, {}, "-Inf." },
        DisplayCase { 27, 1.0e-9f, {}, "-Inf." },
        DisplayCase { 27, 0.25f, {}, "-12.0dB" },
        DisplayCase { 27, 0.5f, {}, "0.0dB" },
        DisplayCase { 27, 0.5002f, {}, "0.0dB" },  // +0.007 dB: below the sign threshold
        DisplayCase { 27, 0.5003f, {}, "+0.0dB" }, // +0.010 dB: just above it
        DisplayCase { 27, 1.0f, {}, "+12.0dB" },
        DisplayCase { 28, 0.0f, {}, "" },
        DisplayCase { 28, 12.0f, {}, "   12" },
        DisplayCase { 28, 440.0f, {}, "  440" },
        DisplayCase { 28, 9999.6f, {}, "10000" },
        DisplayCase { 28, 35000.0f, {}, "35.0k" },
        DisplayCase { 28, 150000.0f, {}, " 150k" },
        DisplayCase { 28, 1234567.0f, {}, "1.23M" },
        DisplayCase { 28, 4054500.0f, {}, "4.05M" },
        DisplayCase { 29, 0.0f, {}, "Draft" },
        DisplayCase { 100009, 1.0f, {}, "Ultra" }));

TEST (MirelundDisplayTexts, DefaultLinkingShowsInactiveOnTheDependentParameters)
{
    LoadedManager loaded;
    // Every link switch defaults to On, so these eight gated parameters read "Inactive" out of the
    // box while the ungated ones below show values.
    for (int index : { 4, 7, 9, 12, 15, 23, 24, 26 })
        EXPECT_EQ (loaded.manager.getParameter (index)->getText(), "Inactive") << index;
    for (int index : { 0, 3, 6, 11, 14, 27 })
        EXPECT_NE (loaded.manager.getParameter (index)->getText(), "Inactive") << index;
    // Only the display says so: presets and the state keep the note value.
    EXPECT_EQ (loaded.manager.getParameter (9)->getValueText(), "1/4");
    EXPECT_EQ (loaded.manager.getParameter ("Processing Quality")->getText(), "Normal");
}
