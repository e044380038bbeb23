#pragma once

#include "skin/binding/GUIController.h"
#include "skin/binding/ImageStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A three-part readout of a MIDI note (letter, accidental, octave) that is
    dragged vertically to change the note. */
class NoteDisplay : public GUIController, public juce::Component
{
  public:
    /** Pixels of vertical drag per note. */
    static constexpr int pixelsPerStep = 20;

    explicit NoteDisplay(const juce::String& name);
    ~NoteDisplay() override;

    /** The controller part, then (for an element named "NoteDisplay") the
        "size" child, the "gfx" strips and the position. */
    void initFromXml(const juce::XmlElement* element, Skin* skin) override;
    /** n = the parameter's integer value clamped into 0..127. */
    void updateFromParameter(Parameter* p) override;

    int getNote() const noexcept { return note; }
    void setShowsNoNote(bool noNote);
    void setDraggable(bool shouldBeDraggable) noexcept { draggable = shouldBeDraggable; }
    /** The strip frame each part shows now (0 when disabled or blinking off). */
    int partFrame(int part) const;
    /** The text of a part without strips ("-" for no note). */
    juce::String partText(int part) const;
    juce::Rectangle<int> getPartBounds(int part) const { return parts[juce::jlimit(0, 2, part)]; }

    void paint(juce::Graphics& g) override;
    void blinkStateChanged() override { repaint(); }
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

  private:
    void layoutParts();

    int note = 0;
    bool noNote = false;
    bool draggable = true;
    bool dragging = false;
    int dragStartNote = 0;
    juce::Rectangle<int> parts[3];
    ImageStrip strips[3];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NoteDisplay)
};
