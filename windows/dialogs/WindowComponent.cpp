/*
 * Draws and lays out a framed in-editor window: a filled body, a frame whose top strip serves as
 * the title bar, the title label, an optional icon and a close button, with a content area left
 * for subclasses. Subclasses report their size through getContentSize, fill the area in
 * layoutContent and react through closeButtonPressed and themeColoursChanged. Colours come from
 * the linked theme by index; a theme switch or look-and-feel change recolours the title and
 * rebuilds the close cross, and each resize recomputes the content area from the same
 * frameDecorations insets that sizeToContent uses.
 */
#include "windows/dialogs/WindowComponent.h"

namespace
{
// Theme colours of the framed windows (indices of GlobalGuiTheme that the
// framework's windows read): a body a step off the panel, a title bar a
// step further, and the strongest text colour of each theme.
constexpr int windowBackgroundIndex = 23;
constexpr int windowFrameIndex = 28;
constexpr int windowTextIndex = 22;

} // namespace

std::unique_ptr<juce::Drawable> makeCloseCross(juce::Colour colour)
{
    juce::Path cross;
    cross.startNewSubPath(0.0f, 0.0f);
    cross.lineTo(14.0f, 14.0f);
    cross.startNewSubPath(14.0f, 0.0f);
    cross.lineTo(0.0f, 14.0f);
    auto drawable = std::make_unique<juce::DrawablePath>();
    drawable->setPath(cross);
    drawable->setFill(juce::Colours::transparentBlack);
    drawable->setStrokeFill(colour);
    drawable->setStrokeType(juce::PathStrokeType(1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return drawable;
}

WindowComponent::WindowComponent(const juce::String& title)
{
    setOpaque(true);
    titleLabel.setText(title, juce::dontSendNotification);
    titleLabel.setJustificationType(juce::Justification::centredLeft);
    titleLabel.setBorderSize({});
    titleLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(titleLabel);

    // (34 - 14) / 2 = 10 pixels on each side centres the 14-pixel cross in the 34-pixel button.
    closeButton.setEdgeIndent((closeButtonSize - 14) / 2);
    closeButton.setWantsKeyboardFocus(false);
    closeButton.setColour(juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
    closeButton.setColour(juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
    closeButton.setColour((int) 0x1005011, juce::Colours::transparentBlack);
    closeButton.setColour((int) 0x1005012, juce::Colours::transparentBlack);
    closeButton.setTitle("Close");
    closeButton.addListener(this);
    addAndMakeVisible(closeButton);
    addChildComponent(icon);

    // Runs after the label and button are configured; sets the title font, its colour and the
    // cross images.
    recolourFrame();
}

WindowComponent::~WindowComponent()
{
    closeButton.removeListener(this);
}

juce::Colour WindowComponent::getBackgroundColour() const { return theme->getColour(windowBackgroundIndex); }
juce::Colour WindowComponent::getFrameColour() const { return theme->getColour(windowFrameIndex); }
juce::Colour WindowComponent::getTitleTextColour() const { return theme->getColour(windowTextIndex); }
juce::Colour WindowComponent::getTextColour() const { return theme->getColour(windowTextIndex); }
juce::Colour WindowComponent::getErrorColour() const { return theme->getColour(GlobalGuiTheme::errorColour); }

void WindowComponent::setTitle(const juce::String& title)
{
    titleLabel.setText(title, juce::dontSendNotification);
}

void WindowComponent::getContentSize(int& width, int& height)
{
    width = 0;
    height = 0;
}

juce::Rectangle<int> WindowComponent::frameDecorations() const
{
    // x, y: the top-left inset; width, height: the total added on each axis.
    const auto top = (hasTitleBar ? titleBarHeight : border) + marginTop;
    const auto left = border + marginLeft;
    return { left, top, left + border + marginRight, top + border + marginBottom };
}

void WindowComponent::sizeToContent()
{
    int width = 0, height = 0;
    getContentSize(width, height);
    const auto frame = frameDecorations();
    // Content of 200 by 50 with the defaults gives 226 by 107, raised to the minimum width: 250 by
    // 107. The base 0 by 0 content yields 250 by 80.
    setSize(juce::jmax(minimumWidth, width + frame.getWidth()), juce::jmax(minimumHeight, height + frame.getHeight()));
}

void WindowComponent::resized()
{
    updateLayout();
}

void WindowComponent::updateLayout()
{
    closeButton.setVisible(hasCloseButton);
    closeButton.setBounds(getWidth() - closeButtonSize, 0, closeButtonSize, closeButtonSize);
    titleLabel.setVisible(hasTitleBar);
    // With an icon the title starts after it: 10 + 20 + 6 = 36.
    const auto titleX = icon.isVisible() ? 10 + 20 + 6 : 10;
    if (icon.isVisible())
        icon.setBounds(10, 7, 20, 20);
    // Leaves two close-button widths at the right; at width 300 with an icon the label is 300 - 68
    // - 26 = 206 wide.
    titleLabel.setBounds(titleX, 7, getWidth() - 2 * closeButtonSize - (titleX - 10), 20);

    const auto frame = frameDecorations();
    contentArea = { frame.getX(), frame.getY(), juce::jmax(0, getWidth() - frame.getWidth()),
                    juce::jmax(0, getHeight() - frame.getHeight()) };
    layoutContent();
}

void WindowComponent::paint(juce::Graphics& g)
{
    g.fillAll(getBackgroundColour());
    // The look and feel draws over the plain fill when it provides the window methods.
    if (auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
        methods->drawWindowBackground(g, *this);

    const auto frame = getFrameColour();
    g.setColour(frame);
    const auto top = hasTitleBar ? titleBarHeight : border;
    // The top strip is the title bar's height, or just the border without one; the sides and
    // bottom are border wide.
    g.fillRect(0, 0, getWidth(), top);
    g.fillRect(0, top, border, getHeight() - top);
    g.fillRect(getWidth() - border, top, border, getHeight() - top);
    g.fillRect(0, getHeight() - border, getWidth(), border);
    // A hairline outside edge keeps the window apart from a panel of the
    // same shade behind it.
    g.setColour(getTextColour().withAlpha(0.35f));
    g.drawRect(getLocalBounds(), 1);
}

void WindowComponent::buttonClicked(juce::Button* button)
{
    if (button == &closeButton)
        closeButtonPressed();
}

void WindowComponent::lookAndFeelChanged()
{
    // Refresh the theme link for the new look and feel before recolouring.
    theme.update();
    recolourFrame();
}

void WindowComponent::themeSwitched()
{
    recolourFrame();
    // Subclasses recolour their own children after the frame.
    themeColoursChanged();
    repaint();
}

void WindowComponent::recolourFrame()
{
    if (auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
        titleLabel.setFont(methods->getWindowTitleFont());
    else
        titleLabel.setFont(juce::Font(15.0f, juce::Font::bold));
    titleLabel.setColour(juce::Label::textColourId, getTitleTextColour());

    const auto ink = getTitleTextColour();
    // A dimmer cross at rest, full strength when hovered or pressed.
    auto normal = makeCloseCross(ink.withMultipliedAlpha(0.7f));
    auto over = makeCloseCross(ink);
    closeButton.setImages(normal.get(), over.get(), over.get());
}
