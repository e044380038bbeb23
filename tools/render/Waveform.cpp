/*
 * Draws a waveform image of an audio buffer, with one 1000-pixel-wide panel per channel. Each
 * pixel column shows the minimum and maximum of its share of the samples as a vertical line,
 * turning red where they pass full scale, and PlotAxes adds the amplitude and time axes.
 */
#include "tools/render/AudioPictures.h"
#include "tools/render/PlotAxes.h"

namespace AudioPictures
{
juce::Image drawWaveform(const juce::AudioBuffer<float>& audio, double sampleRate, const juce::String& title)
{
    constexpr int plotWidth = 1000;
    constexpr int panelHeight = 160;
    constexpr int marginLeft = 80, marginRight = 30, marginTop = 36, marginBottom = 50, panelGap = 16;
    const auto channels = audio.getNumChannels();
    const auto numSamples = audio.getNumSamples();
    const auto width = marginLeft + plotWidth + marginRight;
    const auto height = marginTop + channels * panelHeight + (channels - 1) * panelGap + marginBottom;
    juce::Image image(juce::Image::RGB, width, height, true);
    juce::Graphics g(image);
    g.fillAll(PlotAxes::background);
    PlotAxes::drawTitle(g, {marginLeft, 6, plotWidth, 24}, title);

    for (int ch = 0; ch < channels; ++ch)
    {
        const juce::Rectangle<int> plot(marginLeft, marginTop + ch * (panelHeight + panelGap), plotWidth, panelHeight);
        const auto toY = [&plot](float v)
        { return (float) plot.getCentreY() - juce::jlimit(-1.0f, 1.0f, v) * (float) plot.getHeight() * 0.5f; };
        g.setColour(juce::Colour(0xff5ab0f0));
        const auto* samples = audio.getReadPointer(ch);
        for (int column = 0; column < plotWidth; ++column)
        {
            // The 64-bit product keeps column * numSamples from overflowing int on long files,
            // such as 1000 columns times three million samples. to is at least from + 1, so with
            // fewer samples than columns each column still covers one sample. from reaches
            // numSamples only when the buffer is empty, and then the loop ends before any read.
            const auto from = (int) ((juce::int64) column * numSamples / plotWidth);
            const auto to = juce::jmax(from + 1, (int) ((juce::int64)(column + 1) * numSamples / plotWidth));
            if (from >= numSamples)
                break;
            auto range = juce::FloatVectorOperations::findMinAndMax(samples + from, juce::jmin(to, numSamples) - from);
            // Values above full scale are drawn at the edge, in red, so clipping shows.
            if (range.getEnd() > 1.0f || range.getStart() < -1.0f)
                g.setColour(juce::Colours::red);
            // toY clamps values to the panel's edges. The extra pixel lets a flat range, where
            // minimum equals maximum, still draw a dot.
            g.drawVerticalLine(plot.getX() + column, toY(range.getEnd()), toY(range.getStart()) + 1.0f);
            g.setColour(juce::Colour(0xff5ab0f0));
        }
        const auto channelName = channels == 1 ? juce::String("Mono") : ch == 0 ? juce::String("Left") : "Right";
        PlotAxes::drawValueAxis(
            g, plot, -1.0, 1.0, 4, [](double v) { return juce::String(v, 1); }, channelName + ": amplitude");
        PlotAxes::drawTimeAxis(g, plot, numSamples / sampleRate, ch == channels - 1);
    }
    return image;
}
} // namespace AudioPictures
