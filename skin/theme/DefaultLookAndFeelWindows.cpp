// Windows, resizers, progress bars and alert fonts of DefaultLookAndFeel.
#include "skin/theme/DefaultLookAndFeel.h"

#include "skin/theme/EmbeddedFonts.h"

void DefaultLookAndFeel::drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                    int titleSpaceX, int titleSpaceW, const juce::Image*,
                                                    bool drawTitleTextOnLeft)
{
    // Empty or collapsed title bars are skipped before any fill or text measurement.
    if (w <= 0 || h <= 0)
        return;
    g.setColour(juce::Colour(0xFFCBCBCB));
    g.fillAll();
    g.setColour(juce::Colours::black.withAlpha(0.15f));
    // A 1-pixel line at 15% black marks the bottom edge of the bar.
    g.fillRect(0, h - 1, w, 1);

    g.setColour(juce::Colours::black);
    // For example, a 26-pixel bar gets a 16.9-pixel bold title.
    const auto font = EmbeddedFonts::bold(0.65f * (float) h);
    g.setFont(font);
    // A centred title (JUCE's default, e.g. the standalone application's
    // window) stays clear of whatever the window put at the left of its bar.
    int textX = titleSpaceX;
    if (! drawTitleTextOnLeft)
        textX = juce::jmax(titleSpaceX, (w - juce::roundToInt(font.getStringWidthFloat(window.getName()))) / 2);
    // The width runs to the right end of the title space, so text never spills past it. The last
    // argument lets a too-long title be shortened with an ellipsis.
    g.drawText(window.getName(), textX, 0, titleSpaceX + titleSpaceW - textX, h, juce::Justification::centredLeft, true);
}

void DefaultLookAndFeel::positionDocumentWindowButtons(juce::DocumentWindow&, int titleBarX, int titleBarY,
                                                       int titleBarW, int titleBarH, juce::Button* minimiseButton,
                                                       juce::Button* maximiseButton, juce::Button* closeButton,
                                                       bool)
{
    // For example, a 26-pixel bar gives 18-pixel buttons at y = titleBarY + 4 + 3 = titleBarY + 7.
    const int size = juce::jmax(1, titleBarH - 8);
    const int y = titleBarY + (titleBarH - size) / 2 + 3;
    int x = titleBarX + titleBarW - size;
    // Buttons are placed right to left as close, maximise, minimise, 4 pixels apart. A missing
    // button leaves no gap.
    for (auto* button : { closeButton, maximiseButton, minimiseButton })
    {
        if (button == nullptr)
            continue;
        button->setBounds(x, y, size, size);
        x -= size + 4;
    }
}

void DefaultLookAndFeel::drawCornerResizer(juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    // Three diagonal strokes that shorten towards the corner.
    const float size = (float) juce::jmin(w, h);
    const float right = (float) w, bottom = (float) h;
    g.setColour((isMouseOver || isMouseDragging) ? juce::Colour(0xFFCCFF52) : juce::Colours::grey);
    // For a 16-pixel resizer, d is 4, 8.8 and 13.6. Each line runs from the bottom edge to the
    // right edge, 1 pixel inside both.
    for (float fraction : { 0.25f, 0.55f, 0.85f })
    {
        const float d = size * fraction;
        g.drawLine(right - d, bottom - 1.0f, right - 1.0f, bottom - d, 1.5f);
    }
}

void DefaultLookAndFeel::drawProgressBar(juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                         double progress, const juce::String& textToShow)
{
    const auto area = juce::Rectangle<float>((float) width, (float) height);
    g.setColour(bar.findColour(juce::ProgressBar::backgroundColourId));
    g.fillRoundedRectangle(area, 4.0f);
    g.setColour(bar.findColour(juce::TextEditor::outlineColourId));
    g.drawRoundedRectangle(area.reduced(0.5f), 4.0f, 1.0f);

    const auto inner = area.reduced(2.0f);
    g.setColour(bar.findColour(juce::ProgressBar::foregroundColourId));
    // A value in 0..1 is drawn as that fraction of the inner width. Anything else, such as a
    // negative value, selects the sweeping block.
    if (progress >= 0.0 && progress <= 1.0)
    {
        g.fillRoundedRectangle(inner.withWidth(inner.getWidth() * (float) progress), 3.0f);
    }
    else
    {
        // Unknown progress: a block sweeping across, driven by the toolkit's repaint timer.
        const float phase = (float) (juce::Time::getMillisecondCounter() % 1500) / 1500.0f;
        const float blockWidth = inner.getWidth() * 0.25f;
        const float x = inner.getX() + (inner.getWidth() + blockWidth) * phase - blockWidth;
        // The clip keeps the partly outside block within the track. restoreState removes that clip
        // again before the text is drawn.
        g.saveState();
        g.reduceClipRegion(inner.toNearestInt());
        g.fillRoundedRectangle(inner.withX(x).withWidth(blockWidth), 3.0f);
        g.restoreState();
    }

    if (textToShow.isNotEmpty())
    {
        // The text colour comes from this look and feel's label colour, not from the bar. A theme
        // switch therefore recolours it along with labels.
        g.setColour(findColour(juce::Label::textColourId));
        g.setFont(EmbeddedFonts::book((float) height * 0.6f));
        g.drawText(textToShow, 0, 0, width, height, juce::Justification::centred, false);
    }
}

juce::Font DefaultLookAndFeel::getAlertWindowTitleFont()
{
    // The three alert fonts are fixed sizes in pixels and do not depend on the window or the
    // theme.
    return EmbeddedFonts::bold(17.0f);
}

juce::Font DefaultLookAndFeel::getAlertWindowMessageFont()
{
    return EmbeddedFonts::book(15.0f);
}

juce::Font DefaultLookAndFeel::getAlertWindowFont()
{
    return EmbeddedFonts::book(13.0f);
}
