/*
 * Implements a single-line text display drawn with a bitmap font from the skin, editable from the
 * keyboard unless marked read-only. initFromXml reads bounds, colours and the font, then shows the
 * bound parameter's text. setText clips and stores the text, and keepCaretVisible moves the scroll
 * offset so the caret stays inside the glyph columns that fit the width. Keys change the text and
 * caret directly between focusGained and focusLost, and listeners hear of it only when focus
 * leaves with the text differing from its value at focus. GFXDisplayFloat shows the raw value
 * instead of the value text.
 */
#include "skin/controls/GFXDisplay.h"

#include "skin/controls/ControlPlaceholder.h"

#include "skin/LayoutValues.h"
#include "skin/Skin.h"
#include "skin/controls/ControlAttributes.h"
#include "skin/controls/ParameterAccessibility.h"

GFXDisplay::GFXDisplay(const juce::String& name) : juce::Component(name)
{
    setWantsKeyboardFocus(false);
}

GFXDisplay::~GFXDisplay() = default;

void GFXDisplay::initFromXml(const juce::XmlElement* element, Skin* skin)
{
    GUIController::initFromXml(element, skin);
    // Without an element only the base controller is initialised and the display gets a default
    // size.
    if (element == nullptr)
    {
        giveSizeIfEmpty(*this);
        return;
    }

    auto limit = [](const juce::String& value)
    {
        // Coordinates are clamped to the allowed range; width and height are further kept
        // non-negative.
        return juce::jlimit(-ControlAttributes::maxCoordinate, ControlAttributes::maxCoordinate,
                            LayoutValues::readInt(value));
    };

    setText(element->getStringAttribute("name"));
    caretColour = LayoutValues::readColour(element->getStringAttribute("caretColour", "0"));
    backgroundColour = LayoutValues::readColour(element->getStringAttribute("backgroundColour", "0"));
    readOnly = element->getStringAttribute("readonly", "no") == "yes";
    setWantsKeyboardFocus(!readOnly);
    setBounds(limit(element->getStringAttribute("x")), limit(element->getStringAttribute("y")),
              juce::jmax(0, limit(element->getStringAttribute("w"))),
              juce::jmax(0, limit(element->getStringAttribute("h"))));

    // Each gfx child replaces the font, so the last one wins.
    for (auto* gfx : element->getChildWithTagNameIterator("gfx"))
    {
        const auto resource = gfx->getStringAttribute("resource");
        const auto image = skin != nullptr && resource.isNotEmpty() ? skin->getImage(resource) : juce::Image();
        const auto first = gfx->getStringAttribute("firstASCII", " ");
        font = BitmapFont(image, LayoutValues::readInt(gfx->getStringAttribute("fontHeight")),
                          first.isEmpty() ? (juce::juce_wchar) ' ' : first[0]);
    }
    if (auto* p = getParameter())
        updateFromParameter(p);
    giveSizeIfEmpty(*this);
}

juce::String GFXDisplay::textForParameter(const Parameter& p) const
{
    return p.getValueText();
}

void GFXDisplay::updateFromParameter(Parameter* p)
{
    if (p != nullptr && p == getParameter())
        setText(textForParameter(*p));
}

void GFXDisplay::setText(const juce::String& newText)
{
    // Text beyond maxTextLength is dropped; text identical to the current text returns without a
    // repaint.
    const auto clipped = newText.substring(0, maxTextLength);
    if (clipped == text)
        return;
    text = clipped;
    caret = juce::jmin(caret, text.length());
    keepCaretVisible();
    repaint();
}

int GFXDisplay::getVisibleCharacters() const
{
    // Without a usable font every character counts as a column. Example: width 100 with 8-pixel
    // glyphs gives 12 columns.
    return font.isValid() && font.getGlyphWidth() > 0 ? getWidth() / font.getGlyphWidth() : text.length();
}

void GFXDisplay::keepCaretVisible()
{
    // jmax(1) guarantees at least one column. Example: 12 columns, caret 15, scroll 0 gives scroll
    // 4, showing characters 4 to 15.
    const int visible = juce::jmax(1, getVisibleCharacters());
    if (caret < scroll)
        scroll = caret;
    else if (caret >= scroll + visible)
        scroll = caret - visible + 1;
    scroll = juce::jlimit(0, juce::jmax(0, text.length()), scroll);
}

juce::String GFXDisplay::visibleText() const
{
    return text.substring(scroll, scroll + getVisibleCharacters());
}

