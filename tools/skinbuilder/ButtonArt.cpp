/*
 * Draws the film strips for the skin's button-like controls. drawStrip hands drawFilmStrip a
 * lambda called once per frame; the lambda turns the frame index into on and pressed states and
 * picks a drawing routine by the strip's art. Each routine starts with drawWell's rounded
 * background and sizes its drawing in skin units from the shared Context, which also supplies the
 * caption font. Knob, gear and meter arts are not drawn here and only raise a debug assertion.
 */
#include "tools/skinbuilder/ButtonArt.h"
#include "tools/skinbuilder/StripCanvas.h"

using PanelDescription::Art;

namespace ButtonArt
{
namespace
{
struct Context
{
    const SkinPalette& palette;
    const SkinGeometry& geometry;
    const SkinFonts& fonts;

    // unit is the geometry's scale factor. hairline never drops below one pixel, so borders stay
    // visible when the skin is drawn small.
    float unit() const { return (float) geometry.getFactor(); }
    float hairline() const { return juce::jmax(1.0f, unit()); }
    juce::Font font() const { return fonts.bookFont(geometry.length(captionHeight)); }
};

void drawWell(juce::Graphics& g, const Context& c, juce::Rectangle<float> area, bool isPressed)
{
    // The corner radius is 22% of the height. The well is inset by half a hairline so its border
    // stays inside area.
    const auto corner = area.getHeight() * 0.22f;
    g.setColour(isPressed ? pressed(c.palette.segmentBackground) : c.palette.segmentBackground);
    g.fillRoundedRectangle(area.reduced(c.hairline() * 0.5f), corner);
    g.setColour(c.palette.segmentBorder);
    g.drawRoundedRectangle(area.reduced(c.hairline() * 0.5f), corner, c.hairline());
}

/** A row of equal segments with one selected. */
void drawSegments(juce::Graphics& g, const Context& c, juce::Rectangle<float> area, const juce::StringArray& items,
                  int selected, bool isPressed)
{
    drawWell(g, c, area, false);
    const auto count = items.size();
    const auto segment = area.getWidth() / (float) count;
    const auto inset = 2.5f * c.unit();
    for (int i = 0; i < count; ++i)
    {
        const auto cell = juce::Rectangle<float>(area.getX() + segment * (float) i, area.getY(), segment,
                                                 area.getHeight());
        // Separators go only between two unselected segments; next to the selected one, its filled
        // highlight marks the edge. With three items and item 0 selected, only the line between
        // items 1 and 2 is drawn.
        if (i == selected)
        {
            g.setColour(isPressed ? pressed(c.palette.accent, 0.15f) : c.palette.accent);
            g.fillRoundedRectangle(cell.reduced(inset), (area.getHeight() - 2.0f * inset) * 0.2f);
        }
        else if (i > 0 && i - 1 != selected)
        {
            g.setColour(c.palette.segmentBorder);
            // The separator is centred on the cell boundary and covers the middle half of the
            // height.
            g.fillRect(juce::Rectangle<float>(cell.getX() - c.hairline() * 0.5f, cell.getY() + area.getHeight() * 0.25f,
                                              c.hairline(), area.getHeight() * 0.5f));
        }
        g.setColour(i == selected ? c.palette.selectedText : c.palette.segmentText);
        g.setFont(c.font());
        g.drawText(items[i], cell, juce::Justification::centred, false);
    }
}

/** An LED and its caption: off, off pressed, on, on pressed. */
void drawLedButton(juce::Graphics& g, const Context& c, juce::Rectangle<float> area, const juce::String& text,
                   bool on, bool isPressed)
{
    drawWell(g, c, area, isPressed);
    // The LED is 34% of the height across, centred 0.55 heights from the left edge. When on, a
    // radial glow from 45% accent to transparent over 1.3 diameters is painted under it first.
    const auto diameter = area.getHeight() * 0.34f;
    const auto led = juce::Rectangle<float>(diameter, diameter)
                         .withCentre({area.getX() + area.getHeight() * 0.55f, area.getCentreY()});
    if (on)
    {
        g.setGradientFill(juce::ColourGradient(c.palette.accent.withAlpha(0.45f), led.getCentre(),
                                               c.palette.accent.withAlpha(0.0f),
                                               led.getCentre().translated(diameter * 1.3f, 0.0f), true));
        g.fillEllipse(led.expanded(diameter * 0.8f));
    }
    g.setColour(on ? c.palette.accent : c.palette.ledOff);
    g.fillEllipse(led);
    g.setColour(c.palette.segmentText);
    g.setFont(c.font());
    // The text is centred in the space right of the LED, starting a quarter height past it and
    // ending 4 units short of the right edge.
    const auto textArea = area.withLeft(led.getRight() + area.getHeight() * 0.25f).withTrimmedRight(4.0f * c.unit());
    g.drawText(text, textArea, juce::Justification::centred, false);
}

/** Two chain links: closed and in the accent colour when linked, apart when not. */
void drawLink(juce::Graphics& g, const Context& c, juce::Rectangle<float> area, bool linked, bool isPressed)
{
    drawWell(g, c, area, isPressed);
    const auto h = area.getHeight() * 0.36f;
    const auto w = area.getWidth() * 0.34f;
    const auto stroke = juce::jmax(1.2f, 1.8f * c.unit());
    const auto centre = area.getCentre();
    // Each link is w wide, and their centres are 2 × spread apart. Linked, that is 0.64 w, so the
    // links overlap by 0.36 w; unlinked, it is 1.24 w, which leaves a 0.24 w gap.
    const auto spread = linked ? w * 0.32f : w * 0.62f;
    g.setColour(linked ? c.palette.accent : c.palette.mutedText);
    for (auto side : {-1.0f, 1.0f})
    {
        const auto link = juce::Rectangle<float>(w, h).withCentre(centre.translated(side * spread, 0.0f));
        g.drawRoundedRectangle(link, h * 0.5f, stroke);
    }
    if (!linked)
    {
        // Two short sparks in the gap say "broken".
        const auto gap = centre;
        for (auto side : {-1.0f, 1.0f})
            g.drawLine(gap.x - 0.18f * w, gap.y + side * h * 0.75f, gap.x + 0.18f * w, gap.y + side * h * 0.45f,
                       stroke * 0.8f);
    }
}

void drawIconButton(juce::Graphics& g, const Context& c, juce::Rectangle<float> area, Art art, bool isPressed)
{
    drawWell(g, c, area, isPressed);
    g.setColour(isPressed ? c.palette.accent : c.palette.icon);
    const auto s = area.getHeight();
    const auto centre = area.getCentre();
    const auto stroke = juce::PathStrokeType(juce::jmax(1.4f, s * 0.07f), juce::PathStrokeType::curved,
                                             juce::PathStrokeType::rounded);
    juce::Path p;
    // The chevron's apex points right for next (d = 1) and left for previous. Any other art that
    // reaches this function is drawn as the save icon.
    if (art == Art::previousButton || art == Art::nextButton)
    {
        const auto d = art == Art::nextButton ? 1.0f : -1.0f;
        p.startNewSubPath(centre.x - d * s * 0.09f, centre.y - s * 0.2f);
        p.lineTo(centre.x + d * s * 0.11f, centre.y);
        p.lineTo(centre.x - d * s * 0.09f, centre.y + s * 0.2f);
        g.strokePath(p, stroke);
        return;
    }
    // Save: a disk with its shutter and label.
    const auto body = juce::Rectangle<float>(s * 0.46f, s * 0.46f).withCentre(centre);
    p.startNewSubPath(body.getX(), body.getY());
    p.lineTo(body.getRight() - s * 0.1f, body.getY());
    p.lineTo(body.getRight(), body.getY() + s * 0.1f);
    p.lineTo(body.getRight(), body.getBottom());
    p.lineTo(body.getX(), body.getBottom());
    p.closeSubPath();
    g.strokePath(p, stroke);
    g.fillRect(juce::Rectangle<float>(body.getWidth() * 0.5f, body.getHeight() * 0.26f)
                   .withPosition(body.getX() + body.getWidth() * 0.2f, body.getY()));
    g.fillRect(juce::Rectangle<float>(body.getWidth() * 0.6f, body.getHeight() * 0.3f)
                   .withCentre({centre.x, body.getBottom() - body.getHeight() * 0.2f}));
}
} // namespace

juce::Image drawStrip(const PanelDescription::Strip& strip, const SkinPalette& palette, const SkinGeometry& geometry,
                      const SkinFonts& fonts)
{
    const Context c{palette, geometry, fonts};
    return drawFilmStrip(
        geometry.frameSize(strip), strip.frames,
        [&](juce::Graphics& g, int frame, juce::Rectangle<float> area)
        {
            // Toggle strips: 0 off, 1 off pressed, 2 on, 3 on pressed; momentary: 0 up, 1 down.
            const auto on = frame >= 2;
            // For example, in a four-frame toggle frame 3 is on and pressed; in a two-frame
            // momentary strip frame 1 is pressed and on is never true.
            const auto isPressed = strip.frames == 4 ? (frame % 2) == 1 : frame == 1;
            switch (strip.art)
            {
            case Art::segments:
                // Frame i draws item i as the selected segment.
                drawSegments(g, c, area, strip.items, frame, false);
                break;
            case Art::segmentToggle:
                drawSegments(g, c, area, strip.items, on ? 1 : 0, isPressed);
                break;
            case Art::ledToggle:
                drawLedButton(g, c, area, strip.items[0], on, isPressed);
                break;
            case Art::midiButton:
                // A MIDI button lights only on frame 1 and is never drawn pressed.
                drawLedButton(g, c, area, strip.items[0], frame == 1, false);
                break;
            case Art::link:
                drawLink(g, c, area, on, isPressed);
                break;
            case Art::previousButton:
            case Art::nextButton:
            case Art::saveButton:
                drawIconButton(g, c, area, strip.art, isPressed);
                break;
            case Art::knob:
            case Art::knobBipolar:
            case Art::steppedKnob:
            case Art::gear:
            case Art::meter:
                jassertfalse;
                break;
            }
        });
}
} // namespace ButtonArt
