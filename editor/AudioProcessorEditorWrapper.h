#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class BasePluginEditor;

/** The host-facing editor: a thin juce::AudioProcessorEditor that the host
    creates and deletes with its window, around the plug-in's persistent
    editor component. It follows the editor's size (divided by its system
    scale) and, when deleted, only detaches the editor. */
class AudioProcessorEditorWrapper : public juce::AudioProcessorEditor, private juce::ComponentListener
{
public:
    AudioProcessorEditorWrapper (juce::AudioProcessor& processor, BasePluginEditor& editor);
    ~AudioProcessorEditorWrapper() override;

    void paint (juce::Graphics& g) override;
    /** The editor's size or scale changed. */
    void childBoundsChanged (juce::Component* child) override;

private:
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void followEditorSize();

    juce::Component::SafePointer<BasePluginEditor> editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessorEditorWrapper)
};
