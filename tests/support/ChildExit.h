#pragma once

#include "support/WaitFor.h"

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>

namespace mirelund::test
{
/** Waits until `ready` holds while the forked child `pid` runs. Fails when the
    child ends first (its status is then reaped and described) or when the
    deadline passes (the child is then killed and reaped: nothing is left
    running behind a failed test). */
template <typename Predicate>
::testing::AssertionResult waitWhileRunning(pid_t pid, const char* what, Predicate&& ready,
                                            std::chrono::milliseconds limit = defaultWaitLimit)
{
    int status = 0;
    bool ended = false;
    const auto result = waitFor(
        what,
        [&]
        {
            ended = ended || ::waitpid(pid, &status, WNOHANG) == pid;
            return ended || ready();
        },
        WhileWaiting::sleep, limit);
    if (!ended)
    {
        if (!result)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        return result;
    }
    auto failure = ::testing::AssertionFailure() << "the child ended before " << what << ": ";
    if (WIFSIGNALED(status))
        return failure << "killed by signal " << WTERMSIG(status);
    return failure << "exit status " << WEXITSTATUS(status);
}

/** Waits for the forked child `pid` to end and stores its status. A child
    still running at the deadline is killed and reaped, so a hang fails the
    test with a message instead of stalling the suite. */
inline ::testing::AssertionResult waitForExit(pid_t pid, int& status,
                                              std::chrono::milliseconds limit = defaultWaitLimit)
{
    const auto result = waitFor(
        "the child process to end", [&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, WhileWaiting::sleep,
        limit);
    if (!result)
    {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    return result;
}
} // namespace mirelund::test
