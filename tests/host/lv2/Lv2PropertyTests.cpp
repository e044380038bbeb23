#include "BareLv2Host.h"
#include "PluginAllocationGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

// The LV2 build's parameters are properties (patch:writable), which hosts
// read and write with patch messages. These tests speak that protocol the way
// Ardour and jalv do, on the built bundle.
namespace mirelund::test
{
namespace
{
constexpr int numHostParameters = 28;
constexpr uint32_t blockSize = 256;

std::string propertyUri (int index)
{
    return std::string (MIRELUND_LV2_URI) + ":p" + std::to_string (index);
}

std::set<std::string> allPropertyUris()
{
    std::set<std::string> result;
    for (int i = 0; i < numHostParameters; ++i)
        result.insert (propertyUri (i));
    return result;
}

std::map<std::string, float> byProperty (const std::vector<BareLv2Host::Report>& reports)
{
    return { reports.begin(), reports.end() };
}

/** The factory presets by name: the preset sources' file names. */
std::set<std::string> factoryPresetNames()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator (MIRELUND_FACTORY_PRESET_SOURCES))
        if (entry.path().extension() == ".mrprs2")
            names.insert (entry.path().stem().string());
    return names;
}

/** How many properties have different values in the two reports. */
int countDifferences (const std::map<std::string, float>& a, const std::map<std::string, float>& b)
{
    int differences = 0;
    for (const auto& [uri, value] : a)
        if (b.count (uri) == 0 || std::abs (b.at (uri) - value) > 1.0e-6f)
            ++differences;
    return differences;
}

/** Runs until the plug-in has nothing more to report (it repeats its full
    report on the first runs); false when it never stops. */
bool settle (BareLv2Host& host)
{
    for (int runs = 0; runs < 8; ++runs)
        if (host.run (blockSize).empty())
            return true;
    return false;
}

class Lv2Properties : public ::testing::Test
{
protected:
    BareLv2Host host { MIRELUND_LV2_BUNDLE, MIRELUND_LV2_URI, 48000.0, (int) blockSize };
};

// Generic controls (Ardour's, jalv's) send patch:Get when they open and only
// then listen: the answer must carry every property's current value.
TEST_F (Lv2Properties, EveryValueIsReportedAtStartAndWhenTheHostAsks)
{
    ASSERT_TRUE (host.isRunning());

    const auto atStart = host.run (blockSize);
    ASSERT_EQ (atStart.size(), (size_t) numHostParameters);
    const auto startValues = byProperty (atStart);
    std::set<std::string> reported;
    for (const auto& entry : startValues)
        reported.insert (entry.first);
    EXPECT_EQ (reported, allPropertyUris());

    // The report is repeated on the next few runs (a host may not read the
    // first), with the same values each time, and then stops.
    std::vector<BareLv2Host::Report> again;
    int repeats = 0;
    while (repeats < 8 && ! (again = host.run (blockSize)).empty())
    {
        EXPECT_EQ (byProperty (again), startValues);
        ++repeats;
    }
    EXPECT_LT (repeats, 8);
    EXPECT_TRUE (host.run (blockSize).empty()) << "nothing changed, nothing to report";

    host.queuePatchGet();
    const auto answer = host.run (blockSize);
    EXPECT_EQ (answer.size(), (size_t) numHostParameters);
    EXPECT_EQ (byProperty (answer), startValues);
}

// A host's patch:Set changes the value, is not echoed back, and the next
// patch:Get reads the new value.
TEST_F (Lv2Properties, HostChangesAreAppliedAndReadBackWithoutAnEcho)
{
    ASSERT_TRUE (host.isRunning());
    ASSERT_TRUE (settle (host));

    const std::map<std::string, float> changes { { propertyUri (0), 0.75f },  // "Preamp", continuous
                                                 { propertyUri (1), 1.0f },   // "M/S Mode", a switch
                                                 { propertyUri (20), 0.4f } }; // "BBD Length", item 64 of six
    for (const auto& change : changes)
        host.queuePatchSet (change.first, change.second);
    for (const auto& echo : host.run (blockSize))
        EXPECT_EQ (changes.count (echo.first), 0u) << echo.first << " was echoed";

    host.queuePatchGet();
    const auto values = byProperty (host.run (blockSize));
    for (const auto& change : changes)
    {
        ASSERT_EQ (values.count (change.first), 1u) << change.first;
        EXPECT_NEAR (values.at (change.first), change.second, 1.0e-6f) << change.first;
    }
}

// The answer to patch:Get is written on the audio thread: the plug-in's code
// allocates nothing for it, nor for a host's change in the same block.
TEST_F (Lv2Properties, AnsweringTheHostAllocatesNothing)
{
    ASSERT_TRUE (host.isRunning());
    host.run (blockSize);
    host.run (blockSize);

    host.queuePatchSet (propertyUri (0), 0.3f);
    host.queuePatchGet();
    size_t allocations = 0;
    std::vector<BareLv2Host::Report> answer;
    {
        PluginAllocationGuard guard;
        answer = host.run (blockSize);
        allocations = guard.getCount();
    }
    EXPECT_EQ (allocations, 0u);
    ASSERT_EQ (answer.size(), (size_t) numHostParameters);
    EXPECT_NEAR (byProperty (answer).at (propertyUri (0)), 0.3f, 1.0e-6f);
}

