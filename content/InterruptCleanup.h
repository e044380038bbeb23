#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** What a program removes when it is interrupted (SIGINT, SIGTERM): the
    temporary files of writes in progress and the instances' temporary folders.

    Writers and folders register here whether or not anyone installed the
    handling, which only programs of their own do (the renderer, the
    standalone application): a plug-in inside a host leaves the host's
    signals alone. */
namespace InterruptCleanup
{
/** Lets a watcher thread take SIGINT and SIGTERM: it removes everything
    registered and ends the process with the usual status of that signal
    (128 + its number). Also ignores SIGXFSZ, so a write past a file-size
    limit fails with an error instead of killing the process halfway through a
    file. Call first thing in main, before any other thread starts: the
    signals are blocked in the calling thread and every thread it starts.

    A program that can end in order (an application with a message loop)
    passes firstSignal: the first signal then only calls it (from the watcher
    thread), and the program quits the usual way, removing its files itself;
    a second signal still removes everything and ends the process at once. */
void install(std::function<void()> firstSignal = {});

/** Registers a path to remove on interruption (a folder with its content). */
void add(const juce::File& path);

/** Forgets a registered path (once it was removed or renamed into place). */
void remove(const juce::File& path);

/** Held while a path is created and registered, so an interruption never
    finds a created path that is not registered yet; the watcher holds it from
    the cleanup until the process ends. */
juce::CriticalSection& getLock();
} // namespace InterruptCleanup
