// The standalone application as a user runs it: terminated or interrupted,
// it removes its temporary folder; its settings live in the product's folder.
#include "support/ChildExit.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
/** A throw-away home, configuration and temporary root for the child. */
struct Sandbox
{
    Sandbox()
    {
        root.createDirectory();
        home.createDirectory();
        temporary.createDirectory();
    }
    ~Sandbox() { root.deleteRecursively(false); }

    juce::File root = juce::File::getSpecialLocation(juce::File::tempDirectory)
                          .getChildFile("mirelund-standalone-test-" + juce::Uuid().toDashedString());
    juce::File home = root.getChildFile("home");
    juce::File temporary = root.getChildFile("tmp");
    juce::File instances = temporary.getChildFile("T7R Group/Mirelund");
    juce::File settings = home.getChildFile(".config/T7R Group/Mirelund/Mirelund.settings");
};

pid_t startStandalone(const Sandbox& sandbox)
{
    const auto pid = ::fork();
    if (pid == 0)
    {
        ::setenv("HOME", sandbox.home.getFullPathName().toRawUTF8(), 1);
        ::setenv("TMPDIR", sandbox.temporary.getFullPathName().toRawUTF8(), 1);
        ::setenv("MIRELUND_DATA_ROOT", sandbox.root.getChildFile("machine").getFullPathName().toRawUTF8(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
#if MIRELUND_STANDALONE_SANITIZED
        // JUCE loads the X libraries at run time and unloads them as the
        // application ends; LeakSanitizer then no longer sees those libraries'
        // globals and reports their caches as leaks. Loaded up front they
        // stay, and only the application's own leaks are reported.
        ::setenv("LD_PRELOAD", "libX11.so.6 libXext.so.6 libXcursor.so.1 libXinerama.so.1 libXrandr.so.2", 1);
#endif
        ::freopen("/dev/null", "w", stdout);
        ::freopen("/dev/null", "w", stderr);
        ::execl(MIRELUND_STANDALONE_EXE, MIRELUND_STANDALONE_EXE, (char*) nullptr);
        ::_exit(127);
    }
    return pid;
}

/** True when the thread is inside sigwait (rt_sigtimedwait), which unblocks
    the awaited signals for as long as it waits: /proc then shows them as not
    blocked, yet such a signal goes to this thread's sigwait. */
bool isWaitingForSignals(const juce::File& task)
{
    const auto call = task.getChildFile("syscall").loadFileAsString().upToFirstOccurrenceOf(" ", false, false);
    return call.containsOnly("0123456789") && call.isNotEmpty() && call.getIntValue() == SYS_rt_sigtimedwait;
}

/** True when a signal sent to the process now reaches its handling rather
    than the default action: caught by a handler of the process, or blocked
    in every thread but those waiting for signals with sigwait. Read from
    /proc, so the test needs nothing from the application but its
    behaviour. */
bool signalIsHandled(pid_t pid, int signal)
{
    const auto bit = (juce::uint64) 1 << (signal - 1);
    const auto maskOf = [](const juce::String& status, const char* field) {
        const auto line = status.fromFirstOccurrenceOf(juce::String("\n") + field + ":", false, false)
                              .upToFirstOccurrenceOf("\n", false, false)
                              .trim();
        return (juce::uint64) line.getHexValue64();
    };
    const auto tasks = juce::File("/proc/" + juce::String(pid) + "/task")
                           .findChildFiles(juce::File::findDirectories, false);
    if (tasks.isEmpty())
        return false;
    bool awaitedEverywhere = true;
    for (const auto& task : tasks)
    {
        const auto status = "\n" + task.getChildFile("status").loadFileAsString();
        if ((maskOf(status, "SigCgt") & bit) != 0)
            return true;
        awaitedEverywhere = awaitedEverywhere && ((maskOf(status, "SigBlk") & bit) != 0 || isWaitingForSignals(task));
    }
    return awaitedEverywhere;
}

TEST(Standalone, TerminatedOrInterruptedItQuitsInOrderAndLeavesNothingBehind)
{
    for (const auto signal : {SIGTERM, SIGINT})
    {
        Sandbox sandbox;
        const auto pid = startStandalone(sandbox);
        ASSERT_GT(pid, 0);
        // Ready once the plug-in instance exists (its temporary folder is
        // there) and the signal reaches the application's handling, not the
        // default action that ends the process on the spot.
        ASSERT_TRUE(mirelund::test::waitWhileRunning(pid, "the plug-in instance and the signal handling", [&] {
            return sandbox.instances.getNumberOfChildFiles(juce::File::findDirectories) > 0
                   && signalIsHandled(pid, signal);
        }));

        // The first signal quits as the close button does: settings saved,
        // the temporary folder removed, a normal exit.
        ::kill(pid, signal);
        int status = 0;
        ASSERT_TRUE(mirelund::test::waitForExit(pid, status)) << "the application did not quit on signal " << signal;
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << signal;
        EXPECT_EQ(sandbox.instances.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0)
            << "signal " << signal;
        EXPECT_TRUE(sandbox.settings.existsAsFile()) << "signal " << signal;
        EXPECT_FALSE(sandbox.home.getChildFile(".config/Mirelund.settings").exists()) << "signal " << signal;
    }
}
} // namespace
