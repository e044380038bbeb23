#include "ParameterTestSupport.h"

#include "parameters/RealtimeAsyncUpdater.h"
#include "parameters/FloatParameter.h"
#include "parameters/IntParameter.h"

#include <gtest/gtest.h>

#include <thread>

using mirelund::test::drainMessageLoop;
using mirelund::test::RecordingListener;
using Strings = std::vector<std::string>;

namespace
{
/** Calls a function from inside its notification, then records itself. */
class ActingListener : public Parameter::Listener
{
public:
    ActingListener (std::vector<std::string>& logToUse, std::string nameToLog) : log (logToUse), name (std::move (nameToLog)) {}

    std::function<void (Parameter&)> action;

    void parameterChanged (Parameter& p) override
    {
        log.push_back (name);
        if (action)
            action (p);
    }

private:
    std::vector<std::string>& log;
    std::string name;
};
} // namespace

TEST (ParameterNotification, ChangesCoalesceIntoOneAsynchronousCall)
{
    FloatParameter p (1, "p", 0.0f, 1.0f, 0.0f);
    RecordingListener sync, async;
    p.addSyncListener (&sync);
    p.addAsyncListener (&async);

    p.setValue (0.1f, true);
    p.setValue (0.2f, true);
    p.setValue (0.3f, true);
    EXPECT_EQ (sync.count ("changed"), 3);
    EXPECT_EQ (async.count ("changed"), 0); // nothing before the message loop runs

    drainMessageLoop();
    EXPECT_EQ (async.count ("changed"), 1);

    // A further change after the delivery is a new delivery.
    p.setValue (0.4f, true);
    drainMessageLoop();
    EXPECT_EQ (async.count ("changed"), 2);
    EXPECT_EQ (sync.count ("changed"), 4);
}

TEST (ParameterNotification, AsynchronousOrderIsChangedStartedEnded)
{
    FloatParameter p (1, "p", 0.0f, 1.0f, 0.0f);
    RecordingListener sync, async;
    p.addSyncListener (&sync);
    p.addAsyncListener (&async);

    p.beginChangeGesture();
    p.setValue (0.5f, true);
    p.endChangeGesture();
    EXPECT_EQ (sync.kinds(), (Strings { "started", "changed", "ended" })); // as they happened

    drainMessageLoop();
    EXPECT_EQ (async.kinds(), (Strings { "changed", "started", "ended" })); // fixed order per delivery
}

TEST (ParameterNotification, GestureCallsArePairedAndIdempotent)
{
    IntParameter p (1, "p", 0, 10, 0);
    RecordingListener sync, async;
    p.addSyncListener (&sync);
    p.addAsyncListener (&async);

    p.endChangeGesture(); // no gesture active: nobody hears of it
    drainMessageLoop();
    EXPECT_TRUE (sync.events().empty());
    EXPECT_TRUE (async.events().empty());

    p.beginChangeGesture();
    p.beginChangeGesture();
    EXPECT_TRUE (p.isGestureActive());
    drainMessageLoop();
    EXPECT_EQ (sync.kinds(), (Strings { "started" }));
    EXPECT_EQ (async.kinds(), (Strings { "started" }));

    p.endChangeGesture();
    p.endChangeGesture();
    drainMessageLoop();
    EXPECT_FALSE (p.isGestureActive());
    EXPECT_EQ (sync.count ("ended"), 1);
    EXPECT_EQ (async.count ("ended"), 1);
}

TEST (ParameterNotification, SilentSettersAndDuplicateRegistrationsNotifyNobodyExtra)
{
    FloatParameter p (1, "p", 0.0f, 1.0f, 0.0f);
    RecordingListener sync, async;
    p.addSyncListener (&sync);
    p.addSyncListener (&sync);
    p.addAsyncListener (&async);
    p.addAsyncListener (&async);
    p.removeSyncListener (nullptr);

    p.setValue (0.5f, false);
    drainMessageLoop();
    EXPECT_TRUE (sync.events().empty());
    EXPECT_TRUE (async.events().empty());

    p.setValue (0.6f, true);
    drainMessageLoop();
    EXPECT_EQ (sync.count ("changed"), 1);
    EXPECT_EQ (async.count ("changed"), 1);

    p.removeSyncListener (&sync);
    p.removeAsyncListener (&async);
    p.setValue (0.7f, true);
    drainMessageLoop();
    EXPECT_EQ (sync.count ("changed"), 1);
    EXPECT_EQ (async.count ("changed"), 1);
}

TEST (ParameterNotification, ListenersAreCalledLastAddedFirst)
{
    FloatParameter p (1, "p", 0.0f, 1.0f, 0.0f);
    Strings syncLog, asyncLog;
    ActingListener a (syncLog, "a"), b (syncLog, "b"), c (syncLog, "c");
    ActingListener x (asyncLog, "x"), y (asyncLog, "y");
    for (auto* l : { &a, &b, &c })
        p.addSyncListener (l);
    p.addAsyncListener (&x);
    p.addAsyncListener (&y);

    p.setValue (1.0f, true);
    drainMessageLoop();
    EXPECT_EQ (syncLog, (Strings { "c", "b", "a" }));
    EXPECT_EQ (asyncLog, (Strings { "y", "x" }));
}

