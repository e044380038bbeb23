#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace mirelund::test
{
/** A ComponentPeer with no native window: a component placed on the desktop
    through it is "showing", takes keyboard focus and receives mouse and key
    events through JUCE's normal dispatch, without an X server or a window
    manager. Its screen origin is the component's bounds. */
class HeadlessPeer : public juce::ComponentPeer
{
public:
    HeadlessPeer(juce::Component& component, int styleFlags);

    void* getNativeHandle() const override { return nullptr; }
    void setVisible(bool) override {}
    void setTitle(const juce::String&) override {}
    void setBounds(const juce::Rectangle<int>& newBounds, bool) override;
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal(juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal(juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised(bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen(bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon(const juce::Image&) override {}
    bool contains(juce::Point<int> localPos, bool) const override;
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop(bool) override { return true; }
    void toFront(bool) override {}
    void toBehind(juce::ComponentPeer*) override {}
    bool isFocused() const override { return true; }
    void grabFocus() override {}
    void repaint(const juce::Rectangle<int>&) override {}
    void performAnyPendingRepaintsNow() override {}
    void setAlpha(float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }
    void textInputRequired(juce::Point<int>, juce::TextInputTarget&) override {}

private:
    juce::Rectangle<int> bounds;
};

/** Sends a left click (press and release) at position, in the peer
    component's coordinates, through the peer's mouse dispatch. */
void clickAt(juce::Component& desktopComponent, juce::Point<int> position);

/** Moves the mouse (no button) to position in the peer component's
    coordinates. */
void moveMouseTo(juce::Component& desktopComponent, juce::Point<int> position);

/** Sends a key press to the component that has keyboard focus. */
bool pressKey(juce::Component& desktopComponent, const juce::KeyPress& key);
} // namespace mirelund::test
