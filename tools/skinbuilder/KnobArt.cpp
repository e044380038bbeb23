/*
 * Paints knobs and builds knob film strips from them. angleFor maps a proportion onto a 270-degree
 * sweep centred on straight up. drawKnob derives every radius and stroke from the smaller side of
 * its area, then paints the track, the value ring from the origin to the pointer angle, a shadowed
 * face lit from the top, and the pointer. drawStrip calls drawKnob once per frame over a
 * section-coloured fill.
 */
#include "tools/skinbuilder/KnobArt.h"
#include "tools/skinbuilder/StripCanvas.h"

namespace KnobArt
{
namespace
{
constexpr float travel = juce::MathConstants<float>::pi * 0.75f; // 135 degrees either side of top

juce::Point<float> onCircle(juce::Point<float> centre, float radius, float angle)
{
    return centre.getPointOnCircumference(radius, angle);
}

void strokeArc(juce::Graphics& g, juce::Point<float> centre, float radius, float from, float to, float thickness)
{
    juce::Path arc;
    // The two angles are ordered before the arc is built, so a bipolar ring can run from the top
    // to a negative angle as well as to a positive one.
    arc.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, juce::jmin(from, to), juce::jmax(from, to), true);
    g.strokePath(arc, juce::PathStrokeType(thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

float angleFor(float proportion)
{
    // Proportions outside 0 to 1 are clamped first. A proportion of 0 gives -135 degrees, 0.5
    // points straight up, and 1 gives +135 degrees.
    return -travel + 2.0f * travel * juce::jlimit(0.0f, 1.0f, proportion);
}

void drawKnob(juce::Graphics& g, juce::Rectangle<float> area, float proportion, bool bipolar, bool subordinate,
              const SkinPalette& palette)
{
    // Worked for a 68-pixel area: the ring width is about 4.2, the ring radius about 30.9 and the
    // face radius about 23.7. That leaves the ring just inside the edge, with a clear gap before
    // the face.
    const auto size = juce::jmin(area.getWidth(), area.getHeight());
    const auto centre = area.getCentre();
    const auto ringWidth = size * 0.062f;
    const auto ringRadius = size * 0.5f - ringWidth * 0.5f - size * 0.015f;
    const auto faceRadius = ringRadius - ringWidth * 0.5f - size * 0.075f;
    // Below 72 pixels the hairline stays at one pixel, so outlines do not fade at small sizes.
    const auto hairline = juce::jmax(1.0f, size / 72.0f);

    // Track and value ring.
    g.setColour(palette.ringTrack);
    strokeArc(g, centre, ringRadius, -travel, travel, ringWidth);
    // Unipolar rings grow from the left stop, and bipolar ones grow from the top centre.
    const auto origin = bipolar ? 0.0f : -travel;
    const auto angle = angleFor(proportion);
    // No value ring is stroked when the pointer sits on the origin, so a knob at its origin shows
    // only the track.
    if (std::abs(angle - origin) > 1.0e-3f)
    {
        // Subordinate strips use the linked accent for the ring and, further down, a pointer at 45
        // percent alpha.
        g.setColour(subordinate ? palette.accentLinked : palette.accent);
        strokeArc(g, centre, ringRadius, origin, angle, ringWidth);
    }

    // A soft shadow under the face, then the face lit from above.
    const auto face = juce::Rectangle<float>(faceRadius * 2.0f, faceRadius * 2.0f).withCentre(centre);
    // A radial gradient runs from the shadow colour just below the centre to transparent past the
    // face's bottom. It fills an ellipse slightly larger than the face and shifted down, so the
    // shadow shows mostly under the lower edge.
    juce::ColourGradient shade(palette.shadow, centre.x, centre.y + size * 0.03f, palette.shadow.withAlpha(0.0f),
                               centre.x, centre.y + faceRadius + size * 0.08f, true);
    g.setGradientFill(shade);
    g.fillEllipse(face.expanded(size * 0.05f).translated(0.0f, size * 0.02f));
    g.setGradientFill(juce::ColourGradient(palette.knobFaceTop, centre.x, face.getY(), palette.knobFaceBottom,
                                           centre.x, face.getBottom(), false));
    g.fillEllipse(face);
    g.setColour(palette.knobEdge);
    g.drawEllipse(face.reduced(hairline * 0.5f), hairline);
    // A second hairline just inside the rim fades from translucent white at the top to nothing at
    // the centre height, which gives the face its top light.
    g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(0.35f), centre.x, face.getY(),
                                           juce::Colours::white.withAlpha(0.0f), centre.x, centre.y, false));
    g.drawEllipse(face.reduced(hairline * 1.5f), hairline);

    // Pointer.
    const auto pointerColour = subordinate ? palette.pointer.withMultipliedAlpha(0.45f) : palette.pointer;
    g.setColour(pointerColour);
    // The pointer runs from 28 to 84 percent of the face radius along the value angle. The dots on
    // both ends round off its caps.
    juce::Line<float> pointer(onCircle(centre, faceRadius * 0.28f, angle), onCircle(centre, faceRadius * 0.84f, angle));
    g.drawLine(pointer, size * 0.048f);
    g.fillEllipse(juce::Rectangle<float>(size * 0.048f, size * 0.048f).withCentre(pointer.getStart()));
    g.fillEllipse(juce::Rectangle<float>(size * 0.048f, size * 0.048f).withCentre(pointer.getEnd()));
}

juce::Image drawStrip(const PanelDescription::Strip& strip, const SkinPalette& palette, const SkinGeometry& geometry)
{
    const auto bipolar = strip.art == PanelDescription::Art::knobBipolar;
    // Frames spread evenly over 0 to 1. With 128 frames the divisor is 127, so frame 127 is full
    // travel, and the floor of 1 keeps a one-frame strip at 0.
    const auto last = juce::jmax(1, strip.frames - 1);
    // Knobs always sit on a section's face, so their strips are opaque: a
    // third less to store and decode, and a 1770-wide frame stays inside the
    // PNG compressor's 32 KB window, so each frame is stored as its
    // difference from the one before.
    return drawFilmStrip(geometry.frameSize(strip), strip.frames,
                         [&](juce::Graphics& g, int frame, juce::Rectangle<float> area)
                         {
                             // The section colour is filled first because the RGB image has no
                             // alpha, so there is no transparent background to fall back on.
                             g.fillAll(palette.section);
                             drawKnob(g, area, (float) frame / (float) last, bipolar, strip.subordinate, palette);
                         },
                         juce::Image::RGB);
}
} // namespace KnobArt
