// Parameter changes on their way to the DSP core: marked by whichever thread
// makes them, taken by the audio thread at the start of its next sub-block,
// and never waiting for the lock the audio thread holds while it processes.
#include "CoreLockHolder.h"
#include "RecordingPlugin.h"
#include "TestFolders.h"

#include "content/Preset.h"

#include <gtest/gtest.h>

#include <thread>

namespace mirelund::test
{
namespace
{
using Kind = RecordingCore::Kind;

class ParameterHandOver : public ::testing::Test
{
protected:
    ParameterHandOver()
    {
        host.processor.prepareToPlay (44100.0, 64);
        host.recorder().clear();
    }

    Parameter& parameter (int index) const { return *host.plugin->getParameterManager().getParameter (index); }

    /** Processes one silent block and returns what the core saw: audio calls as
        their sample counts, parameter changes as -1 - index, preset load
        brackets as 1000 + slot (start) and 2000 + slot (end). */
    std::vector<int> processBlock (int numSamples = 64)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        buffer.clear();
        juce::MidiBuffer midi;
        host.recorder().clear();
        host.processor.processBlock (buffer, midi);

        std::vector<int> seen;
        for (const auto& call : host.recorder().calls ({ Kind::stereo, Kind::parameter, Kind::presetLoadStarted,
                                                         Kind::presetLoadFinished }))
        {
            switch (call.kind)
            {
                case Kind::parameter: seen.push_back (-1 - call.parameterIndex); break;
                case Kind::presetLoadStarted: seen.push_back (1000 + call.count); break;
                case Kind::presetLoadFinished: seen.push_back (2000 + call.count); break;
                default: seen.push_back (call.count); break;
            }
        }
        return seen;
    }

    TestFolders folders;
    RecordingProcessor host { folders.roots() };
};
} // namespace

TEST_F (ParameterHandOver, ChangesFromAnyThreadReachTheCoreOnceWithTheirLatestValueBeforeTheNextAudio)
{
    // Several writers, one of them writing the same parameter twice.
    std::thread automation ([this] {
        parameter (3).setNormalisedValue (0.25f, true);
        parameter (3).setNormalisedValue (0.75f, true);
    });
    automation.join();
    parameter (1).setNormalisedValue (1.0f, true);
    EXPECT_TRUE (host.recorder().calls ({ Kind::parameter }).empty()) << "the core was called outside processing";

    EXPECT_EQ (processBlock(), (std::vector<int> { -1 - 1, -1 - 3, 64 }));
    const auto told = host.recorder().calls ({ Kind::parameter });
    ASSERT_EQ (told.size(), 2u);
    EXPECT_FLOAT_EQ ((float) told[1].value, 0.75f);

    EXPECT_EQ (processBlock(), (std::vector<int> { 64 })) << "a delivered change came again";
}

TEST_F (ParameterHandOver, ChangesNeverWaitForTheLockTheAudioThreadHolds)
{
    const struct
    {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        { "host automation", [this] { host.processor.getParameters()[5]->setValue (0.0f); } },
        { "a change made inside the plug-in", [this] { parameter (3).setNormalisedValue (0.4f, true); } },
        { "an output value no host sees", [this] { parameter (28).setValue (1234.0f, true); } },
    };
    for (const auto& c : cases)
    {
        LockHolder audioThread (host.plugin->getCoreLock());
        c.change();
        EXPECT_TRUE (audioThread.release()) << c.what << " waited for the core lock";
    }
    const auto seen = processBlock();
    EXPECT_EQ (seen, (std::vector<int> { -1 - 3, -1 - 5, -1 - 28, 64 }));
}

TEST_F (ParameterHandOver, APresetReachesTheCoreWholeBetweenItsLoadHooks)
{
    Preset preset;
    host.plugin->fillPresetFromSlot (preset, 0);
    Preset changed;
    changed.setName ("Changed");
    for (int i = 0; i < preset.getNumValues(); ++i)
    {
        const int index = preset.getValueIndex (i);
        // Preamp and Output Volume change; the rest stays as it is.
        changed.addValue (index, (index == 0 || index == 27) ? juce::String ("0.125") : preset.getValueText (i));
    }

    host.plugin->loadPresetIntoSlot (changed, 0, true);
    EXPECT_TRUE (host.recorder().calls ({ Kind::parameter, Kind::presetLoadStarted }).empty());

    const auto seen = processBlock();
    ASSERT_GE (seen.size(), 4u);
    EXPECT_EQ (seen.front(), 1000) << "the load's start comes first";
    EXPECT_EQ (seen.back(), 64);
    EXPECT_EQ (seen[seen.size() - 2], 2000) << "the load ends before the audio";
    EXPECT_NE (std::find (seen.begin(), seen.end(), -1 - 0), seen.end());
    EXPECT_NE (std::find (seen.begin(), seen.end(), -1 - 27), seen.end());
}
} // namespace mirelund::test