// The latency port reports the plug-in's one sample from the first run on.
TEST_F (Lv2Properties, LatencyPortReportsOneSample)
{
    ASSERT_TRUE (host.isRunning());
    host.run (blockSize);
    EXPECT_EQ (host.getReportedLatency(), 1.0f);
    host.queuePatchGet();
    host.run (blockSize);
    EXPECT_EQ (host.getReportedLatency(), 1.0f);
}

// Hosts run a new or restored instance once without reading what it reports
// (Ardour measures the latency so): the values must still reach them on the
// runs after that, or their controls keep zeros or the values before.
TEST_F (Lv2Properties, RestoredValuesReachAHostThatIgnoredTheFirstRun)
{
    ASSERT_TRUE (host.isRunning());
    BareLv2Host saving { MIRELUND_LV2_BUNDLE, MIRELUND_LV2_URI, 48000.0, (int) blockSize };
    ASSERT_TRUE (saving.isRunning());
    for (const auto& [index, value] : std::map<int, float> { { 0, 0.8f }, { 1, 1.0f }, { 14, 0.9f }, { 20, 0.4f } })
        saving.queuePatchSet (propertyUri (index), value);
    saving.run (blockSize);
    saving.queuePatchGet();
    const auto savedValues = byProperty (saving.run (blockSize));
    ASSERT_EQ (savedValues.size(), (size_t) numHostParameters);
    const auto state = saving.saveState();
    ASSERT_NE (state, nullptr);

    // The restoring host has long settled: nothing is reported any more.
    ASSERT_TRUE (settle (host)) << "the instance keeps reporting without a change";
    host.queuePatchGet();
    const auto valuesBefore = byProperty (host.run (blockSize));
    ASSERT_GE (countDifferences (savedValues, valuesBefore), 4);

    host.restoreState (*state);
    host.run (blockSize); // the run whose report the host does not read
    const auto restored = byProperty (host.run (blockSize));
    ASSERT_EQ (restored.size(), (size_t) numHostParameters);
    for (const auto& [uri, value] : savedValues)
        EXPECT_NEAR (restored.at (uri), value, 1.0e-6f) << uri;
}

// Hosts list the bundle's presets in their own preset menus: they are the
// factory presets, by name, and choosing one gives its values, which a
// session saved afterwards keeps.
TEST_F (Lv2Properties, BundlePresetsAreTheFactoryPresetsAndLoadTheirValues)
{
    ASSERT_TRUE (host.isRunning());
    const auto presets = host.listPresets();
    std::set<std::string> labels;
    std::map<std::string, std::string> uriByLabel;
    for (const auto& preset : presets)
    {
        labels.insert (preset.label);
        uriByLabel[preset.label] = preset.uri;
    }
    EXPECT_EQ (presets.size(), labels.size()) << "two presets share a name";
    EXPECT_EQ (labels, factoryPresetNames());

    host.run (blockSize);
    std::map<std::string, std::map<std::string, float>> valuesOf;
    for (const std::string name : { "Jet Stream", "Classic Chorus", "Jet Stream" })
    {
        ASSERT_EQ (uriByLabel.count (name), 1u) << name;
        const auto preset = host.loadPreset (uriByLabel.at (name));
        ASSERT_NE (preset, nullptr) << name;
        host.restoreState (*preset);
        host.run (blockSize); // unread, as above
        const auto values = byProperty (host.run (blockSize));
        ASSERT_EQ (values.size(), (size_t) numHostParameters) << name;
        if (valuesOf.count (name) != 0)
        {
            EXPECT_EQ (countDifferences (values, valuesOf.at (name)), 0) << name << " loaded twice";
        }
        valuesOf[name] = values;
    }
    EXPECT_GE (countDifferences (valuesOf.at ("Jet Stream"), valuesOf.at ("Classic Chorus")), 5)
        << "the two presets load different values";

    // A session saved after choosing the preset reopens with its values.
    const auto session = host.saveState();
    ASSERT_NE (session, nullptr);
    BareLv2Host reopened { MIRELUND_LV2_BUNDLE, MIRELUND_LV2_URI, 48000.0, (int) blockSize };
    ASSERT_TRUE (reopened.isRunning());
    reopened.restoreState (*session);
    reopened.run (blockSize);
    const auto reopenedValues = byProperty (reopened.run (blockSize));
    ASSERT_EQ (reopenedValues.size(), (size_t) numHostParameters);
    EXPECT_EQ (countDifferences (reopenedValues, valuesOf.at ("Jet Stream")), 0);
}
} // namespace
} // namespace mirelund::test
