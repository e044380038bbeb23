/*
 * Builds the header row of a browser pane block. PaneBlockHeader puts the expand toggle at the
 * left, the extras at the right and the title in the space between. ActivityHeader adds an
 * ActivityButton as one of those extras and copies its toggle into the active flag and the title's
 * clickability. Chevron and eye images are rebuilt from the shared theme in the constructor, on a
 * look-and-feel change and through ThemeFollower on a theme change. The on… callbacks fire only on
 * user clicks; the setters change state without notification.
 */
#include "browser/sources/PaneBlockHeader.h"

#include "browser/sources/BrowserIcons.h"
#include "skin/theme/DefaultLookAndFeel.h"

PaneBlockHeader::PaneBlockHeader(const juce::String& titleText) : title(titleText)
{
    expandButton.setClickingTogglesState(true);
    // Blocks start expanded. Without notification no click handling runs during construction.
    expandButton.setToggleState(true, juce::dontSendNotification);
    expandButton.setWantsKeyboardFocus(false);
    // Clicking toggles the state before onClick runs, so isExpanded() already gives the new state
    // here.
    expandButton.onClick = [this]
    {
        if (onExpandChanged)
            onExpandChanged(isExpanded());
    };
    title.setSize(100, 20);
    title.setFont(juce::Font(15.0f, juce::Font::bold));
    title.setBorderSize({ 0, 2, 0, 2 });
    title.onClick = [this]
    {
        if (onTitleClicked)
            onTitleClicked();
    };
    updateImages();
    addAndMakeVisible(expandButton);
    addAndMakeVisible(title);
}

PaneBlockHeader::~PaneBlockHeader() = default;

void PaneBlockHeader::addHeaderComponent(juce::Component* component)
{
    // Null and already added components are ignored, so each extra is placed once. resized() gives
    // a new extra its place at once.
    if (component == nullptr || extras.contains(component))
        return;
    extras.add(component);
    addAndMakeVisible(component);
    resized();
}

void PaneBlockHeader::setExpanded(bool expanded)
{
    expandButton.setToggleState(expanded, juce::dontSendNotification);
}

void PaneBlockHeader::resized()
{
    const auto h = getHeight();
    const auto indent = edgeIndentFor(h, 0.225f);
    expandButton.setEdgeIndent(indent);
    // The button is shifted left by its indent so the chevron sits near the row's edge. For
    // example, h = 24 gives indent 5, the button spans x -5 to 19, and the row starts at 19.
    expandButton.setBounds(-indent, 0, h, h);

    auto row = getLocalBounds().withLeft(expandButton.getRight());
    // Extras sit right-aligned in the order they were added; the title takes the rest.
    for (int i = extras.size(); --i >= 0;)
        if (auto* extra = extras[i]; extra->isVisible())
            extra->setBounds(row.removeFromRight(extra->getWidth() > 0 ? extra->getWidth() : h));
    title.setBounds(row);
}

void PaneBlockHeader::lookAndFeelChanged()
{
    // Images are rebuilt here as well as by themeFollower, so a swapped look and feel also gets
    // fresh chevrons.
    updateImages();
}

void PaneBlockHeader::updateImages()
{
    const auto colour = theme->getColour(GlobalGuiTheme::buttonTextColour);
    collapsedImage = BrowserIcons::create(BrowserIcons::Kind::chevronRight, colour);
    expandedImage = BrowserIcons::create(BrowserIcons::Kind::chevronDown, colour);
    // A 0.95 contrast gives a hover chevron of nearly opposite brightness.
    expandedOverImage = BrowserIcons::create(BrowserIcons::Kind::chevronDown, colour.contrasting(0.95f));
    // Off = collapsed, on = expanded; hovering or pressing highlights only the expanded image.
    expandButton.setImages(collapsedImage.get(), nullptr, nullptr, nullptr, expandedImage.get(),
                           expandedOverImage.get(), expandedOverImage.get());
    // The framework's look and feel fills drawable buttons from colour ids of its own.
    for (const auto id : { (int) juce::DrawableButton::backgroundColourId, (int) juce::DrawableButton::backgroundOnColourId,
                           DefaultLookAndFeel::drawableButtonBackgroundColourId,
                           DefaultLookAndFeel::drawableButtonBackgroundOnColourId })
        expandButton.setColour(id, juce::Colours::transparentBlack);
}

ActivityButton::ActivityButton() : juce::DrawableButton("activity", juce::DrawableButton::ImageFitted)
{
    // Starts on, matching ActivityHeader's default of active = true.
    setClickingTogglesState(true);
    setToggleState(true, juce::dontSendNotification);
    setWantsKeyboardFocus(false);
    updateImages();
}

void ActivityButton::lookAndFeelChanged()
{
    updateImages();
    juce::DrawableButton::lookAndFeelChanged();
}

void ActivityButton::updateImages()
{
    // The look and feel's accent colour is theme colour 5; read from the theme so a
    // switch is seen whatever order the theme's listeners are told in.
    const auto colour = theme->getColour(GlobalGuiTheme::buttonTextColour);
    activeImage = BrowserIcons::create(BrowserIcons::Kind::eyeOpen, colour);
    inactiveImage = BrowserIcons::create(BrowserIcons::Kind::eyeCrossed, colour);
    // Off shows the crossed eye and on shows the open eye.
    setImages(inactiveImage.get(), nullptr, nullptr, nullptr, activeImage.get());
    // Every background id either look and feel may read is made transparent, so only the eye is
    // drawn.
    for (const auto id : { (int) backgroundColourId, (int) backgroundOnColourId,
                           DefaultLookAndFeel::drawableButtonBackgroundColourId,
                           DefaultLookAndFeel::drawableButtonBackgroundOnColourId })
        setColour(id, juce::Colours::transparentBlack);
}

ActivityHeader::ActivityHeader(const juce::String& titleText) : PaneBlockHeader(titleText)
{
    // Runs after the button flipped itself, so the active flag is already current when the owner
    // is told.
    activityButton.onClick = [this]
    {
        applyActivity();
        if (onActivityChanged)
            onActivityChanged(*this);
    };
    // Added as an extra. Its square size is set in ActivityHeader::resized before the base layout
    // reads it.
    addHeaderComponent(&activityButton);
    // Brings the flag and the title in line with the button's initial on state.
    applyActivity();
}

void ActivityHeader::setActive(bool shouldBeActive)
{
    // There is no notification, but applyActivity still runs so the title follows the new state.
    activityButton.setToggleState(shouldBeActive, juce::dontSendNotification);
    applyActivity();
}

void ActivityHeader::applyActivity()
{
    active = activityButton.getToggleState();
    getTitleLabel().setClickable(active);
    getTitleLabel().repaint();
}

void ActivityHeader::resized()
{
    // The size must be set before PaneBlockHeader::resized, which reads each extra's width. For
    // example, h = 20 gives indent 3 and a 20 by 20 button.
    activityButton.setEdgeIndent(edgeIndentFor(getHeight(), 0.15f));
    activityButton.setSize(getHeight(), getHeight());
    PaneBlockHeader::resized();
}
