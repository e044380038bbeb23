/*
 * Builds a one-line text readout from its layout node, keeps the text in step with a bound
 * parameter, and paints it over an optional rounded background. The constructor reads geometry and
 * style first, then binds the parameter and wraps the control in any decoration. Parameter updates
 * go through setText, which repaints and notifies accessibility clients only when the text
 * actually changes. paint reuses the background outline and both text layouts between frames, and
 * draws the placeholder whenever the text is empty.
 */
#include "skin/controls/TextDisplay.h"

#include "skin/Skin.h"
#include "skin/controls/ControlAttributes.h"
#include "skin/controls/DisplayStyle.h"
#include "skin/controls/ParameterAccessibility.h"

TextDisplay::TextDisplay(const juce::ValueTree& node, Skin& skin)
{
    ControlAttributes::applyNameAndPosition(*this, node);
    int w = ControlAttributes::coordinate(node, "w");
    int h = ControlAttributes::coordinate(node, "h");
    // If either side is zero or negative, both are replaced: for example w = 200, h = 0 gives 150
    // by 30.
    if (w <= 0 || h <= 0)
        w = 150, h = 30;
    setSize(w, h);

    placeholder = ControlAttributes::text(node, "placeholder");
    shadow = DisplayStyle::readShadow(node);
    justification = DisplayStyle::readJustification(node);
    font = DisplayStyle::readFont(node, skin);
    DisplayStyle::readColours(*this, node);

    // The decoration is built last, so it wraps the control at its final size and position.
    bindFromNode(node, skin.getParameterManager());
    initContainer(node, *this);
}

TextDisplay::~TextDisplay()
{
    deleteContainer();
}

void TextDisplay::setText(const juce::String& newText)
{
    if (newText == text)
        return;
    text = newText;
    repaint();
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
}

void TextDisplay::setPlaceholder(const juce::String& newPlaceholder)
{
    if (newPlaceholder == placeholder)
        return;
    placeholder = newPlaceholder;
    repaint();
}

void TextDisplay::updateFromParameter(Parameter* p)
{
    // Updates for any other parameter are ignored; when textForParameter is set, it replaces the
    // parameter's own text.
    if (p != nullptr && p == getParameter())
        setText(textForParameter ? textForParameter(*p) : p->getText());
}

void TextDisplay::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds();
    const auto background = findColour(DisplayStyle::backgroundColourId);
    if (!background.isTransparent())
    {
        // The same outline juce::Graphics::fillRoundedRectangle would build on every paint.
        if (area != backgroundShapeBounds)
        {
            backgroundShape.clear();
            backgroundShape.addRoundedRectangle(area.toFloat(), 3.5f);
            backgroundShapeBounds = area;
        }
        g.setColour(background);
        g.fillPath(backgroundShape);
    }
    // The shadow is drawn first so that the text paints over it.
    shadowLayout.draw(g, shadow, font, findColour(DisplayStyle::shadowColourId), area, justification);
    textLayout.draw(g, text.isEmpty() ? placeholder : text, font, findColour(DisplayStyle::textColourId), area,
                    justification);
}

std::unique_ptr<juce::AccessibilityHandler> TextDisplay::createAccessibilityHandler()
{
    ParameterAccessibilityHandler::Binding binding;
    binding.parameter = [this] { return getParameter(); };
    // Screen readers get the same string that paint shows, with the placeholder used when the text
    // is empty.
    binding.valueText = [this] { return text.isEmpty() ? placeholder : text; };
    return std::make_unique<ParameterAccessibilityHandler>(*this, juce::AccessibilityRole::staticText,
                                                           std::move(binding));
}
