/*
 * Draws a spectrogram image of an audio buffer, one panel per channel: 1000 time columns by 260
 * frequency rows, from 0 Hz up to 20 kHz or Nyquist, whichever is lower, with a dBFS colour scale
 * at the right. analyseChannel runs a Hann-windowed FFT centred on each column, keeps the
 * strongest bin per row and clamps levels to -120..0 dB. drawSpectrogram colours those levels
 * through levelColour and adds the PlotAxes axes.
 */
#include "tools/render/AudioPictures.h"
#include "tools/render/Fft.h"
#include "tools/render/PlotAxes.h"

namespace
{
constexpr int plotWidth = 1000;
constexpr int panelHeight = 260;
constexpr int marginLeft = 80, marginRight = 90, marginTop = 36, marginBottom = 50, panelGap = 16;
constexpr double floorDb = -120.0;

// Picks the smallest order from 8 to 15 whose size reaches a tenth of the sample rate, so bins are
// at most 10 Hz wide unless the cap applies. At 44100 Hz it stops at 13 (8192 points, about 5.4 Hz
// per bin); 352800 Hz is capped at 32768 points, about 10.8 Hz per bin.
int fftOrderFor(double sampleRate)
{
    // About 10 Hz per bin: fine enough to resolve the comb's notches.
    int order = 8;
    while (order < 15 && (1 << order) < sampleRate / 10.0)
        ++order;
    return order;
}

/** Power in dBFS per (column, frequency row) of one channel. */
std::vector<float> analyseChannel(const float* samples, int numSamples, double sampleRate, double topFrequency)
{
    const Fft fft(fftOrderFor(sampleRate));
    const auto size = fft.getSize();

    std::vector<float> window((size_t) size);
    double windowSum = 0.0;
    for (int i = 0; i < size; ++i)
    {
        // Hann window: 0.5 - 0.5 cos(2 pi n / N).
        window[(size_t) i] = (float) (0.5 - 0.5 * std::cos(2.0 * juce::MathConstants<double>::pi * i / size));
        windowSum += window[(size_t) i];
    }
    // A full-scale sine peaks at |X| = sum(w) / 2: that is 0 dBFS.
    const auto reference = 20.0 * std::log10(windowSum / 2.0);
    const auto binHz = sampleRate / size;

    // Stored column by column: column c, row r sits at c * panelHeight + r, with row 0 the lowest
    // band.
    std::vector<float> levels((size_t) plotWidth * panelHeight, (float) floorDb);
    std::vector<float> frame((size_t) size);
    for (int column = 0; column < plotWidth; ++column)
    {
        // Each column analyses one frame centred on its share of the signal; samples outside the
        // buffer read as zero, so frames at the ends are padded, not shifted. With 44100 samples,
        // column 0 centres on sample 22 and its 8192-point frame starts at -4074.
        const auto centre = (int) ((column + 0.5) * numSamples / plotWidth);
        const auto start = centre - size / 2;
        for (int i = 0; i < size; ++i)
        {
            const auto n = start + i;
            frame[(size_t) i] = n >= 0 && n < numSamples ? samples[n] * window[(size_t) i] : 0.0f;
        }
        const auto power = fft.powerSpectrum(frame.data(), size);

        for (int row = 0; row < panelHeight; ++row)
        {
            // Each pixel row covers a band; its strongest bin stands for it, so
            // narrow peaks do not vanish between rows.
            const auto lowHz = topFrequency * row / panelHeight;
            const auto highHz = topFrequency * (row + 1) / panelHeight;
            // At 44100 Hz with a 20 kHz top, a row spans about 76.9 Hz and a bin about 5.38 Hz, so
            // row 0 takes bins 0 to 14. last is kept at least first, so a band narrower than a bin
            // still reads one bin, and it is clamped to the spectrum's end.
            auto first = (int) std::floor(lowHz / binHz);
            auto last = juce::jmax(first, (int) std::ceil(highHz / binHz) - 1);
            last = juce::jmin(last, (int) power.size() - 1);
            double strongest = 0.0;
            for (int k = first; k <= last; ++k)
                strongest = juce::jmax(strongest, power[(size_t) k]);
            // A band with zero power has no logarithm and reads as the floor; anything above the
            // reference is clamped to 0 dBFS.
            const auto db = strongest > 0.0 ? 10.0 * std::log10(strongest) - reference : floorDb;
            levels[(size_t) (column * panelHeight + row)] = (float) juce::jlimit(floorDb, 0.0, db);
        }
    }
    return levels;
}

void drawColourScale(juce::Graphics& g, juce::Rectangle<int> area)
{
    for (int y = 0; y < area.getHeight(); ++y)
    {
        g.setColour(AudioPictures::levelColour(1.0f - (float) y / (float) area.getHeight()));
        g.fillRect(area.getX(), area.getY() + y, area.getWidth(), 1);
    }
    g.setColour(PlotAxes::text);
    g.drawRect(area.expanded(1), 1);
    g.setFont(11.0f);
    for (int db = 0; db >= (int) floorDb; db -= 20)
    {
        // Labels every 20 dB from 0 at the top to -120 at the bottom, which gives seven labels;
        // -60 sits halfway down.
        const auto y = area.getY() + (int) std::lround(db / floorDb * area.getHeight());
        g.drawText(juce::String(db), area.getRight() + 4, y - 7, 40, 14, juce::Justification::centredLeft);
    }
    g.drawText("dBFS", area.getX() - 10, area.getBottom() + 4, 50, 14, juce::Justification::centred);
}
} // namespace

