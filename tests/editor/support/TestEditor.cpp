#include "support/TestEditor.h"

#include "support/HeadlessPeer.h"
#include "support/MessageLoop.h"

namespace mirelund::test
{
TestEditor::TestEditor(juce::LookAndFeel* lookAndFeel, int width, int height) : FrontWindow(static_cast<juce::Component&>(*this))
{
    if (lookAndFeel != nullptr)
        setLookAndFeel(lookAndFeel);
    setSize(width, height);
    control.setBounds(40, 40, 120, 30);
    control.onClick = [this] { ++controlClicks; };
    addAndMakeVisible(control);
    setVisible(true);
    // Comes last because the peer copies the component's bounds when it is created, so it starts
    // at the final size.
    addToDesktop(0);
}

TestEditor::~TestEditor()
{
    removeFromDesktop();
    // Clears the look-and-feel pointer before the component is destroyed.
    setLookAndFeel(nullptr);
}

juce::ComponentPeer* TestEditor::createNewPeer(int styleFlags, void*)
{
    // JUCE calls this from addToDesktop, so no native window is ever made.
    return new HeadlessPeer(*this, styleFlags);
}

void TestEditor::paint(juce::Graphics& g)
{
    g.fillAll(findColour(juce::ResizableWindow::backgroundColourId));
}

void TestEditor::click(juce::Point<int> position)
{
    clickAt(*this, position);
    drainMessageLoop();
}

void TestEditor::clickOn(juce::Component& component)
{
    // Uses the transformed area, so the click lands where the component is drawn.
    click(areaOf(component).getCentre());
}

void TestEditor::moveTo(juce::Point<int> position)
{
    moveMouseTo(*this, position);
}

bool TestEditor::press(const juce::KeyPress& key)
{
    const auto handled = pressKey(*this, key);
    drainMessageLoop();
    return handled;
}

juce::Image TestEditor::snapshot()
{
    // Also renders children and floating windows, at a scale of 1.0.
    return createComponentSnapshot(getLocalBounds(), true, 1.0f);
}

juce::Rectangle<int> TestEditor::areaOf(juce::Component& component)
{
    return getLocalArea(&component, component.getLocalBounds());
}
} // namespace mirelund::test
