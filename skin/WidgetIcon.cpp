/*
 * Builds the placeholder shown on controls that have nothing to draw. kindForNodeType maps a
 * layout node type to a drawing kind, and createIconDrawing turns that kind into one filled path
 * in a 100 by 100 box. showPlaceholderIcon wraps the drawing in a child component that covers its
 * owner and listens to the owner so it keeps covering it. The WidgetIcon holds that child, and
 * hidePlaceholderIcon or a later showPlaceholderIcon call destroys it.
 */
#include "skin/WidgetIcon.h"

// The icon fills its owner and follows its size; it takes no mouse clicks so
// the control under it keeps working.
class WidgetIcon::IconComponent : public juce::Component, private juce::ComponentListener
{
public:
    // The bounds are copied once here; after that only componentMovedOrResized updates them, so
    // the listener must be registered in the constructor.
    IconComponent (juce::Component& o, Kind kind) : owner (o), ownerRef (&o), drawing (createIconDrawing (kind))
    {
        setInterceptsMouseClicks (false, false);
        setBounds (owner.getLocalBounds());
        owner.addComponentListener (this);
    }
    ~IconComponent() override
    {
        // The owner may already be gone when WidgetIcon is its first base.
        if (auto* o = ownerRef.getComponent())
            o->removeComponentListener (this);
    }

    void paint (juce::Graphics& g) override
    {
        // juce::RectanglePlacement (9): left and top aligned, proportions kept.
        drawing->drawWithin (g, getLocalBounds().toFloat().reduced (1.0f),
                             juce::RectanglePlacement (juce::RectanglePlacement::xLeft
                                                       | juce::RectanglePlacement::yTop),
                             1.0f);
    }

private:
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
    {
        // A move alone leaves the owner's local bounds unchanged, so only a resize needs new
        // bounds.
        if (wasResized)
            setBounds (owner.getLocalBounds());
    }

    juce::Component& owner;
    // The reference cannot tell whether the owner was deleted, but the SafePointer can, so the
    // destructor goes through it.
    juce::Component::SafePointer<juce::Component> ownerRef;
    std::unique_ptr<juce::Drawable> drawing;
};

WidgetIcon::WidgetIcon() = default;
WidgetIcon::~WidgetIcon() = default;

WidgetIcon::Kind WidgetIcon::kindForNodeType (const juce::String& type)
{
    if (type == "ImgKnob")
        return Kind::knob;
    if (type == "ImgSlider" || type == "PitchBender" || type == "ModWheel")
        return Kind::slider;
    if (type == "ImgSwitch" || type == "CheckBox" || type == "Rocker")
        return Kind::switchButton;
    if (type == "ImgButton" || type == "MultiStateButton")
        return Kind::button;
    if (type == "ImgAnim")
        return Kind::animation;
    if (type == "ImgPictureDisplay")
        return Kind::picture;
    if (type == "ImgMixer")
        return Kind::mixer;
    if (type == "Include")
        return Kind::include;
    // The order of these tests matters: "ImgPictureDisplay" also ends in "Display" and only
    // reaches picture because it is tested first. "DisplayFloat" does not end in "Display" and
    // needs its own test. No node type maps to Kind::controller.
    if (type.endsWith ("Display") || type == "DisplayFloat")
        return Kind::display;
    return Kind::generic;
}

