/*
 * Gives test components a desktop peer with no native window and feeds it synthetic mouse and key
 * input. The peer's only state is a bounds rectangle: setBounds stores it and reports the move or
 * resize to JUCE, and contains tests points against it at origin zero. The helpers find the
 * component's peer and hand events to its dispatch.
 */
#include "support/HeadlessPeer.h"

namespace mirelund::test
{
HeadlessPeer::HeadlessPeer(juce::Component& c, int styleFlags)
    : juce::ComponentPeer(c, styleFlags), bounds(c.getBounds())
{
}

void HeadlessPeer::setBounds(const juce::Rectangle<int>& newBounds, bool)
{
    bounds = newBounds;
    handleMovedOrResized();
}

bool HeadlessPeer::contains(juce::Point<int> localPos, bool) const
{
    return bounds.withZeroOrigin().contains(localPos);
}

namespace
{
juce::int64 nextEventTime()
{
    // Far apart, so two clicks never count as a double click.
    static juce::int64 time = juce::Time::currentTimeMillis();
    time += 1000;
    return time;
}

void sendMouse(juce::Component& c, juce::Point<int> position, juce::ModifierKeys mods)
{
    auto* peer = c.getPeer();
    jassert(peer != nullptr);
    // A component with no peer is not on the desktop; the event is dropped and jassert flags it in
    // debug builds.
    if (peer == nullptr)
        return;
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), mods,
                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                           nextEventTime());
}
} // namespace

void clickAt(juce::Component& desktopComponent, juce::Point<int> position)
{
    // A buttonless move first lets the pointer enter the component under it before the press and
    // release.
    sendMouse(desktopComponent, position, {});
    sendMouse(desktopComponent, position, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));
    sendMouse(desktopComponent, position, {});
}

void moveMouseTo(juce::Component& desktopComponent, juce::Point<int> position)
{
    sendMouse(desktopComponent, position, {});
}

bool pressKey(juce::Component& desktopComponent, const juce::KeyPress& key)
{
    auto* peer = desktopComponent.getPeer();
    // False when there is no peer or nothing handled the key.
    return peer != nullptr && peer->handleKeyPress(key);
}
} // namespace mirelund::test
