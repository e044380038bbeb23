#pragma once

#include "windows/FrontWindow.h"
#include "windows/ModalComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace mirelund::test
{
/** An editor-sized component that does what the plug-in editor does for
    floating windows: it owns the front-window registry, is the modal desktop
    for menus, and sits on a headless desktop peer so that events run through
    JUCE's dispatch. It holds one ordinary control to check what covers block. */
class TestEditor : public juce::Component, public FrontWindow, public ModalComponent::Desktop
{
public:
    static constexpr int defaultWidth = 944;
    static constexpr int defaultHeight = 560;

    explicit TestEditor(juce::LookAndFeel* lookAndFeel = nullptr, int width = defaultWidth,
                        int height = defaultHeight);
    ~TestEditor() override;

    juce::Rectangle<int> getModalArea() override { return getLocalBounds(); }
    void paint(juce::Graphics& g) override;

    /** Left click at a point of the editor. */
    void click(juce::Point<int> position);
    /** Left click at the centre of a component's on-screen area. */
    void clickOn(juce::Component& component);
    /** Mouse move (no button) to a point of the editor. */
    void moveTo(juce::Point<int> position);
    /** A key press to whatever has focus. */
    bool press(const juce::KeyPress& key);
    /** Renders the editor with everything floating in it. */
    juce::Image snapshot();

    /** The area a component covers, in editor coordinates (transforms applied). */
    juce::Rectangle<int> areaOf(juce::Component& component);

    juce::TextButton control { "Control" };
    int controlClicks = 0;

protected:
    juce::ComponentPeer* createNewPeer(int styleFlags, void* nativeWindow) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TestEditor)
};
} // namespace mirelund::test