namespace AudioPictures
{
juce::Colour levelColour(float p)
{
    static const juce::Colour stops[] = {juce::Colour(0xff000004), juce::Colour(0xff2c115f), juce::Colour(0xff721f81),
                                         juce::Colour(0xffb73779), juce::Colour(0xfff1605d), juce::Colour(0xfffeb078),
                                         juce::Colour(0xfffcfdbf)};
    // Spreads p over the six intervals between the seven stops. i is capped at 5, so p = 1 lands
    // exactly on the last stop instead of reading past the table; p = 0.5 gives x = 3, the fourth
    // stop.
    const auto x = juce::jlimit(0.0f, 1.0f, p) * 6.0f;
    const auto i = juce::jmin(5, (int) x);
    return stops[i].interpolatedWith(stops[i + 1], x - (float) i);
}

juce::Image drawSpectrogram(const juce::AudioBuffer<float>& audio, double sampleRate, const juce::String& title)
{
    const auto channels = audio.getNumChannels();
    const auto width = marginLeft + plotWidth + marginRight;
    const auto height = marginTop + channels * panelHeight + (channels - 1) * panelGap + marginBottom;
    juce::Image image(juce::Image::RGB, width, height, true);
    juce::Graphics g(image);
    g.fillAll(PlotAxes::background);
    PlotAxes::drawTitle(g, {marginLeft, 6, plotWidth, 24}, title);

    const auto topFrequency = juce::jmin(sampleRate / 2.0, 20000.0);
    const auto duration = audio.getNumSamples() / sampleRate;
    juce::Image panel(juce::Image::RGB, plotWidth, panelHeight, false);

    for (int ch = 0; ch < channels; ++ch)
    {
        const auto levels = analyseChannel(audio.getReadPointer(ch), audio.getNumSamples(), sampleRate, topFrequency);
        for (int column = 0; column < plotWidth; ++column)
            for (int row = 0; row < panelHeight; ++row)
            {
                const auto db = levels[(size_t) (column * panelHeight + row)];
                panel.setPixelAt(column, panelHeight - 1 - row, levelColour((float) (1.0 - db / floorDb)));
            }

        const juce::Rectangle<int> plot(marginLeft, marginTop + ch * (panelHeight + panelGap), plotWidth, panelHeight);
        g.drawImageAt(panel, plot.getX(), plot.getY());
        const auto channelName = channels == 1 ? juce::String("Mono") : ch == 0 ? juce::String("Left") : "Right";
        PlotAxes::drawValueAxis(
            g, plot, 0.0, topFrequency / 1000.0, 5,
            [](double v) { return juce::String(v, v < 1.0 && v > 0.0 ? 1 : 0); }, channelName + ": frequency (kHz)");
        PlotAxes::drawTimeAxis(g, plot, duration, ch == channels - 1);
    }
    drawColourScale(g, {marginLeft + plotWidth + 20, marginTop, 16, channels * panelHeight});
    return image;
}
} // namespace AudioPictures
