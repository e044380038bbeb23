/*
 * Builds each browser icon as a drawable in a 24 by 24 coordinate box. create picks the shape's
 * path and wraps it either filled or as a stroke with rounded joins and caps, then inBox puts it
 * into a composite over a fully transparent 24 by 24 rectangle. That rectangle makes the
 * drawable's bounds always the whole box, so a shape that uses only part of it, like the chevrons,
 * keeps its place when the drawable is fitted into bounds. Stroke widths differ by kind: 1.8 for
 * the box and eye, 2.0 for the warning, 2.4 for the cross, chevrons and padlock.
 */
#include "browser/sources/BrowserIcons.h"

namespace
{
std::unique_ptr<juce::Drawable> filled(const juce::Path& path, juce::Colour colour)
{
    auto drawable = std::make_unique<juce::DrawablePath>();
    drawable->setPath(path);
    drawable->setFill(colour);
    return drawable;
}

// The transparent fill means only the outline shows. Rounded caps also turn very short segments
// into dots.
std::unique_ptr<juce::Drawable> stroked(const juce::Path& path, juce::Colour colour, float thickness)
{
    auto drawable = std::make_unique<juce::DrawablePath>();
    drawable->setPath(path);
    drawable->setFill(juce::Colours::transparentBlack);
    drawable->setStrokeFill(colour);
    drawable->setStrokeType(juce::PathStrokeType(thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return drawable;
}

/** Keeps every icon the same 24 x 24 box, whatever part of it the shape
    uses, so icons of different kinds line up when scaled into equal bounds. */
std::unique_ptr<juce::Drawable> inBox(std::unique_ptr<juce::Drawable> shape, juce::Colour colour)
{
    // The frame is added first, so the shape draws over it.
    auto composite = std::make_unique<juce::DrawableComposite>();
    auto frame = std::make_unique<juce::DrawablePath>();
    juce::Path box;
    box.addRectangle(0.0f, 0.0f, 24.0f, 24.0f);
    frame->setPath(box);
    // Alpha zero keeps the rectangle invisible but still part of the bounds.
    frame->setFill(colour.withAlpha(0.0f));
    composite->addAndMakeVisible(frame.release());
    composite->addAndMakeVisible(shape.release());
    return composite;
}

juce::Path packagePath()
{
    // A box seen slightly from above: lid, body and the tape across the lid.
    juce::Path p;
    // The closed outer outline comes first, then the lid's lower edges, the front corner edge and
    // the tape line, each as its own open subpath.
    p.startNewSubPath(3.0f, 8.0f);
    p.lineTo(12.0f, 4.0f);
    p.lineTo(21.0f, 8.0f);
    p.lineTo(21.0f, 18.0f);
    p.lineTo(12.0f, 22.0f);
    p.lineTo(3.0f, 18.0f);
    p.closeSubPath();
    p.startNewSubPath(3.0f, 8.0f);
    p.lineTo(12.0f, 12.0f);
    p.lineTo(21.0f, 8.0f);
    p.startNewSubPath(12.0f, 12.0f);
    p.lineTo(12.0f, 22.0f);
    p.startNewSubPath(7.5f, 6.0f);
    p.lineTo(16.5f, 10.0f);
    return p;
}

juce::Path warningPath()
{
    // A rounded triangle outline with the mark inside.
    juce::Path p;
    p.startNewSubPath(12.0f, 3.0f);
    p.lineTo(22.0f, 20.5f);
    p.lineTo(2.0f, 20.5f);
    p.closeSubPath();
    p.startNewSubPath(12.0f, 9.0f);
    p.lineTo(12.0f, 14.0f);
    // The dot is a 0.2-long segment that the rounded stroke caps widen into a round dot.
    p.startNewSubPath(12.0f, 17.2f);
    p.lineTo(12.0f, 17.4f);
    return p;
}

juce::Path personPath()
{
    juce::Path p;
    // A filled head circle 8 wide, with closed shoulders below it from y 13 to y 21.
    p.addEllipse(8.0f, 3.0f, 8.0f, 8.0f);
    p.startNewSubPath(4.0f, 21.0f);
    p.cubicTo(4.0f, 15.0f, 8.0f, 13.0f, 12.0f, 13.0f);
    p.cubicTo(16.0f, 13.0f, 20.0f, 15.0f, 20.0f, 21.0f);
    p.closeSubPath();
    return p;
}

juce::Path eyePath(bool crossed)
{
    juce::Path p;
    // Two quadratic curves form the lens, with a pupil 6 wide centred at 12, 12. Crossed adds a
    // diagonal from the lower left to the upper right.
    p.startNewSubPath(2.0f, 12.0f);
    p.quadraticTo(12.0f, 2.0f, 22.0f, 12.0f);
    p.quadraticTo(12.0f, 22.0f, 2.0f, 12.0f);
    p.closeSubPath();
    p.addEllipse(9.0f, 9.0f, 6.0f, 6.0f);
    if (crossed)
    {
        p.startNewSubPath(4.0f, 20.0f);
        p.lineTo(20.0f, 4.0f);
    }
    return p;
}

juce::Path crossPath()
{
    juce::Path p;
    p.startNewSubPath(6.0f, 6.0f);
    p.lineTo(18.0f, 18.0f);
    p.startNewSubPath(18.0f, 6.0f);
    p.lineTo(6.0f, 18.0f);
    return p;
}

juce::Path chevronPath(bool down)
{
    juce::Path p;
    // Open strokes of two segments each: a V pointing down, or a point to the right.
    if (down)
    {
        p.startNewSubPath(6.0f, 9.0f);
        p.lineTo(12.0f, 15.0f);
        p.lineTo(18.0f, 9.0f);
    }
    else
    {
        p.startNewSubPath(9.0f, 6.0f);
        p.lineTo(15.0f, 12.0f);
        p.lineTo(9.0f, 18.0f);
    }
    return p;
}

juce::Path padlockPath()
{
    juce::Path p;
    p.addRoundedRectangle(5.0f, 11.0f, 14.0f, 10.0f, 2.0f);
    p.startNewSubPath(8.0f, 11.0f);
    p.lineTo(8.0f, 8.0f);
    // The arc goes from 9 o'clock to 3 o'clock through the top, centred at 12, 8 with radius 4. It
    // continues from the left post at 8, 8 to 16, 8, and the right post then drops to the body.
    p.addCentredArc(12.0f, 8.0f, 4.0f, 4.0f, 0.0f, -juce::MathConstants<float>::halfPi,
                    juce::MathConstants<float>::halfPi);
    p.lineTo(16.0f, 11.0f);
    return p;
}
} // namespace

std::unique_ptr<juce::Drawable> BrowserIcons::create(Kind kind, juce::Colour colour)
{
    // Each call returns a new drawable owned by the caller. A kind not listed falls through to an
    // empty pointer.
    switch (kind)
    {
        case Kind::package:
            return inBox(stroked(packagePath(), colour, 1.8f), colour);
        case Kind::warning:
            return inBox(stroked(warningPath(), colour, 2.0f), colour);
        case Kind::person:
            return inBox(filled(personPath(), colour), colour);
        case Kind::eyeOpen:
            return inBox(stroked(eyePath(false), colour, 1.8f), colour);
        case Kind::eyeCrossed:
            return inBox(stroked(eyePath(true), colour, 1.8f), colour);
        case Kind::cross:
            return inBox(stroked(crossPath(), colour, 2.4f), colour);
        case Kind::chevronDown:
            return inBox(stroked(chevronPath(true), colour, 2.4f), colour);
        case Kind::chevronRight:
            return inBox(stroked(chevronPath(false), colour, 2.4f), colour);
        case Kind::changedMark:
        {
            juce::Path dot;
            // A filled dot 12 wide, centred in the box.
            dot.addEllipse(6.0f, 6.0f, 12.0f, 12.0f);
            return inBox(filled(dot, colour), colour);
        }
        case Kind::lockedMark:
            return inBox(stroked(padlockPath(), colour, 2.4f), colour);
    }
    return {};
}
