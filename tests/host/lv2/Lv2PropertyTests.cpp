#include "BareLv2Host.h"
#include "PluginAllocationGuard.h"

#include <gtest/gtest.h>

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
    host.run (blockSize);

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
} // namespace
} // namespace mirelund::test
