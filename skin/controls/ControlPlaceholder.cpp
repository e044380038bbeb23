#include "skin/controls/ControlPlaceholder.h"

class ControlPlaceholder::Icon : public juce::Component
{
  public:
    explicit Icon(const juce::String& kindName) : kind(kindName)
    {
        setInterceptsMouseClicks(false, false);
        setAccessible(false);
    }

    void paint(juce::Graphics& g) override
    {
        // Top-left, square, keeping its proportions inside the control.
        const auto side = (float) juce::jmin(getWidth(), getHeight());
        const auto box = juce::Rectangle<float>(0.0f, 0.0f, side, side).reduced(1.0f);
        g.setColour(juce::Colour(0xffe0e0e0));
        g.fillRect(box);
        g.setColour(juce::Colour(0xffd0306a));
        g.drawRect(box, 2.0f);
        g.drawLine({box.getTopLeft(), box.getBottomRight()}, 1.0f);
        g.drawLine({box.getBottomLeft(), box.getTopRight()}, 1.0f);
        g.setColour(juce::Colours::black);
        g.setFont(juce::Font(juce::jmax(7.0f, side * 0.16f)));
        g.drawFittedText(kind, box.reduced(3.0f).toNearestInt(), juce::Justification::centredBottom, 2);
    }

  private:
    juce::String kind;
};

ControlPlaceholder::~ControlPlaceholder() = default;

void ControlPlaceholder::showPlaceholder(juce::Component& control, bool shouldShow, const juce::String& kind)
{
    if (!shouldShow)
    {
        icon.reset();
        return;
    }

    if (icon == nullptr)
    {
        icon = std::make_unique<Icon>(kind);
        control.addAndMakeVisible(*icon);
    }
    control.setSize(placeholderSize, placeholderSize);
    icon->setBounds(control.getLocalBounds());
}
