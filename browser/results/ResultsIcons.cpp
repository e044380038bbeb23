// Vector artwork of the results and information panes, in a 24 x 24 box.
#include "browser/results/ResultsListItem.h"

namespace ResultsIcons
{
juce::Path pin()
{
    // A push pin: round head, collar and needle, tilted like a pinned note.
    juce::Path p;
    // Parts are separate sub-paths in 24 x 24 design units; they overlap so that a fill joins
    // them.
    p.addEllipse(7.0f, 2.0f, 10.0f, 8.0f);
    p.addRectangle(9.5f, 9.0f, 5.0f, 5.0f);
    p.addRoundedRectangle(6.0f, 13.0f, 12.0f, 2.5f, 1.0f);
    p.addRectangle(11.25f, 15.0f, 1.5f, 7.0f);
    // Rotates by 0.6 radians about the box centre (12, 12), so the shape turns in place instead of
    // swinging around the origin.
    p.applyTransform(juce::AffineTransform::rotation(0.6f, 12.0f, 12.0f));
    return p;
}

juce::Path heart()
{
    juce::Path p;
    // Starts at the bottom tip (12, 21). The four curves run up the left lobe, meet at the dip
    // (12, 6.5) and come down the right lobe, mirror images about x = 12.
    p.startNewSubPath(12.0f, 21.0f);
    p.cubicTo(4.0f, 15.0f, 1.0f, 11.0f, 2.5f, 7.0f);
    p.cubicTo(4.0f, 3.0f, 9.5f, 2.5f, 12.0f, 6.5f);
    p.cubicTo(14.5f, 2.5f, 20.0f, 3.0f, 21.5f, 7.0f);
    p.cubicTo(23.0f, 11.0f, 20.0f, 15.0f, 12.0f, 21.0f);
    p.closeSubPath();
    return p;
}

juce::Path trash()
{
    juce::Path p;
    p.addRoundedRectangle(4.0f, 5.0f, 16.0f, 2.0f, 0.8f);
    p.addRectangle(9.0f, 2.5f, 6.0f, 2.5f);
    // The bin body is a trapezoid: 13 wide at the top (5.5 to 18.5), narrowing to 10.4 at the
    // bottom (6.8 to 17.2).
    p.startNewSubPath(5.5f, 8.5f);
    p.lineTo(18.5f, 8.5f);
    p.lineTo(17.2f, 22.0f);
    p.lineTo(6.8f, 22.0f);
    p.closeSubPath();
    return p;
}

juce::Path pencil()
{
    juce::Path p;
    p.startNewSubPath(4.0f, 20.0f);
    p.lineTo(5.0f, 15.5f);
    p.lineTo(16.0f, 4.5f);
    p.lineTo(19.5f, 8.0f);
    p.lineTo(8.5f, 19.0f);
    p.closeSubPath();
    return p;
}

juce::Path checkMark()
{
    juce::Path p;
    // Left open, like the cross, because it is meant to be stroked; the header builds both with
    // filled = false.
    p.startNewSubPath(4.0f, 12.5f);
    p.lineTo(9.5f, 18.0f);
    p.lineTo(20.0f, 6.0f);
    return p;
}

juce::Path cross()
{
    juce::Path p;
    p.startNewSubPath(5.0f, 5.0f);
    p.lineTo(19.0f, 19.0f);
    p.startNewSubPath(19.0f, 5.0f);
    p.lineTo(5.0f, 19.0f);
    return p;
}

juce::Path verticalEllipsis()
{
    juce::Path p;
    // Three dots of diameter 4, centred on x = 12 at y = 5, 12 and 19.
    for (const auto y : { 5.0f, 12.0f, 19.0f })
        p.addEllipse(10.0f, y - 2.0f, 4.0f, 4.0f);
    return p;
}

void draw(juce::Graphics& g, const juce::Path& path, juce::Rectangle<float> area, juce::Colour colour, bool filled)
{
    // Maps the 24 x 24 design box onto area with uniform scaling, centred. Example: a 48 x 24 area
    // keeps scale 1 and shifts x by 12, so the icon is not stretched.
    const auto fit = juce::RectanglePlacement(juce::RectanglePlacement::centred)
                         .getTransformToFit({ 0.0f, 0.0f, 24.0f, 24.0f }, area);
    // Transforms a copy, so the caller's path stays in design units.
    auto shape = path;
    shape.applyTransform(fit);
    g.setColour(colour);
    if (filled)
        g.fillPath(shape);
    else
        g.strokePath(shape, juce::PathStrokeType(juce::jmax(1.2f, area.getWidth() / 10.0f),
                                                 juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

std::unique_ptr<juce::Drawable> makeDrawable(const juce::Path& path, juce::Colour colour, bool filled)
{
    auto drawable = std::make_unique<juce::DrawablePath>();
    drawable->setPath(path);
    if (filled)
    {
        drawable->setFill(colour);
    }
    else
    {
        drawable->setFill(juce::Colours::transparentBlack);
        drawable->setStrokeFill(colour);
        // The width of 2 is in the path's own 24-unit coordinates.
        drawable->setStrokeType(juce::PathStrokeType(2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    // A fixed 24 x 24 frame, so that thin icons keep their proportions when fitted.
    auto frame = std::make_unique<juce::DrawableComposite>();
    auto box = std::make_unique<juce::DrawableRectangle>();
    box->setRectangle(juce::Parallelogram<float>(juce::Rectangle<float>(0.0f, 0.0f, 24.0f, 24.0f)));
    box->setFill(juce::Colours::transparentBlack);
    // The box is added first, so it lies beneath the path.
    frame->addAndMakeVisible(box.release());
    frame->addAndMakeVisible(drawable.release());
    // The transparent box makes the bounds cover at least 0..24 on both axes, so every icon gets
    // the same frame whatever area its path covers.
    frame->resetContentAreaAndBoundingBoxToFitChildren();
    return frame;
}
} // namespace ResultsIcons