TEST (ParameterNotification, ListenerMayRemoveItselfDuringTheCall)
{
    FloatParameter p (1, "p", 0.0f, 1.0f, 0.0f);
    Strings log;
    ActingListener a (log, "a"), b (log, "b"), c (log, "c");
    for (auto* l : { &a, &b, &c })
        p.addSyncListener (l);
    c.action = [&] (Parameter& param) { param.removeSyncListener (&c); };

    p.setValue (0.5f, true);
    EXPECT_EQ (log, (Strings { "c", "b", "a" }));

    log.clear();
    p.setValue (0.6f, true);
    EXPECT_EQ (log, (Strings { "b", "a" }));
    drainMessageLoop();
}

TEST (ParameterNotification, ListenerMayRemoveOthersDuringTheCall)
{
    FloatParameter p (1, "p", 0.0f, 1.0f, 0.0f);
    Strings log;
    ActingListener a (log, "a"), b (log, "b"), c (log, "c");
    for (auto* l : { &a, &b, &c })
        p.addAsyncListener (l);
    // c runs first and removes b, which has not been called yet: b is skipped
    // and c, now one place lower, is not called a second time.
    c.action = [&] (Parameter& param) { param.removeAsyncListener (&b); };

    p.setValue (0.5f, true);
    drainMessageLoop();
    EXPECT_EQ (log, (Strings { "c", "a" }));

    // Removing every listener from inside the call ends the walk safely.
    log.clear();
    a.action = [&] (Parameter& param) {
        param.removeAsyncListener (&a);
        param.removeAsyncListener (&c);
    };
    c.action = {};
    p.setValue (0.6f, true);
    drainMessageLoop();
    EXPECT_EQ (log, (Strings { "c", "a" }));
}

TEST (ParameterNotification, ChangesFromAnotherThreadReachTheMessageThreadOnce)
{
    FloatParameter p (1, "p", 0.0f, 1000.0f, 0.0f);
    RecordingListener sync, async;
    p.addSyncListener (&sync);
    p.addAsyncListener (&async);
    const auto messageThread = std::this_thread::get_id();

    // The message thread is busy joining while the worker changes the value,
    // so every change lands before the first delivery.
    std::thread::id workerId;
    std::thread worker ([&] {
        workerId = std::this_thread::get_id();
        for (int i = 1; i <= 200; ++i)
            p.setValue ((float) i, true);
        p.beginChangeGesture();
        p.endChangeGesture();
    });
    worker.join();

    const auto syncEvents = sync.events();
    ASSERT_EQ (syncEvents.size(), 202u);
    for (const auto& e : syncEvents)
        EXPECT_EQ (e.thread, workerId);

    // Changes made off the message thread are relayed by a timer; hand
    // them over now so one loop cycle delivers them.
    RealtimeAsyncUpdater::handOverQueuedTriggers();
    drainMessageLoop();
    const auto asyncEvents = async.events();
    EXPECT_EQ (async.kinds(), (Strings { "changed", "started", "ended" }));
    for (const auto& e : asyncEvents)
        EXPECT_EQ (e.thread, messageThread);
    EXPECT_EQ (p.getValue(), 200.0f);
}

// The relay slows down when nothing comes in for a while; a change from
// another thread after such a quiet spell still arrives on its own.
TEST (ParameterNotification, ChangesFromAnotherThreadArriveAfterAQuietSpell)
{
    FloatParameter p (1, "p", 0.0f, 1.0f, 0.0f);
    Strings log;
    ActingListener reader (log, "reader");
    p.addAsyncListener (&reader);

    for (int round = 0; round < 3; ++round)
    {
        // Nothing queued until the relay has slowed down to its resting pace.
        ASSERT_TRUE (mirelund::test::runMessageLoopUntil ([] { return RealtimeAsyncUpdater::isRelayResting(); },
                                                          10000))
            << "round " << round << ": the relay never went quiet";
        std::thread worker ([&] { p.setValue (0.25f * (float) (round + 1), true); });
        worker.join();
        const auto expected = (size_t) round + 1;
        EXPECT_TRUE (mirelund::test::runMessageLoopUntil ([&] { return log.size() == expected; }, 10000))
            << "round " << round;
    }
}

TEST (ParameterNotification, AsynchronousListenerSeesTheLatestValue)
{
    FloatParameter p (1, "p", 0.0f, 1.0f, 0.0f);
    Strings log;
    ActingListener reader (log, "reader");
    float seen = -1.0f;
    reader.action = [&] (Parameter& param) { seen = param.getValue(); };
    p.addAsyncListener (&reader);

    std::thread worker ([&] {
        for (int i = 1; i <= 10; ++i)
            p.setValue ((float) i * 0.1f, true);
    });
    worker.join();
    // Changes made off the message thread are relayed by a timer; hand
    // them over now so one loop cycle delivers them.
    RealtimeAsyncUpdater::handOverQueuedTriggers();
    drainMessageLoop();
    EXPECT_EQ (log.size(), 1u);
    EXPECT_FLOAT_EQ (seen, 1.0f);
}
