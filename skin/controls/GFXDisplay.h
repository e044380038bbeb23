#pragma once

#include "skin/binding/GUIController.h"
#include "skin/controls/BitmapFont.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A one-line text display drawn with a bitmap font strip (or the default
    font without one). When not read-only it is a small editor: focus puts a
    blinking caret at the end, typing edits, and leaving the field tells the
    listeners when the text changed. */
class GFXDisplay : public GUIController, public juce::Component, private juce::Timer
{
  public:
    /** Told when the user changed the text (on leaving the field). */
    class Listener
    {
      public:
        virtual ~Listener() = default;
        virtual void gfxDisplayTextChanged(GFXDisplay& display) = 0;
    };

    /** Caret blink half-period. */
    static constexpr int caretBlinkMs = 500;
    /** Longest text the field keeps (layout texts and typing alike). */
    static constexpr int maxTextLength = 1024;

    explicit GFXDisplay(const juce::String& name);
    ~GFXDisplay() override;

    /** The controller part, then "name", "caretColour", "backgroundColour",
        "readonly", "x", "y", "w", "h" and the "gfx" font children. */
    void initFromXml(const juce::XmlElement* element, Skin* skin) override;
    /** The parameter's value text. */
    void updateFromParameter(Parameter* p) override;

    /** Replaces the text (clipped to maxTextLength); repaints on a change. */
    void setText(const juce::String& newText);
    const juce::String& getText() const noexcept { return text; }
    const BitmapFont& getFont() const noexcept { return font; }
    bool isReadOnly() const noexcept { return readOnly; }
    int getCaretPosition() const noexcept { return caret; }
    /** First character shown (the field scrolls to keep the caret visible). */
    int getScrollOffset() const noexcept { return scroll; }
    /** Characters that fit the width with the bitmap font. */
    int getVisibleCharacters() const;
    /** Centre texts shorter than the field (bitmap font only). */
    void setCentred(bool shouldCentre)
    {
        centred = shouldCentre;
        repaint();
    }

    void addListener(Listener* l) { displayListeners.addIfNotAlreadyThere(l); }
    void removeListener(Listener* l) { displayListeners.removeFirstMatchingValue(l); }

    void paint(juce::Graphics& g) override;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void blinkStateChanged() override { repaint(); }
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

  protected:
    /** The text to show for a parameter; the float display overrides it. */
    virtual juce::String textForParameter(const Parameter& p) const;
    /** The text as drawn from a scroll offset (the float display pads a trailing point). */
    virtual juce::String visibleText() const;

  private:
    void timerCallback() override;
    void keepCaretVisible();

    juce::String text, textAtFocus;
    BitmapFont font;
    juce::Colour caretColour, backgroundColour;
    bool readOnly = false;
    bool centred = true;
    bool caretVisible = false;
    int caret = 0;
    int scroll = 0;
    juce::Array<Listener*> displayListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GFXDisplay)
};

/** A bitmap-font display of a parameter's real value as a decimal number. */
class GFXDisplayFloat : public GFXDisplay
{
  public:
    explicit GFXDisplayFloat(const juce::String& name) : GFXDisplay(name) {}

  protected:
    juce::String textForParameter(const Parameter& p) const override;
    /** A point in the last visible column gets a space in front, so the point never ends the window. */
    juce::String visibleText() const override;
};
