/*
 * Builds an about box with a product name that links to its page when one is given, a version
 * line, a legal notice, an optional logo and optional credits that scroll upward in a loop.
 * Colours come from the theme through applyColours. resized lays out either a top strip with the
 * credits below it or, without credits, a single centred block. Closing, by the cross or Escape,
 * runs onClose when it is set and otherwise hides the front window.
 */
#include "windows/dialogs/AboutWindow.h"

#include "windows/dialogs/WindowComponent.h"
#include "windows/FrontWindow.h"
#include "skin/theme/EmbeddedFonts.h"

namespace
{
constexpr int textIndex = 22;
constexpr int panelIndex = 23;
constexpr int bandIndex = 28;
constexpr float infoFontHeight = 16.0f;
constexpr float creditsFontHeight = 13.0f;
constexpr int closeSize = 34;
} // namespace

CreditsText::CreditsText(const juce::String& text)
    : lines(juce::StringArray::fromLines(text)), font(EmbeddedFonts::book(creditsFontHeight))
{
    // A line is 1.3 times the font height, rounded up: 17 pixels for a 13-point font. textHeight
    // counts at least one line, so empty credits still have a span to scroll.
    lineHeight = (int) std::ceil(font.getHeight() * 1.3f);
    textHeight = lineHeight * juce::jmax(1, lines.size());
    setInterceptsMouseClicks(false, false);
}

void CreditsText::resized()
{
    // The credits start just below the visible area the first time.
    if (!placed && getHeight() > 0)
    {
        // placed keeps later resizes from jumping the scroll back to the start.
        textY = getHeight() + restartGap;
        placed = true;
    }
}

void CreditsText::step()
{
    // The text moves one pixel up per tick. Once the last line has left the top, the text restarts
    // below the bottom; with 10 lines of 17 pixels, that happens when textY reaches -170.
    --textY;
    if (textY + textHeight <= 0)
        textY = getHeight() + restartGap;
    repaint();
}

void CreditsText::visibilityChanged()
{
    // The timer runs only while the credits are visible, so a hidden window does not keep
    // repainting.
    if (isVisible())
        startTimer(stepIntervalMs);
    else
        stopTimer();
}

void CreditsText::setTextColour(juce::Colour colour)
{
    textColour = colour;
    repaint();
}

void CreditsText::setFadeColour(juce::Colour colour)
{
    fadeColour = colour;
    repaint();
}

void CreditsText::paint(juce::Graphics& g)
{
    g.setFont(font);
    g.setColour(textColour);
    for (int i = 0; i < lines.size(); ++i)
    {
        const auto y = textY + i * lineHeight;
        // Only lines at least partly inside the view are drawn.
        if (y + lineHeight >= 0 && y <= getHeight())
            g.drawText(lines[i], 0, y, getWidth(), lineHeight, juce::Justification::centred, true);
    }

    // Soft edges: the lines fade in at the bottom and out at the top.
    const auto fade = juce::jmin(14.0f, (float) getHeight() * 0.25f);
    // The fade is 14 pixels, or a quarter of the height when that is less (10 for a 40-pixel
    // view). Panel-coloured gradients of that depth cover the lines at both edges.
    const auto w = (float) getWidth(), h = (float) getHeight();
    g.setGradientFill(juce::ColourGradient(fadeColour, 0.0f, 0.0f, fadeColour.withAlpha(0.0f), 0.0f, fade, false));
    g.fillRect(0.0f, 0.0f, w, fade);
    g.setGradientFill(juce::ColourGradient(fadeColour.withAlpha(0.0f), 0.0f, h - fade, fadeColour, 0.0f, h, false));
    g.fillRect(0.0f, h - fade, w, fade);
}

//==============================================================================
AboutWindow::AboutWindow(const AboutInfo& aboutInfo, std::unique_ptr<juce::Drawable> backgroundDrawable,
                         std::unique_ptr<juce::Drawable> logoDrawable)
    : info(aboutInfo), background(std::move(backgroundDrawable))
{
    setOpaque(true);
    setWantsKeyboardFocus(true);

    nameLink.setButtonText(info.productName);
    if (info.productUrl.isNotEmpty())
        nameLink.setURL(juce::URL(info.productUrl));
    // Without a page the name is plain text: a disabled button would draw it
    // faded to an unreadable contrast, so it stays enabled but takes no clicks.
    const bool hasPage = info.productUrl.isNotEmpty();
    nameLink.setInterceptsMouseClicks(hasPage, false);
    nameLink.setTooltip(info.productUrl);
    addAndMakeVisible(nameLink);

    versionLabel.setText(composeVersionLine(info), juce::dontSendNotification);
    legalLabel.setText(info.legalNotice, juce::dontSendNotification);
    for (auto* l : { &versionLabel, &legalLabel })
    {
        // Both labels use a font 2 points smaller than the name's, and may squeeze to 80% of their
        // width before truncating.
        l->setFont(EmbeddedFonts::book(infoFontHeight - 2.0f));
        l->setJustificationType(juce::Justification::centred);
        l->setBorderSize({});
        l->setMinimumHorizontalScale(0.8f);
        addAndMakeVisible(*l);
    }

    // An indent of 10 on each side of the 34-pixel button leaves a 14-pixel cross.
    closeButton.setEdgeIndent((closeSize - 14) / 2);
    closeButton.setTitle("Close");
    closeButton.setWantsKeyboardFocus(false);
    // Each listed colour id is made transparent, so only the cross images show.
    for (auto id : { (int) juce::DrawableButton::backgroundColourId, (int) juce::DrawableButton::backgroundOnColourId,
                     0x1005011, 0x1005012 })
        closeButton.setColour(id, juce::Colours::transparentBlack);
    closeButton.addListener(this);
    addAndMakeVisible(closeButton);

    // Without credits no CreditsText exists, and resized switches to the centred layout.
    if (info.credits.isNotEmpty())
    {
        credits = std::make_unique<CreditsText>(info.credits);
        addAndMakeVisible(*credits);
    }

    // The logo is set before the colours and the size, because setLogo picks the name's font and
    // runs a layout.
    setLogo(std::move(logoDrawable));
    applyColours();
    setSize(defaultWidth, defaultHeight);
}

