/*
 * Shows a note as three side-by-side parts, letter, accidental and octave, each drawn from its own
 * image strip or, without one, as black text on white. initFromXml sizes the parts from a "size"
 * child and from the loaded strips, positions the component and lays the parts out left to right.
 * The note comes either from the parameter through updateFromParameter or from a vertical drag,
 * which writes it back inside a change gesture that mouseDown opens and mouseUp closes. partFrame
 * and partText turn the note into per-part frames and texts through NoteFrames.
 */
#include "skin/controls/NoteDisplay.h"

#include "skin/LayoutValues.h"
#include "skin/Skin.h"
#include "skin/controls/ControlAttributes.h"
#include "skin/controls/EditorClick.h"
#include "skin/controls/NoteFrames.h"

namespace
{
// Index i names the strip of part i, and stripFrames[i] is that strip's frame count.
const char* const stripNames[3] = {"notes", "tones", "octaves"};
constexpr int stripFrames[3] = {9, 3, 13};

int limited(const juce::String& text)
{
    return juce::jlimit(0, ControlAttributes::maxCoordinate, LayoutValues::readInt(text));
}
} // namespace

NoteDisplay::NoteDisplay(const juce::String& name) : juce::Component(name)
{
    // Each part is 10 by 16 until the XML gives other sizes.
    for (auto& part : parts)
        part.setSize(10, 16);
    layoutParts();
}

NoteDisplay::~NoteDisplay() = default;

void NoteDisplay::initFromXml(const juce::XmlElement* element, Skin* skin)
{
    GUIController::initFromXml(element, skin);
    // The base controller init runs for any element; everything after it only for a "NoteDisplay"
    // element.
    if (element == nullptr || element->getTagName() != "NoteDisplay")
        return;

    if (auto* size = element->getChildByName("size"))
    {
        // The width is shared by three parts with integer division. Example: width 100 gives 33
        // per part, and the remainder is dropped.
        const int width = limited(size->getStringAttribute("width")) / 3;
        const int height = limited(size->getStringAttribute("height"));
        for (auto& part : parts)
            part.setSize(width, height);
    }
    if (auto* gfx = element->getChildByName("gfx"); gfx != nullptr && skin != nullptr)
    {
        for (int i = 0; i < 3; ++i)
            if (auto* strip = gfx->getChildByName(stripNames[i]))
            {
                // A valid strip overrides the "size" child with its frame size; an invalid one
                // leaves the earlier size.
                strips[i].set(skin->getImage(strip->getStringAttribute("resource")), stripFrames[i]);
                if (strips[i].isValid())
                    parts[i].setSize(strips[i].getFrameWidth(), strips[i].getFrameHeight());
            }
    }
    setTopLeftPosition(juce::jlimit(-ControlAttributes::maxCoordinate, ControlAttributes::maxCoordinate,
                                    LayoutValues::readInt(element->getStringAttribute("x"))),
                       juce::jlimit(-ControlAttributes::maxCoordinate, ControlAttributes::maxCoordinate,
                                    LayoutValues::readInt(element->getStringAttribute("y"))));
    layoutParts();
    // Re-reads the bound parameter so the readout shows its current note once init is done.
    if (auto* p = getParameter())
        updateFromParameter(p);
}

void NoteDisplay::layoutParts()
{
    int x = 0, width = 0, height = 0;
    for (auto& part : parts)
    {
        // Parts sit on y = 0 side by side. Example: widths 10, 10, 10 give x positions 0, 10, 20
        // and a total width of 30.
        part.setPosition(x, 0);
        x += part.getWidth();
        width += part.getWidth();
        height += part.getHeight();
    }
    // The readout spans the sum of the part heights, as the layouts expect.
    setSize(width, height);
}

void NoteDisplay::updateFromParameter(Parameter* p)
{
    if (p == nullptr || p != getParameter())
        return;
    // The value is clamped before comparing, and the display repaints only when the note actually
    // changes.
    const int n = juce::jlimit(0, 127, p->getIntValue());
    if (n != note)
    {
        note = n;
        repaint();
    }
}

void NoteDisplay::setShowsNoNote(bool shouldShowNoNote)
{
    noNote = shouldShowNoNote;
    repaint();
}

int NoteDisplay::partFrame(int part) const
{
    if (!isEnabled() || (isBlinking() && !getBlinkState()))
        return 0;
    const auto frames = NoteFrames::noteFrames(note, noNote);
    // Index 0 is the letter, 1 the accidental, and any other index the octave.
    return part == 0 ? frames.letter : part == 1 ? frames.accidental : frames.octave;
}

juce::String NoteDisplay::partText(int part) const
{
    if (noNote)
        return "-";
    if (part == 0)
        return NoteFrames::letterText(note);
    // Natural notes show "-", the same text as no note.
    if (part == 1)
        return NoteFrames::isSharp(note % 12) ? "#" : "-";
    // Example: note 61 gives "C", "#" and "5".
    return juce::String(note / 12);
}

void NoteDisplay::paint(juce::Graphics& g)
{
    for (int i = 0; i < 3; ++i)
    {
        // Each part falls back to text on its own when its strip is invalid.
        if (strips[i].isValid())
        {
            strips[i].drawFrame(g, partFrame(i), parts[i].getX(), parts[i].getY());
            continue;
        }
        g.setColour(juce::Colours::white);
        g.fillRect(parts[i]);
        // The white box is always drawn; the text is left out while disabled or in the off phase
        // of a blink.
        if (isEnabled() && !(isBlinking() && !getBlinkState()))
        {
            g.setColour(juce::Colours::black);
            // The font size is 80% of the part height, and at least 1.
            g.setFont(juce::Font(juce::jmax(1.0f, (float) parts[i].getHeight() * 0.8f)));
            g.drawText(partText(i), parts[i], juce::Justification::centred, false);
        }
    }
}

void NoteDisplay::mouseDown(const juce::MouseEvent& e)
{
    // A refused press leaves dragging false, so the later drag and release do nothing.
    if (!draggable || !isEnabled() || isEditorClick(e))
        return;
    dragging = true;
    dragStartNote = note;
    if (auto* p = getParameter())
        p->beginChangeGesture();
    notifyGestureStarted();
}

void NoteDisplay::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging)
        return;
    // Integer division truncates toward zero, and upward drags have negative distances, which
    // raise the note. Example: 45 px up gives -45 / 20 = -2, so the note rises by 2.
    const int steps = e.getDistanceFromDragStartY() / pixelsPerStep;
    const int n = juce::jlimit(0, 127, dragStartNote - steps);
    // Only an actual change repaints, writes the parameter and notifies the listeners.
    if (n == note)
        return;
    note = n;
    repaint();
    if (auto* p = getParameter())
        p->setIntValue(n, true);
    notifyListeners();
}

void NoteDisplay::mouseUp(const juce::MouseEvent&)
{
    // The gesture is closed only if mouseDown opened one; the exchange also resets the flag for
    // the next press.
    if (!std::exchange(dragging, false))
        return;
    if (auto* p = getParameter())
        p->endChangeGesture();
    notifyGestureEnded();
}
