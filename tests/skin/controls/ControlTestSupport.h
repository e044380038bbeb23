#pragma once

#include "parameters/MirelundParameterManager.h"
#include "skin/TestSkin.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace mirelund::test
{
/** The flanger's real parameter set, read from its compiled-in definition. */
struct FlangerParameters
{
    FlangerParameters() { manager.loadDefinition(); }
    Parameter& operator[](const char* name) { return *manager.getParameter(juce::String(name)); }

    MirelundParameterManager manager;
};

/** A strip of `frames` frames of w by h pixels; frame i is filled with the
    grey level i, so a snapshot tells which frame a control shows. */
juce::Image greyStrip(int frames, int width, int height);

/** The grey level at the centre of the component's snapshot: the frame it
    shows when it draws a greyStrip. -1 when nothing opaque is drawn there. */
int frameShown(juce::Component& component);
/** The snapshot's pixel at a point. */
juce::Colour pixelAt(juce::Component& component, int x, int y);

/** A layout node of the type with the attributes given as (name, value) pairs. */
juce::ValueTree layoutNode(const juce::String& type,
                           std::initializer_list<std::pair<const char*, juce::var>> attributes);

/** Synthetic mouse input on one component, in its own coordinates. */
class MouseDriver
{
  public:
    explicit MouseDriver(juce::Component& target) : component(target) {}

    /** Press at a point with the modifiers (the left button unless the
        modifiers name another). */
    void press(juce::Point<float> at, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);
    /** Moves the pressed pointer to a point. */
    void dragTo(juce::Point<float> to);
    /** Releases at the last position. */
    void release();
    /** Press, drag by (dx, dy) in steps of at most 5 pixels, release. */
    void dragBy(juce::Point<float> from, float dx, float dy,
                juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);
    /** A double-click (two presses, the second with two clicks). */
    void doubleClick(juce::Point<float> at);
    /** A wheel movement at a point. */
    void wheel(juce::Point<float> at, float deltaY);
    /** Changes the modifiers held during the rest of a drag. */
    void setModifiers(juce::ModifierKeys mods) { modifiers = mods; }

  private:
    juce::MouseEvent event(juce::Point<float> at, int clicks, bool dragged) const;

    juce::Component& component;
    juce::ModifierKeys modifiers;
    juce::Point<float> downAt, lastAt;
    juce::Time downTime;
    int clickCount = 1;
    // Event times move on by a millisecond per event: the slider drops wheel
    // events that carry the time of the previous one.
    mutable juce::int64 clock = juce::Time::currentTimeMillis();
};

/** Listens to a parameter like the plug-in does (synchronously) and records
    what a host would see: gesture begins and ends and every value. */
class GestureLog : public Parameter::Listener
{
  public:
    explicit GestureLog(Parameter& p);
    ~GestureLog() override;

    void parameterChanged(Parameter& p) override;
    void parameterGestureStarted(Parameter&) override;
    void parameterGestureEnded(Parameter&) override;

    int begins = 0, ends = 0;
    /** Normalised values seen, in order. */
    std::vector<float> values;
    /** Value changes that arrived while no gesture was open. */
    int changesOutsideGesture = 0;

  private:
    Parameter& parameter;
    bool open = false;
};
} // namespace mirelund::test
