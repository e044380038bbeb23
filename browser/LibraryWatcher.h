#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Keeps a shown browser in step with the library files that other
    instances (or other programs) write: the user presets folder, the
    favourites, the tagging stores and the user filter. While the watched
    component is showing, it calls the check about once a second; the check
    costs a few stat calls and reads files only when they changed. A hidden
    browser costs nothing: it catches up when it is shown again. */
class LibraryWatcher : private juce::Timer
{
  public:
    static constexpr int intervalMs = 1000;

    LibraryWatcher(juce::Component& watched, std::function<void()> check);
    ~LibraryWatcher() override;

  private:
    void timerCallback() override;

    juce::Component& component;
    std::function<void()> checkFiles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibraryWatcher)
};
