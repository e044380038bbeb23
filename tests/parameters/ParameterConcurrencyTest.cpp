// Concurrent setting and reading from several threads. These tests assert the
// values' invariants; their main job is to run clean under ThreadSanitizer
// (build with -DMIRELUND_TSAN=ON).

#include "ParameterTestSupport.h"

#include "parameters/RealtimeAsyncUpdater.h"
#include "parameters/BoolParameter.h"
#include "parameters/EnumParameter.h"
#include "parameters/FloatParameter.h"
#include "parameters/MirelundParameterManager.h"
#include "parameters/StringParameter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using mirelund::test::RecordingListener;

namespace
{
/** A synchronous listener that reads the value back, as the plug-in core does. */
class ReadingListener : public Parameter::Listener
{
public:
    // Runs on the thread that makes a notifying set, here the writer, so its counters are atomics
    // read later by the test thread. Any value outside the parameter's 0..1 range is counted.
    void parameterChanged (Parameter& p) override
    {
        const auto v = p.getValue();
        if (v < 0.0f || v > 1.0f)
            outOfRange.fetch_add (1);
        calls.fetch_add (1);
    }

    std::atomic<int> calls { 0 };
    std::atomic<int> outOfRange { 0 };
};
} // namespace

TEST (ParameterConcurrency, TwoThreadsSetAndReadOneFloatParameter)
{
    FloatParameter p (1, "p", 0.0f, 1.0f, 0.0f);
    ReadingListener core;
    RecordingListener editor;
    p.addSyncListener (&core);
    p.addAsyncListener (&editor);

    constexpr int iterations = 20000;
    std::atomic<bool> writerDone { false };
    std::atomic<int> readerBadValues { 0 };

    std::thread writer ([&] {
        for (int i = 0; i < iterations; ++i)
        {
            // Even steps set normalised values up to 98/99 and odd steps set real values up to
            // 36/36. With range 0..1 both stay inside it, so any reading outside 0..1 is a bad
            // read.
            if (i % 2 == 0)
                p.setNormalisedValue ((float) (i % 100) / 99.0f, true);
            else
                p.setValue ((float) (i % 37) / 36.0f, true);
        }
        // A known last write makes the final value checkable; on range 0..1 the real and
        // normalised values are both 0.25.
        p.setValue (0.25f, true);
        writerDone = true;
    });

    std::thread reader ([&] {
        while (! writerDone.load())
        {
            const auto v = p.getValue();
            const auto n = p.getNormalisedValue();
            if (v < 0.0f || v > 1.0f || n < 0.0f || n > 1.0f)
                readerBadValues.fetch_add (1);
            // The results are dropped; these reads only give ThreadSanitizer more concurrent
            // accesses to watch.
            juce::ignoreUnused (p.getBoolValue(), p.getIntValue());
        }
    });

    // The message thread keeps delivering asynchronous notifications meanwhile.
    mirelund::test::runMessageLoopUntil ([&] { return writerDone.load(); }, 60000);
    writer.join();
    reader.join();
    // Queued triggers are handed over and the loop drained before the checks, after which the
    // asynchronous editor listener is expected to have heard at least one change.
    RealtimeAsyncUpdater::handOverQueuedTriggers();
    mirelund::test::drainMessageLoop();

    EXPECT_EQ (readerBadValues.load(), 0);
    EXPECT_EQ (core.outOfRange.load(), 0);
    EXPECT_GT (core.calls.load(), 0);
    EXPECT_GE (editor.count ("changed"), 1);
    EXPECT_EQ (p.getValue(), 0.25f);
    EXPECT_EQ (p.getNormalisedValue(), 0.25f);
}

TEST (ParameterConcurrency, TextAndSwitchParametersUnderConcurrentAccess)
{
    StringParameter name (100000, "Preset Name", "---");
    StateParameter link (5, "Link", "On");
    EnumParameter quality (29, "Quality", "Draft;Normal;High;Ultra", "Normal");
    std::atomic<bool> done { false };
    std::atomic<int> torn { 0 };

    // The reader below accepts only texts that a write or a default could produce; anything else
    // counts as torn.
    std::thread writer ([&] {
        for (int i = 0; i < 5000; ++i)
        {
            name.setValueFromText (i % 2 == 0 ? "*Cords" : "Cords", true);
            link.setBoolValue (i % 3 == 0, true);
            quality.setIntValue (i % 4, true);
        }
        done = true;
    });
    std::thread reader ([&] {
        while (! done.load())
        {
            const auto text = name.getValueText();
            if (text != "*Cords" && text != "Cords" && text != "---")
                torn.fetch_add (1);
            const auto state = link.getValueText();
            if (state != "On" && state != "Off")
                torn.fetch_add (1);
            // The writer sets only indexes 0..3, all of them named items, so an empty text can
            // come only from a bad read.
            if (quality.getValueText().isEmpty())
                torn.fetch_add (1);
        }
    });

    mirelund::test::runMessageLoopUntil ([&] { return done.load(); }, 60000);
    writer.join();
    reader.join();
    RealtimeAsyncUpdater::handOverQueuedTriggers();
    mirelund::test::drainMessageLoop();
    EXPECT_EQ (torn.load(), 0);
    // The last write, at i = 4999, is odd, so the name ends as "Cords".
    EXPECT_EQ (name.getValueText(), "Cords");
}

TEST (ParameterConcurrency, LookupsWhileParametersAreAdded)
{
    MirelundParameterManager manager;
    manager.loadDefinition();
    auto* quality = manager.getParameter ("Processing Quality");
    ASSERT_NE (quality, nullptr);

    std::atomic<bool> done { false };
    std::atomic<int> missing { 0 };
    // Acts as a host looking parameters up by index and name while this thread adds 200 clones.
    // None of the 30 definition parameters may go missing during the additions.
    std::thread host ([&] {
        while (! done.load())
        {
            for (int index = 0; index < 30; ++index)
                if (manager.getParameter (index) == nullptr)
                    missing.fetch_add (1);
            if (manager.getParameter ("Output Volume") == nullptr)
                missing.fetch_add (1);
            // 100500 is never added; these reads only add concurrent access.
            juce::ignoreUnused (manager.getParameter (100500), manager.getValueText (7));
        }
    });

    for (int i = 0; i < 200; ++i)
        manager.addParameter (quality->clone (100100 + i, "Clone " + juce::String (i)));
    done = true;
    host.join();

    EXPECT_EQ (missing.load(), 0);
    // Worked count: 9 common, 30 definition and 200 clones; the last clone's index is 100100 + 199
    // = 100299.
    EXPECT_EQ (manager.getNumParameters(), 9 + 30 + 200);
    EXPECT_EQ (manager.getParameter (100299)->getName(), "Clone 199");
}
