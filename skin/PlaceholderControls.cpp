#include "skin/PlaceholderControls.h"

#include "skin/LayoutValues.h"
#include "skin/Skin.h"

PlaceholderControl::PlaceholderControl (const juce::ValueTree& node, Skin& skin)
{
    setName (LayoutValues::textAttribute (node, "name"));
    setTopLeftPosition (LayoutValues::intAttribute (node, "x"), LayoutValues::intAttribute (node, "y"));
    // A loaded strip sets the size from one frame and overrides "w" and "h"; otherwise negative
    // sizes clamp to 0.
    if (loadImage (node, skin))
        setSize (getStrip().getFrameWidth(), getStrip().getFrameHeight());
    else
    {
        setSize (juce::jmax (0, LayoutValues::intAttribute (node, "w")),
                 juce::jmax (0, LayoutValues::intAttribute (node, "h")));
        showPlaceholderIcon (*this, kindForNodeType (node.getType().toString()), defaultSide, defaultSide);
    }
    // Bound after the strip is loaded, so the first update sees its frame count.
    bindFromNode (node, skin.getParameterManager());
}

PlaceholderControl::~PlaceholderControl() = default;

void PlaceholderControl::paint (juce::Graphics& g)
{
    drawFrame (g);
}

void PlaceholderControl::updateFromParameter (Parameter* p)
{
    // Values from any parameter other than the bound one are ignored.
    if (p != nullptr && p == getParameter())
        setFrameProportion (p->getNormalisedValue());
}

PlaceholderController::PlaceholderController (const juce::String& t, const juce::String& name) : type (t)
{
    setName (name);
}

PlaceholderController::~PlaceholderController() = default;

void PlaceholderController::initFromXml (const juce::XmlElement* element, Skin* skin)
{
    BaseGFXController::initFromXml (element, skin);
    // The base reads the strip first, so hasImage already tells whether the icon is needed.
    if (! hasImage())
        showPlaceholderIcon (*this, kindForNodeType (type), PlaceholderControl::defaultSide,
                             PlaceholderControl::defaultSide);
}

void PlaceholderController::paint (juce::Graphics& g)
{
    drawFrame (g);
}

void PlaceholderController::sizeChanged()
{
    setSize (juce::jmax (0, getGfxBounds().getWidth()), juce::jmax (0, getGfxBounds().getHeight()));
}

void PlaceholderController::positionChanged()
{
    setTopLeftPosition (getGfxBounds().getPosition());
}

void PlaceholderController::updateFromParameter (Parameter* p)
{
    if (p != nullptr)
        setFrameProportion (p->getNormalisedValue());
}
