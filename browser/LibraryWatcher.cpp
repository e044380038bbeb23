/*
 * Calls the check once per interval, but only while the watched component is actually showing.
 */
#include "browser/LibraryWatcher.h"

LibraryWatcher::LibraryWatcher(juce::Component& watched, std::function<void()> check)
    : component(watched), checkFiles(std::move(check))
{
    startTimer(intervalMs);
}

LibraryWatcher::~LibraryWatcher()
{
    stopTimer();
}

void LibraryWatcher::timerCallback()
{
    if (component.isShowing() && checkFiles)
        checkFiles();
}
