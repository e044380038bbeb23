#pragma once

#include "editor/SkinId.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

class BasePluginEditor;
class PackageSkin;

/** Builds a skin's component tree for the editor and reports the progress
    on an overlay over the whole editor ("LOADING SKIN", "RESTORING SKIN").

    Asynchronous loads start the "SkinLoader" thread from a 50 ms timer; the
    thread builds the tree while holding the message manager lock (the tree is
    made of components), and the next timer tick hands it to the editor. The
    editor's first load runs synchronously on the message thread instead. */
class SkinLoader : public juce::Component, private juce::Thread, private juce::Timer
{
public:
    explicit SkinLoader (BasePluginEditor& editor);
    ~SkinLoader() override;

    /** Starts loading the skin from the package file, as an overlay over the editor. */
    void start (const SkinId& id, const juce::File& packageFile, bool async, bool restoring);

    /** True from the first timer tick of an asynchronous load until its hand-over. */
    bool isStarted() const noexcept { return started.load() != 0; }
    /** The overlay's message. */
    const juce::String& getMessage() const noexcept { return message; }

    void paint (juce::Graphics& g) override;
    void parentSizeChanged() override;

private:
    void run() override;
    void timerCallback() override;
    void build();
    void handOver();

    BasePluginEditor& editor;
    SkinId id;
    juce::String path;
    juce::String message;
    std::atomic<int> started { 0 };
    std::atomic<int> ready { 0 };
    std::unique_ptr<PackageSkin> skin;
    std::unique_ptr<juce::Component> root;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkinLoader)
};
