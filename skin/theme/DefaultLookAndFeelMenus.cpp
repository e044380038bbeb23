// Pop-up menus, tooltips and scrollbars of DefaultLookAndFeel.
#include "skin/theme/DefaultLookAndFeel.h"

#include "skin/theme/EmbeddedFonts.h"

namespace
{
// Read by getPopupMenuFont. getIdealPopupMenuItemSize measures text with a smaller copy when the
// item height is under 1.3 times this.
constexpr float menuFontHeight = 16.0f;
// getTooltipBounds sizes the box from this height as well as from the text width, so changing it
// changes both.
constexpr float tooltipFontHeight = 14.0f;
} // namespace

// The whole area is filled black first, and then the background colour is drawn 2 pixels in, so a
// 2-pixel black frame is left on every side.
void DefaultLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    const juce::Rectangle<int> area(width, height);
    g.setColour(juce::Colours::black);
    g.fillRect(area);
    g.setColour(findColour(juce::PopupMenu::backgroundColourId));
    g.fillRect(area.reduced(2));
}

void DefaultLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                           const juce::String& text, const juce::String& shortcutKeyText,
                                           const juce::Drawable* icon, const juce::Colour* textColour)
{
    // Only separators are drawn here. Every other item, including ticks, sub-menu arrows, icons
    // and shortcut text, is left to the toolkit.
    if (! isSeparator)
    {
        LookAndFeel_V3::drawPopupMenuItem(g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text,
                                          shortcutKeyText, icon, textColour);
        return;
    }
    // The toolkit's separator margins: 5 pixels in from each side, half way down.
    auto r = area.reduced(5, 0);
    // For example, an area 21 high drops roundToInt(10.5 - 0.5) = 10 rows, so the 1-pixel line
    // sits on row 10.
    r.removeFromTop(juce::roundToInt((float) r.getHeight() * 0.5f - 0.5f));
    // This uses the followed theme rather than a colour ID, so a theme switch recolours separators
    // without reapplying any colours.
    g.setColour(theme->getColour(GlobalGuiTheme::separatorColour));
    g.fillRect(r.removeFromTop(1));
}

juce::Font DefaultLookAndFeel::getPopupMenuFont()
{
    return EmbeddedFonts::book(menuFontHeight);
}

void DefaultLookAndFeel::getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator,
                                                   int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        // If no standard height is given (zero or negative), a separator is 10 pixels high.
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }
    // For example, a standard height of 0 gives 24. The cap is then 24 / 1.3 ≈ 18.5, so the
    // 16-pixel font is kept as it is.
    idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight : 24;
    auto font = getPopupMenuFont();
    const float maxFontHeight = (float) idealHeight / 1.3f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight(maxFontHeight);
    // The 2.5 × height margin leaves room for the tick and sub-menu columns. At height 24, a
    // 100-pixel text gives 160.
    idealWidth = juce::roundToInt(font.getStringWidthFloat(text) + 2.5f * (float) idealHeight);
}

bool DefaultLookAndFeel::areScrollbarButtonsVisible()
{
    return false;
}

void DefaultLookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width,
                                       int height, bool isVertical, int thumbStart, int thumbSize,
                                       bool isMouseOver, bool isMouseDown)
{
    const auto background = bar.findColour(juce::ScrollBar::backgroundColourId);
    // A transparent background draws nothing, so whatever is behind the bar shows through.
    if (! background.isTransparent())
    {
        g.setColour(background);
        g.fillRect(x, y, width, height);
    }
    // A thumb of zero or negative size means nothing is scrolled into view, so only the background
    // is drawn.
    if (thumbSize <= 0)
        return;

    // The thumb is inset 3 pixels across its width, so a 10-pixel bar gets a 4-pixel thumb. jmax
    // keeps it at least 1 pixel wide on very thin bars.
    constexpr float inset = 3.0f;
    const auto thumb = isVertical
                           ? juce::Rectangle<float>((float) x + inset, (float) thumbStart,
                                                    juce::jmax(1.0f, (float) width - 2.0f * inset), (float) thumbSize)
                           : juce::Rectangle<float>((float) thumbStart, (float) y + inset, (float) thumbSize,
                                                    juce::jmax(1.0f, (float) height - 2.0f * inset));
    // While hovered or pressed the thumb turns black. A disabled bar then halves whatever colour
    // was chosen.
    auto colour = (isMouseOver || isMouseDown) ? juce::Colours::black : bar.findColour(juce::ScrollBar::thumbColourId);
    if (! bar.isEnabled())
        colour = colour.withMultipliedAlpha(0.5f);
    g.setColour(colour);
    g.fillRoundedRectangle(thumb, 1.5f);
}

int DefaultLookAndFeel::getDefaultScrollbarWidth()
{
    return 10;
}

int DefaultLookAndFeel::getScrollbarButtonSize(juce::ScrollBar&)
{
    return 12;
}

juce::Font DefaultLookAndFeel::getTooltipFont()
{
    return EmbeddedFonts::book(tooltipFontHeight);
}

juce::Rectangle<int> DefaultLookAndFeel::getTooltipBounds(const juce::String& tipText, juce::Point<int> screenPos,
                                                          juce::Rectangle<int> parentArea)
{
    const auto font = getTooltipFont();
    // For example, a 100-pixel text at font height 14 gives a 112 × 21 box.
    const int w = juce::roundToInt(font.getStringWidthFloat(tipText)) + 12;
    const int h = juce::roundToInt(font.getHeight()) + 7;

    // Below and right of the pointer, flipped to the other side near an edge.
    const int left = screenPos.x > parentArea.getCentreX() ? screenPos.x - (w + 12) : screenPos.x + 24;
    const int top = screenPos.y > parentArea.getCentreY() ? screenPos.y - (h + 6) : screenPos.y + 6;
    // The box is first placed from the pointer. constrainedWithin then shifts it back inside
    // parentArea if it would still overhang an edge.
    return juce::Rectangle<int>(left, top, w, h).constrainedWithin(parentArea);
}

void DefaultLookAndFeel::drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height)
{
    // The 0.6-pixel inset keeps the whole 1.2-pixel outline stroke inside the component's bounds.
    const auto box = juce::Rectangle<float>((float) width, (float) height).reduced(0.6f);
    g.setColour(findColour(juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle(box, 4.0f);
    g.setColour(findColour(juce::TooltipWindow::outlineColourId));
    g.drawRoundedRectangle(box, 4.0f, 1.2f);
    g.setColour(findColour(juce::TooltipWindow::textColourId));
    g.setFont(getTooltipFont());
    g.drawText(text, juce::Rectangle<int>(width, height), juce::Justification::centred, false);
}
