#pragma once

#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <utility>

namespace mirelund::test
{
/** Checks `done` until it holds or `limit` passes (see waitUntil). The result
    names what was awaited, so `ASSERT_TRUE (waitFor ("the menu to open", ...))`
    says what never happened. */
template <typename Predicate>
::testing::AssertionResult waitFor(const char* what, Predicate&& done, WhileWaiting mode = WhileWaiting::sleep,
                                   std::chrono::milliseconds limit = defaultWaitLimit)
{
    if (waitUntil(std::forward<Predicate>(done), mode, limit))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "gave up after " << limit.count() << " ms waiting for " << what;
}
} // namespace mirelund::test