std::unique_ptr<juce::Drawable> WidgetIcon::createIconDrawing (Kind kind)
{
    // Every icon: a dashed frame (the mark of something missing) around a
    // glyph of the control kind.
    juce::Path frame;
    frame.addRoundedRectangle (4.0f, 4.0f, 92.0f, 92.0f, 8.0f);
    juce::Path dashedFrame;
    const float dashes[] = { 8.0f, 6.0f };
    // The dashed stroke turns the frame outline into filled dash shapes, so the whole icon can be
    // drawn with one fill colour. The frame spans 4 to 96, and the 4-unit stroke widens it to 2 to
    // 98, which stays inside the box.
    juce::PathStrokeType (4.0f).createDashedStroke (dashedFrame, frame, dashes, 2);

    juce::Path glyph;
    switch (kind)
    {
        case Kind::knob:
            glyph.addEllipse (22.0f, 22.0f, 56.0f, 56.0f);
            glyph.addRectangle (47.0f, 26.0f, 6.0f, 26.0f);
            break;
        case Kind::slider:
            glyph.addRectangle (47.0f, 18.0f, 6.0f, 64.0f);
            glyph.addRectangle (34.0f, 44.0f, 32.0f, 14.0f);
            break;
        case Kind::switchButton:
            glyph.addRoundedRectangle (22.0f, 36.0f, 56.0f, 28.0f, 14.0f);
            glyph.addEllipse (52.0f, 40.0f, 20.0f, 20.0f);
            break;
        case Kind::button:
            glyph.addRoundedRectangle (20.0f, 32.0f, 60.0f, 36.0f, 6.0f);
            break;
        case Kind::animation:
            for (int i = 0; i < 3; ++i)
                glyph.addRectangle (22.0f + 20.0f * (float) i, 30.0f, 14.0f, 40.0f);
            break;
        case Kind::display:
            glyph.addRectangle (18.0f, 34.0f, 64.0f, 32.0f);
            glyph.addRectangle (26.0f, 46.0f, 48.0f, 8.0f);
            break;
        case Kind::picture:
            glyph.addTriangle (18.0f, 76.0f, 42.0f, 40.0f, 66.0f, 76.0f);
            glyph.addEllipse (60.0f, 22.0f, 16.0f, 16.0f);
            break;
        case Kind::mixer:
            for (int i = 0; i < 3; ++i)
            {
                glyph.addRectangle (28.0f + 20.0f * (float) i, 20.0f, 4.0f, 60.0f);
                // Each 16-wide cap is centred on its 4-wide track: 22 + 8 = 28 + 2 = 30. The caps
                // step down 15 units per track, to y 30, 45 and 60.
                glyph.addRectangle (22.0f + 20.0f * (float) i, 30.0f + 15.0f * (float) i, 16.0f, 10.0f);
            }
            break;
        case Kind::include:
            glyph.addRectangle (20.0f, 20.0f, 40.0f, 40.0f);
            glyph.addRectangle (40.0f, 40.0f, 40.0f, 40.0f);
            break;
        case Kind::controller:
            glyph.addEllipse (30.0f, 30.0f, 40.0f, 40.0f);
            break;
        case Kind::generic:
        default:
            glyph.startNewSubPath (24.0f, 24.0f);
            glyph.lineTo (76.0f, 76.0f);
            glyph.startNewSubPath (76.0f, 24.0f);
            glyph.lineTo (24.0f, 76.0f);
            break;
    }
    juce::Path outline;
    // The glyph is stroked, not filled, so it reads as a 5-unit outline in the same colour as the
    // frame.
    juce::PathStrokeType (5.0f).createStrokedPath (outline, glyph);
    dashedFrame.addPath (outline);

    auto drawable = std::make_unique<juce::DrawablePath>();
    drawable->setPath (dashedFrame);
    drawable->setFill (placeholderColour());
    return drawable;
}

void WidgetIcon::showPlaceholderIcon (juce::Component& owner, Kind kind, int defaultWidth, int defaultHeight)
{
    // Only a missing size is replaced. jmax keeps a default of 0 or less from giving a 0-sized
    // owner, so a default of 0 by 0 becomes 1 by 1.
    if (owner.getWidth() <= 0 || owner.getHeight() <= 0)
        owner.setSize (juce::jmax (1, defaultWidth), juce::jmax (1, defaultHeight));
    // Assigning destroys any previous icon only after the new one exists. The old one unregisters
    // its listener, and a juce::Component leaves its parent when destroyed, so repeated calls
    // leave one icon.
    icon = std::make_unique<IconComponent> (owner, kind);
    owner.addAndMakeVisible (*icon);
}

void WidgetIcon::hidePlaceholderIcon()
{
    icon.reset();
}
