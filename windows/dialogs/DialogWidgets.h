#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Word-wrapped label text with a line limit; sizes itself to the wrapped
    text for a given width. */
class MultiLineText : public juce::Label
{
public:
    explicit MultiLineText(const juce::String& text = {}, int maximumLines = 10);

    /** Sets the line limit (at least 1). */
    void setMaximumLines(int lines);
    int getMaximumLines() const noexcept { return maximumLines; }

    /** Wraps the text at maxWidth and sets this label's size to the widest
        line (up to maxWidth) by the height of at most the line limit. */
    void fitToWidth(int maxWidth);

    /** The height the wrapped text needs at width, within the line limit. */
    int getHeightForWidth(int width) const;

    /** The widest wrapped line at maxWidth. */
    int getWidthForWidth(int maxWidth) const;

    void paint(juce::Graphics& g) override;

private:
    juce::TextLayout layoutFor(float width) const;
    int maximumLines = 10;
};

/** A one-pixel line with margins above and below. */
class HorizontalLine : public juce::Component
{
public:
    HorizontalLine(float topMargin = 4.0f, float bottomMargin = 4.0f, juce::Colour colour = juce::Colours::grey);

    /** top + bottom + 1. */
    int getIdealHeight() const;
    void setColour(juce::Colour newColour);
    void paint(juce::Graphics& g) override;

private:
    float top, bottom;
    juce::Colour colour;
};

/** An owned drawable, fitted and centred in the bounds. */
class Icon : public juce::Component, public juce::SettableTooltipClient
{
public:
    Icon();

    /** Takes the drawable (may be null); the icon is visible only with one. */
    void setDrawable(std::unique_ptr<juce::Drawable> newDrawable);
    juce::Drawable* getDrawable() const noexcept { return drawable.get(); }

    /** Repaints the drawable's current colour with the new one. */
    void setColour(juce::Colour newColour);

    void paint(juce::Graphics& g) override;

private:
    std::unique_ptr<juce::Drawable> drawable;
    juce::Colour currentColour { juce::Colours::black };
};

/** The dialogs' single-line text field: fixed border, no indents, the
    dialog font, and a switch between editable and read-only that changes
    caret, focus and text colour together. */
class TextEditorEx : public juce::TextEditor
{
public:
    TextEditorEx();

    /** Editable with caret and focus, or read-only in the secondary colour. */
    void setEditable(bool editable);
    bool isEditable() const noexcept { return editable; }

    /** Sets the colours used for editable and read-only text. */
    void setTextColours(juce::Colour editableText, juce::Colour readOnlyText);

private:
    bool editable = true;
    juce::Colour editableColour { juce::Colours::black }, readOnlyColour { juce::Colours::grey };
};
