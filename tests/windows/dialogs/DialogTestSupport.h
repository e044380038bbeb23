#pragma once

#include "windows/dialogs/AlertWindow.h"

#include <memory>
#include <vector>

namespace mirelund::test
{
/** A caller that keeps its alert in one owning slot, like the editor and the
    browser do, records every answer and deletes the alert when it reports. */
struct RecordingCaller : T7R::AlertWindow::Caller
{
    void alertWindowClosed(T7R::AlertWindow* alert, int result) override
    {
        results.push_back(result);
        if (alert == slot.get())
            slot.reset();
    }

    std::unique_ptr<T7R::AlertWindow> slot;
    std::vector<int> results;
};
} // namespace mirelund::test
