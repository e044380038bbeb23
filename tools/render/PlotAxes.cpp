/*
 * Draws the frames, ticks, grid lines and labels of the tool's pictures, and stages a PNG of a
 * finished image. niceStep picks the tick spacing that both axes walk from their first tick to
 * their end, mapping each value linearly onto the plot rectangle. drawTimeAxis also draws the
 * frame; drawValueAxis does not. Each drawing step sets the colour it needs from the shared
 * constants before drawing.
 */
#include "tools/render/PlotAxes.h"

namespace PlotAxes
{
namespace
{
juce::Font labelFont()
{
    return juce::Font(juce::Font::getDefaultSansSerifFontName(), 12.0f, juce::Font::plain);
}

juce::String formatSeconds(double seconds, double step)
{
    // Decimals follow the step, so labels show no more precision than the ticks differ by: a step
    // of 0.2 gives one decimal ("0.4"), 0.05 gives two, and steps below 0.01 give three.
    const auto decimals = step >= 1.0 ? 0 : step >= 0.1 ? 1 : step >= 0.01 ? 2 : 3;
    return juce::String(seconds, decimals);
}
} // namespace

double niceStep(double span, int targetTicks)
{
    // An empty span or no ticks falls back to 1, avoiding a division by zero and the log of zero.
    if (span <= 0.0 || targetTicks < 1)
        return 1.0;
    const auto raw = span / targetTicks;
    // Worked example: a span of 7.3 over 5 ticks gives raw 1.46 and magnitude 1. Since 1.46 is
    // above 1 but at most 2, the step is 2. A raw of 6 exceeds all three factors and yields 10.
    const auto magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (auto factor : {1.0, 2.0, 5.0})
        if (raw <= factor * magnitude)
            return factor * magnitude;
    return 10.0 * magnitude;
}

void drawTimeAxis(juce::Graphics& g, juce::Rectangle<int> plot, double durationSeconds, bool withLabels)
{
    g.setColour(text);
    g.drawRect(plot.expanded(1), 1);
    if (durationSeconds <= 0.0)
        return;

    // About one tick per 90 pixels, with at least two: a 900-pixel plot asks for 10.
    const auto step = niceStep(durationSeconds, juce::jmax(2, plot.getWidth() / 90));
    g.setFont(labelFont());
    // The small allowance keeps the final tick at the end when repeated additions of step land
    // just above durationSeconds.
    for (double t = 0.0; t <= durationSeconds + step * 1e-6; t += step)
    {
        const auto x = plot.getX() + (int) std::lround(t / durationSeconds * plot.getWidth());
        g.setColour(grid);
        g.drawVerticalLine(x, (float) plot.getY(), (float) plot.getBottom());
        g.setColour(text);
        g.drawVerticalLine(x, (float) plot.getBottom() + 1.0f, (float) plot.getBottom() + 6.0f);
        if (withLabels)
            g.drawText(formatSeconds(t, step), x - 40, plot.getBottom() + 7, 80, 16, juce::Justification::centredTop);
    }
    if (withLabels)
        g.drawText("Time (s)", plot.getX(), plot.getBottom() + 24, plot.getWidth(), 16,
                   juce::Justification::centredTop);
}

void drawValueAxis(juce::Graphics& g, juce::Rectangle<int> plot, double low, double high, int targetTicks,
                   const std::function<juce::String(double)>& label, const juce::String& title)
{
    g.setFont(labelFont());
    const auto span = high - low;
    if (span <= 0.0)
        return;
    const auto step = niceStep(span, targetTicks);
    // The walk starts at the first multiple of step at or above low: low -0.7 with step 0.5 starts
    // at ceil(-1.4)*0.5 = -0.5.
    for (auto v = std::ceil(low / step) * step; v <= high + step * 1e-6; v += step)
    {
        // Values grow upward, so y is measured back from the plot's bottom.
        const auto y = plot.getBottom() - (int) std::lround((v - low) / span * plot.getHeight());
        g.setColour(grid);
        g.drawHorizontalLine(y, (float) plot.getX(), (float) plot.getRight());
        g.setColour(text);
        g.drawHorizontalLine(y, (float) plot.getX() - 6.0f, (float) plot.getX() - 1.0f);
        // A value that accumulated to a tiny remainder near zero is passed to label as exactly 0.
        g.drawText(label(std::abs(v) < step * 1e-6 ? 0.0 : v), plot.getX() - 60, y - 8, 52, 16,
                   juce::Justification::centredRight);
    }
    // The axis title runs vertically along the left edge.
    juce::Graphics::ScopedSaveState saved(g);
    // Rotating by -90 degrees about (left - 66, centre y), with the text box centred on that
    // point, makes the title read bottom to top, midway up the plot. The saved state undoes the
    // transform on return.
    g.addTransform(juce::AffineTransform::rotation(-juce::MathConstants<float>::halfPi, (float) plot.getX() - 66.0f,
                                                   (float) plot.getCentreY()));
    g.drawText(title, plot.getX() - 66 - plot.getHeight() / 2, plot.getCentreY() - 8, plot.getHeight(), 16,
               juce::Justification::centred);
}

void drawTitle(juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title)
{
    g.setColour(text);
    g.setFont(labelFont().withHeight(14.0f).boldened());
    g.drawText(title, area, juce::Justification::centredLeft, true);
}

std::unique_ptr<SafeFileWriter::StagedFile> stagePng(const juce::Image& image, const juce::File& file, bool overwrite,
                                                    juce::String& problem)
{
    // problem is cleared first, so an empty text on return means success. The checks run in order,
    // so a folder path is reported before an existing file.
    problem = {};
    if (file.isDirectory())
        problem = "the picture path is a folder: " + file.getFullPathName();
    else if (file.existsAsFile() && !overwrite)
        problem = "the picture exists (use --overwrite to replace it): " + file.getFullPathName();
    else if (!file.getParentDirectory().isDirectory())
        problem = "the picture's folder does not exist: " + file.getParentDirectory().getFullPathName();
    if (problem.isNotEmpty())
        return nullptr;

    auto staged = std::make_unique<SafeFileWriter::StagedFile>(
        file, [&](juce::OutputStream& out) { return juce::PNGImageFormat().writeImageToStream(image, out); },
        overwrite);
    // The staging result is read right after construction; on failure the staged object is dropped
    // and null is returned.
    if (staged->getResult().failed())
    {
        problem = "cannot write the picture: " + staged->getResult().getErrorMessage();
        return nullptr;
    }
    return staged;
}
} // namespace PlotAxes
