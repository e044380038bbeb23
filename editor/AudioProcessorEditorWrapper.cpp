/*
 * Hosts the persistent editor component inside the editor window the host creates. The constructor
 * prepares and attaches the editor and sizes itself to it. Resize notifications from the listener
 * and from childBoundsChanged both end in followEditorSize, which divides the editor's size by its
 * system scale. The destructor only detaches and hides the editor.
 */
#include "editor/AudioProcessorEditorWrapper.h"

#include "editor/BasePluginEditor.h"

AudioProcessorEditorWrapper::AudioProcessorEditorWrapper (juce::AudioProcessor& processor, BasePluginEditor& editorToShow)
    : juce::AudioProcessorEditor (processor), editor (&editorToShow)
{
    editorToShow.prepareForDisplay();
    // Placing the editor at the origin makes the wrapper's bounds match the editor's.
    editorToShow.setTopLeftPosition (0, 0);
    addAndMakeVisible (editorToShow);
    editorToShow.addComponentListener (this);
    followEditorSize();
}

AudioProcessorEditorWrapper::~AudioProcessorEditorWrapper()
{
    // The editor outlives every wrapper: hide it and give it back.
    if (auto* e = editor.getComponent())
    {
        e->removeComponentListener (this);
        e->setVisible (false);
        removeChildComponent (e);
    }
}

void AudioProcessorEditorWrapper::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void AudioProcessorEditorWrapper::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (wasResized)
        followEditorSize();
}

void AudioProcessorEditorWrapper::childBoundsChanged (juce::Component* child)
{
    // Only the editor's bounds changes resize the wrapper; other children are ignored.
    if (child == editor.getComponent())
        followEditorSize();
}

void AudioProcessorEditorWrapper::followEditorSize()
{
    auto* e = editor.getComponent();
    if (e == nullptr)
        return;
    // The system scale shrinks the editor through its transform; the window
    // takes the shrunk size.
    const auto scale = e->getSystemScale();
    const int width = juce::roundToInt ((float) e->getWidth() / scale);
    const int height = juce::roundToInt ((float) e->getHeight() / scale);
    // An editor 1200 pixels wide at scale 1.5 gives an 800-pixel-wide window. A zero size is
    // ignored, and an unchanged size skips setSize.
    if (width > 0 && height > 0 && (width != getWidth() || height != getHeight()))
        setSize (width, height);
}
