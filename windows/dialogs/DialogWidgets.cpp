/*
 * Small dialog parts: a word-wrapped label that measures itself, a one-pixel divider, a
 * one-drawable icon and a single-line field with an editable/read-only switch. MultiLineText
 * rebuilds its layout from the current text, font and colour for every measure and paint, so the
 * size fitToWidth sets and the drawn text share one wrapping and line limit. The label, divider
 * and icon let mouse clicks pass through to what lies beneath.
 */
#include "windows/dialogs/DialogWidgets.h"

#include "skin/theme/EmbeddedFonts.h"

#include <cmath>

MultiLineText::MultiLineText(const juce::String& text, int maxLines) : juce::Label({}, text)
{
    setMaximumLines(maxLines);
    setJustificationType(juce::Justification::topLeft);
    setBorderSize({});
    setInterceptsMouseClicks(false, false);
}

void MultiLineText::setMaximumLines(int lines)
{
    maximumLines = juce::jmax(1, lines);
}

juce::TextLayout MultiLineText::layoutFor(float width) const
{
    juce::AttributedString text;
    text.append(getText(), getFont(), findColour(juce::Label::textColourId));
    text.setJustification(getJustificationType());
    text.setWordWrap(juce::AttributedString::byWord);
    juce::TextLayout layout;
    // The width is held at 1 or more so a zero-width label still lays out; nothing is cached, so
    // every call reflects the label's current text, font and text colour.
    layout.createLayout(text, juce::jmax(1.0f, width));
    return layout;
}

int MultiLineText::getHeightForWidth(int width) const
{
    const auto layout = layoutFor((float) width);
    float height = 0.0f;
    // Only the first maximumLines wrapped lines count. Example: three lines of 18 pixels each with
    // a limit of 2 give a height of 36.
    for (int i = 0; i < juce::jmin(layout.getNumLines(), maximumLines); ++i)
    {
        const auto& line = layout.getLine(i);
        height += line.ascent + line.descent + line.leading;
    }
    // At least one font height, so empty text still gets room for one line.
    return juce::jmax((int) std::ceil(getFont().getHeight()), (int) std::ceil(height));
}

int MultiLineText::getWidthForWidth(int maxWidth) const
{
    const auto layout = layoutFor((float) maxWidth);
    float widest = 0.0f;
    for (int i = 0; i < juce::jmin(layout.getNumLines(), maximumLines); ++i)
        widest = juce::jmax(widest, layout.getLine(i).getLineBoundsX().getLength());
    return juce::jmin(maxWidth, (int) std::ceil(widest));
}

void MultiLineText::fitToWidth(int maxWidth)
{
    // The height is measured at maxWidth, the width the text was wrapped at, even when the label
    // itself comes out narrower.
    setSize(getWidthForWidth(maxWidth), getHeightForWidth(maxWidth));
}

void MultiLineText::paint(juce::Graphics& g)
{
    // The size covers at most the line limit; clipping keeps an overlong
    // text from spilling out of the dialog.
    g.reduceClipRegion(getLocalBounds());
    layoutFor((float) getWidth()).draw(g, getLocalBounds().toFloat());
}

//==============================================================================
HorizontalLine::HorizontalLine(float topMargin, float bottomMargin, juce::Colour c)
    : top(topMargin), bottom(bottomMargin), colour(c)
{
    setInterceptsMouseClicks(false, false);
}

int HorizontalLine::getIdealHeight() const
{
    // With the default margins of 4 and 4 this is 9.
    return (int) std::ceil(top + bottom + 1.0f);
}

void HorizontalLine::setColour(juce::Colour newColour)
{
    colour = newColour;
    repaint();
}

void HorizontalLine::paint(juce::Graphics& g)
{
    g.setColour(colour);
    g.fillRect(0.0f, top, (float) getWidth(), 1.0f);
}

//==============================================================================
Icon::Icon()
{
    setInterceptsMouseClicks(false, false);
}

void Icon::setDrawable(std::unique_ptr<juce::Drawable> newDrawable)
{
    drawable = std::move(newDrawable);
    setVisible(drawable != nullptr);
    repaint();
}

void Icon::setColour(juce::Colour newColour)
{
    if (drawable != nullptr)
        drawable->replaceColour(currentColour, newColour);
    currentColour = newColour;
    repaint();
}

void Icon::paint(juce::Graphics& g)
{
    if (drawable != nullptr)
        drawable->drawWithin(g, getLocalBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
}

//==============================================================================
TextEditorEx::TextEditorEx()
{
    setBorder({ 3, 5, 2, 5 });
    setIndents(0, 0);
    setFont(EmbeddedFonts::book(15.0f));
    setMultiLine(false);
    setPopupMenuEnabled(false); // a JUCE pop-up would open a top-level window
}

void TextEditorEx::setTextColours(juce::Colour editableText, juce::Colour readOnlyText)
{
    editableColour = editableText;
    readOnlyColour = readOnlyText;
    // Re-applies the current mode so the new colours take effect at once.
    setEditable(editable);
}

void TextEditorEx::setEditable(bool shouldBeEditable)
{
    editable = shouldBeEditable;
    setReadOnly(!editable);
    setCaretVisible(editable);
    setWantsKeyboardFocus(editable);
    // Recolours the text already in the field as well as the colour used for text typed later.
    applyColourToAllText(editable ? editableColour : readOnlyColour, true);
    setColour(juce::TextEditor::textColourId, editable ? editableColour : readOnlyColour);
}