AboutWindow::~AboutWindow()
{
    closeButton.removeListener(this);
}

juce::String AboutWindow::composeVersionLine(const AboutInfo& i)
{
    auto line = "Version " + i.versionText + " - " + i.buildDate + " " + i.formatName + " " + i.architecture;
    // buildTag is appended in parentheses only when it is not empty.
    if (i.buildTag.isNotEmpty())
        line << " (" << i.buildTag << ")";
    return line;
}

void AboutWindow::setLogo(std::unique_ptr<juce::Drawable> newLogo)
{
    logo = std::move(newLogo);
    // Without a logo the name itself is the title of the window.
    nameLink.setFont(logo != nullptr ? EmbeddedFonts::bold(infoFontHeight) : EmbeddedFonts::bold(34.0f), false,
                     juce::Justification::centred);
    resized();
    repaint();
}

void AboutWindow::applyColours()
{
    const auto text = theme->getColour(textIndex);
    // The name in the strongest text colour: the accent orange reads at only
    // about 2.6:1 on the light panel; the accent stays in the rule below it.
    nameLink.setColour(juce::HyperlinkButton::textColourId, text);
    versionLabel.setColour(juce::Label::textColourId, text);
    legalLabel.setColour(juce::Label::textColourId, text.withMultipliedAlpha(0.75f));
    if (credits != nullptr)
    {
        // The credits fade into the panel colour, the colour of the plain background.
        credits->setTextColour(text.withMultipliedAlpha(0.85f));
        credits->setFadeColour(theme->getColour(panelIndex));
    }
    // The cross is drawn at 70% alpha normally and at full strength when hovered or pressed.
    auto normal = makeCloseCross(text.withMultipliedAlpha(0.7f));
    auto over = makeCloseCross(text);
    closeButton.setImages(normal.get(), over.get(), over.get());
    repaint();
}

void AboutWindow::lookAndFeelChanged()
{
    theme.update();
}

void AboutWindow::resized()
{
    auto area = getLocalBounds();
    closeButton.setBounds(area.getRight() - closeSize, 0, closeSize, closeSize);
    area.reduce(24, 18);

    // Without credits the logo, name and build lines are one block in the
    // middle of the window instead of a strip along its top.
    // Without a logo the name alone heads the block, set large.
    const int topHeight = logo != nullptr ? 110 : (credits == nullptr ? 56 : 84);
    if (credits == nullptr)
    {
        // The block is the top part plus the version and legal rows and their gaps. With no logo
        // that is 56 + 50 = 106 pixels, centred and never taller than the area.
        const int blockHeight = topHeight + 6 + 20 + 4 + 20;
        area = area.withSizeKeepingCentre(area.getWidth(), juce::jmin(area.getHeight(), blockHeight));
    }
    auto top = area.removeFromTop(topHeight);
    // With a logo, the logo's area leaves 30 pixels at the bottom, and the name takes the last 24
    // of them. Without a logo, the name is centred in a 56-pixel box up to 360 wide.
    logoArea = top.withTrimmedBottom(logo != nullptr ? 30 : 0).toFloat();
    if (logo != nullptr)
        nameLink.setBounds(top.removeFromBottom(24));
    else
        nameLink.setBounds(top.withSizeKeepingCentre(juce::jmin(top.getWidth(), 360), 56));

    area.removeFromTop(6);
    versionLabel.setBounds(area.removeFromTop(20));
    area.removeFromTop(4);
    legalLabel.setBounds(area.removeFromTop(20));
    area.removeFromTop(14);
    // The credits take everything left after a 14-pixel gap.
    if (credits != nullptr)
        credits->setBounds(area);
}

void AboutWindow::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    if (background != nullptr)
    {
        background->drawWithin(g, bounds, juce::RectanglePlacement::fillDestination, 1.0f);
    }
    else
    {
        const auto panel = theme->getColour(panelIndex);
        const auto band = theme->getColour(bandIndex);
        // Without a background drawable, the band colour fades into the panel colour over the top
        // 55% of the height.
        g.setGradientFill(juce::ColourGradient(band, 0.0f, 0.0f, panel, 0.0f, bounds.getHeight() * 0.55f, false));
        g.fillAll();
    }

    if (logo != nullptr)
    {
        logo->drawWithin(g, logoArea, juce::RectanglePlacement::centred, 1.0f);
    }

    // A thin accent rule between the name and the build details.
    const auto ruleY = (float) versionLabel.getY() - 8.0f;
    // The rule sits 8 pixels above the version label; it is 80 pixels wide and centred.
    g.setColour(theme->getColour(GlobalGuiTheme::highlightColour));
    g.fillRect(bounds.getCentreX() - 40.0f, ruleY, 80.0f, 2.0f);

    g.setColour(theme->getColour(textIndex).withAlpha(0.35f));
    g.drawRect(getLocalBounds(), 1);
}

void AboutWindow::buttonClicked(juce::Button* button)
{
    if (button == &closeButton)
        close();
}

bool AboutWindow::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        close();
        return true;
    }
    return false;
}

void AboutWindow::close()
{
    // onClose lets an owner handle the closing itself; otherwise the window is hidden through
    // hideFrontWindow.
    if (onClose)
        onClose();
    else
        hideFrontWindow(this, this);
}
