#include "content/InterruptCleanup.h"

#include <csignal>
#include <new>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace
{
struct Registry
{
    juce::CriticalSection lock;
    juce::Array<juce::File> paths;
};

// Never destroyed: instances (and their folders) may still be deleted during
// static destruction, for example by a host that unloads the plug-in late.
// It lives in static storage rather than on the heap, and its list gives its
// memory back once empty, so a host that unloads the library loses nothing.
Registry& registry()
{
    alignas(Registry) static unsigned char storage[sizeof(Registry)];
    static auto* instance = new (storage) Registry();
    return *instance;
}

sigset_t interruptSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

[[noreturn]] void removeEverythingAndExit(int signal)
{
    auto& r = registry();
    // Never released: nothing may register new debris after the cleanup.
    r.lock.enter();
    for (const auto& path : r.paths)
    {
        if (path.isDirectory() && !path.isSymbolicLink())
            path.deleteRecursively(false);
        else
            path.deleteFile();
    }
    ::_exit(128 + signal);
}
} // namespace

void InterruptCleanup::install(std::function<void()> firstSignal)
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;

    std::signal(SIGXFSZ, SIG_IGN);

    const auto signals = interruptSignals();
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread watcher(
        [signals, firstSignal]
        {
            for (int received = 0;; ++received)
            {
                int signal = 0;
                if (::sigwait(&signals, &signal) != 0)
                    continue;
                if (received == 0 && firstSignal)
                    firstSignal();
                else
                    removeEverythingAndExit(signal);
            }
        });
    watcher.detach();
}

void InterruptCleanup::add(const juce::File& path)
{
    auto& r = registry();
    const juce::ScopedLock sl(r.lock);
    r.paths.addIfNotAlreadyThere(path);
}

void InterruptCleanup::remove(const juce::File& path)
{
    auto& r = registry();
    const juce::ScopedLock sl(r.lock);
    r.paths.removeFirstMatchingValue(path);
    if (r.paths.isEmpty())
        r.paths.clear();
}

juce::CriticalSection& InterruptCleanup::getLock()
{
    return registry().lock;
}
