/*
 * Builds a PackageSkin and its root Panel, hands both to the editor's installSkin, then removes
 * itself from the editor. start stores the id, path and message and covers the editor; then it
 * either builds at once or leaves the work to the timer and worker thread. The started and ready
 * atomics pass the load between timer and thread, and handOver clears them and the owned skin and
 * root so the loader can start again.
 */
#include "editor/SkinLoader.h"

#include "editor/BasePluginEditor.h"
#include "skin/PackageSkin.h"
#include "skin/Panel.h"

SkinLoader::SkinLoader (BasePluginEditor& owner) : juce::Thread ("SkinLoader"), editor (owner)
{
    // Not opaque because paint fills with translucent black, which lets the editor show through.
    setOpaque (false);
    setInterceptsMouseClicks (true, true);
}

SkinLoader::~SkinLoader()
{
    stopTimer();
    // The thread gives up waiting for the message lock once told to exit.
    stopThread (10000);
}

void SkinLoader::start (const SkinId& skinId, const juce::File& packageFile, bool async, bool restoring)
{
    id = skinId;
    path = packageFile.getFullPathName();
    message = restoring ? "RESTORING SKIN" : "LOADING SKIN";
    // Cleared so that the first timer tick launches the worker thread.
    started.store (0);

    setBounds (editor.getLocalBounds());
    editor.addAndMakeVisible (this);
    toFront (false);

    if (async)
    {
        startTimer (50);
        return;
    }
    build();
    handOver();
}

void SkinLoader::timerCallback()
{
    // exchange returns the old flag, so only the first tick after start sees 0 and starts the
    // thread; later ticks just poll ready.
    if (started.exchange (1) == 0)
    {
        ready.store (0);
        startThread();
    }
    if (ready.exchange (0) != 0)
    {
        stopTimer();
        // The thread has set ready as its last step; wait for it to be gone.
        stopThread (10000);
        handOver();
    }
    repaint();
}

void SkinLoader::run()
{
    // The tree is made of components, so build runs while the message thread is held; if the lock
    // is refused, nothing is built and ready stays 0.
    const juce::MessageManagerLock lock (this);
    if (! lock.lockWasGained())
        return;
    build();
    ready.store (1);
}

void SkinLoader::build()
{
    root.reset();
    skin = std::make_unique<PackageSkin> (path, &editor.getParameterManager());
    // The root of an editor is always a panel; anything else is refused.
    std::unique_ptr<juce::Component> built (skin->createEditorPanel ({}));
    // A root that is not a Panel is destroyed at the end of this scope, and root stays null for
    // installSkin.
    if (dynamic_cast<Panel*> (built.get()) != nullptr)
        root = std::move (built);
}

void SkinLoader::handOver()
{
    editor.installSkin (id, path, std::move (skin), std::move (root));
    editor.removeChildComponent (this);
    root.reset();
    skin.reset();
    started.store (0);
}

void SkinLoader::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.65f));
    g.setColour (juce::Colours::white);
    g.setFont ((float) getWidth() * 0.05f);
    g.drawText (message, getLocalBounds(), juce::Justification::centred, false);
}

void SkinLoader::parentSizeChanged()
{
    if (auto* parent = getParentComponent())
        setSize (parent->getWidth(), parent->getHeight());
}