void GFXDisplay::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColour);
    // While the controller blinks in its off phase the text is hidden.
    if (isBlinking() && !getBlinkState())
        return;

    if (!font.isValid())
    {
        g.setColour(findColour(juce::Label::textColourId));
        // The fallback font is 0.8 of the height, at least 1.
        g.setFont(juce::Font(juce::jmax(1.0f, (float) getHeight() * 0.8f)));
        g.drawText(text, getLocalBounds(), juce::Justification::centredLeft, true);
        return;
    }

    const auto shown = visibleText();
    const int glyphW = font.getGlyphWidth();
    const int columns = getVisibleCharacters();
    // Centring example: 12 columns, 8 characters, 8-pixel glyphs give startX = 4 x 8 / 2 = 16.
    const int startX = centred && shown.length() < columns ? (columns - shown.length()) * glyphW / 2 : 0;
    const int y = (getHeight() - font.getGlyphHeight()) / 2;
    for (int i = 0; i < shown.length(); ++i)
    {
        // The character at the caret position is drawn with drawGlyph's caret flag set, only while
        // focused and in the blink's on phase.
        const bool underCaret = caretVisible && hasKeyboardFocus(false) && scroll + i == caret;
        font.drawGlyph(g, shown[i], underCaret, startX + i * glyphW, y);
    }
    // A caret after the last character has no glyph to mark, so a 2-pixel bar is drawn there
    // instead.
    if (caretVisible && hasKeyboardFocus(false) && caret - scroll == shown.length() && !caretColour.isTransparent())
    {
        g.setColour(caretColour);
        g.fillRect(startX + shown.length() * glyphW, y, 2, font.getGlyphHeight());
    }
}

void GFXDisplay::focusGained(FocusChangeType)
{
    if (readOnly)
        return;
    // The text at focus is kept for Escape and for change detection; the caret starts at the end.
    textAtFocus = text;
    caret = text.length();
    keepCaretVisible();
    caretVisible = true;
    startTimer(caretBlinkMs);
    repaint();
}

void GFXDisplay::focusLost(FocusChangeType)
{
    stopTimer();
    caretVisible = false;
    repaint();
    if (!readOnly && text != textAtFocus)
    {
        // Updated before notifying, so the next focus loss without edits stays silent.
        textAtFocus = text;
        for (int i = displayListeners.size(); --i >= 0;)
            if (auto* l = displayListeners[i])
                l->gfxDisplayTextChanged(*this);
    }
}

void GFXDisplay::timerCallback()
{
    // Toggles every caretBlinkMs while focused.
    caretVisible = !caretVisible;
    repaint();
}

bool GFXDisplay::keyPressed(const juce::KeyPress& key)
{
    // Returning false lets a read-only display pass keys on.
    if (readOnly)
        return false;

    if (key.isKeyCode(juce::KeyPress::leftKey))
        caret = juce::jmax(0, caret - 1);
    else if (key.isKeyCode(juce::KeyPress::rightKey))
        caret = juce::jmin(text.length(), caret + 1);
    else if (key.isKeyCode(juce::KeyPress::homeKey))
        caret = 0;
    else if (key.isKeyCode(juce::KeyPress::endKey))
        caret = text.length();
    else if (key.isKeyCode(juce::KeyPress::backspaceKey) && caret > 0)
    {
        text = text.substring(0, caret - 1) + text.substring(caret);
        --caret;
    }
    else if (key.isKeyCode(juce::KeyPress::deleteKey) && caret < text.length())
        text = text.substring(0, caret) + text.substring(caret + 1);
    else if (key.isKeyCode(juce::KeyPress::returnKey) || key.isKeyCode(juce::KeyPress::escapeKey))
    {
        // Escape restores the text at focus, so the following focusLost finds no change; Return
        // keeps the edits and focusLost reports them.
        if (key.isKeyCode(juce::KeyPress::escapeKey))
            text = textAtFocus;
        giveAwayKeyboardFocus();
        return true;
    }
    else
    {
        const auto c = key.getTextCharacter();
        // Control characters, a full text and command shortcuts are not consumed.
        if (c < ' ' || text.length() >= maxTextLength || key.getModifiers().isCommandDown())
            return false;
        text = text.substring(0, caret) + juce::String::charToString(c) + text.substring(caret);
        ++caret;
    }
    // Every handled move or edit shows the caret at once, restarting its visible phase.
    keepCaretVisible();
    caretVisible = true;
    repaint();
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> GFXDisplay::createAccessibilityHandler()
{
    ParameterAccessibilityHandler::Binding binding;
    binding.parameter = [this] { return getParameter(); };
    binding.valueText = [this] { return text; };
    return std::make_unique<ParameterAccessibilityHandler>(*this, juce::AccessibilityRole::staticText,
                                                           std::move(binding));
}

juce::String GFXDisplayFloat::textForParameter(const Parameter& p) const
{
    return juce::String(p.getValue());
}

juce::String GFXDisplayFloat::visibleText() const
{
    auto shown = GFXDisplay::visibleText();
    const int columns = getVisibleCharacters();
    // A '.' in the last visible column becomes a space: four columns of "123.45" show "123 "
    // rather than "123.".
    if (columns > 0 && shown.length() >= columns && shown[columns - 1] == '.')
        shown = shown.substring(0, columns - 1) + " ";
    return shown;
}
