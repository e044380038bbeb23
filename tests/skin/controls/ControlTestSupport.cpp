/*
 * Helpers for the control tests. greyStrip builds image strips whose grey level identifies each
 * frame, and pixelAt and frameShown read that level back from a snapshot. layoutNode builds the
 * ValueTree that a control is laid out from. MouseDriver sends one component hand-made mouse
 * events, and GestureLog records what a parameter reports to its synchronous listeners.
 * MouseDriver keeps the modifiers, press point, last point and click count between calls, so
 * dragTo and release expect a press before them.
 */
#include "ControlTestSupport.h"

namespace mirelund::test
{
juce::Image greyStrip(int frames, int width, int height)
{
    juce::Image image(juce::Image::ARGB, width, frames * height, false);
    for (int i = 0; i < frames; ++i)
        image.clear({0, i * height, width, height}, juce::Colour::greyLevel((float) (i % 256) / 255.0f));
    return image;
}

juce::Colour pixelAt(juce::Component& component, int x, int y)
{
    // A scale of 1.0 keeps component coordinates and snapshot pixels one to one.
    const auto snapshot = component.createComponentSnapshot(component.getLocalBounds(), false, 1.0f);
    return snapshot.getPixelAt(x, y);
}

int frameShown(juce::Component& component)
{
    const auto colour = pixelAt(component, component.getWidth() / 2, component.getHeight() / 2);
    // A partly transparent or empty centre gives -1. Otherwise red, green and blue are equal for a
    // grey strip, so red alone is the level.
    if (colour.getAlpha() < 255)
        return -1;
    return colour.getRed();
}

juce::ValueTree layoutNode(const juce::String& type,
                           std::initializer_list<std::pair<const char*, juce::var>> attributes)
{
    juce::ValueTree node(type);
    for (const auto& [name, value] : attributes)
        node.setProperty(name, value, nullptr);
    return node;
}

juce::MouseEvent MouseDriver::event(juce::Point<float> at, int clicks, bool dragged) const
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // Each event moves the mutable clock on by one millisecond, even through this const method.
    // Each event also carries the last press point and press time as its mouse-down data.
    return {source,     at,         modifiers,           0.0f,   0.0f,     0.0f,   0.0f,   0.0f,
            &component, &component, juce::Time(++clock), downAt, downTime, clicks, dragged};
}

void MouseDriver::press(juce::Point<float> at, juce::ModifierKeys mods)
{
    modifiers = mods;
    downAt = lastAt = at;
    downTime = juce::Time::getCurrentTime();
    component.mouseDown(event(at, clickCount, false));
}

void MouseDriver::dragTo(juce::Point<float> to)
{
    lastAt = to;
    component.mouseDrag(event(to, clickCount, true));
}

void MouseDriver::release()
{
    // The dragged flag is set only when the pointer was released somewhere other than where it was
    // pressed.
    component.mouseUp(event(lastAt, clickCount, lastAt != downAt));
    modifiers = modifiers.withoutMouseButtons();
}

void MouseDriver::dragBy(juce::Point<float> from, float dx, float dy, juce::ModifierKeys mods)
{
    press(from, mods);
    // The drag is split into steps of at most 5 pixels along the longer axis: dy = -45 gives 9
    // steps, and dy = 31 gives ceil(6.2) = 7 steps. With no movement there is still one drag, sent
    // at the start point.
    const int steps = juce::jmax(1, (int) std::ceil(juce::jmax(std::abs(dx), std::abs(dy)) / 5.0f));
    for (int i = 1; i <= steps; ++i)
        dragTo(from + juce::Point<float>(dx, dy) * ((float) i / (float) steps));
    release();
}

void MouseDriver::doubleClick(juce::Point<float> at)
{
    press(at);
    release();
    // The first press and release count as one click. The second press and release, and the
    // double-click sent between them, carry two clicks, and the count goes back to 1 afterwards.
    clickCount = 2;
    press(at);
    component.mouseDoubleClick(event(at, 2, false));
    release();
    clickCount = 1;
}

void MouseDriver::wheel(juce::Point<float> at, float deltaY)
{
    modifiers = {};
    juce::MouseWheelDetails details;
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    component.mouseWheelMove(event(at, 0, false), details);
}

GestureLog::GestureLog(Parameter& p) : parameter(p)
{
    // The parameter must outlive the log, because the destructor unregisters from it.
    parameter.addSyncListener(this);
}

GestureLog::~GestureLog()
{
    parameter.removeSyncListener(this);
}

void GestureLog::parameterChanged(Parameter& p)
{
    values.push_back(p.getNormalisedValue());
    if (!open)
        ++changesOutsideGesture;
}

void GestureLog::parameterGestureStarted(Parameter&)
{
    ++begins;
    open = true;
}

void GestureLog::parameterGestureEnded(Parameter&)
{
    ++ends;
    open = false;
}
} // namespace mirelund::test
