/*
 * Draws and erases a single-line progress bar on stderr, skipping redraws when neither the rounded
 * percentage nor the label changed.
 */
#include "tools/render/ProgressBar.h"

#include <cstdio>
#include <unistd.h>

ProgressBar::ProgressBar(bool enabled) : visible(enabled && isatty(STDERR_FILENO) != 0) {}

ProgressBar::~ProgressBar()
{
    clear();
}

void ProgressBar::update(float fraction, const juce::String& label)
{
    if (!visible)
        return;
    // Clamped to 0..1000, so out-of-range fractions draw an empty or full bar; 0.4567 gives 456,
    // which fills 14 of 32 cells and prints "45.6%".
    const auto permille = juce::jlimit(0, 1000, (int) (fraction * 1000.0f));
    if (permille == lastPermille && label == lastLabel)
        return;
    lastPermille = permille;
    lastLabel = label;

    constexpr int width = 32;
    const auto filled = permille * width / 1000;
    juce::String bar;
    bar << "\r[" << juce::String::repeatedString("#", filled) << juce::String::repeatedString(" ", width - filled)
        << "] " << juce::String(permille / 10.0, 1).paddedLeft(' ', 5) << "% " << label.substring(0, 40)
        << "\033[K"; // erase the rest of a longer previous line
    std::fputs(bar.toRawUTF8(), stderr);
    std::fflush(stderr);
    drawn = true;
}

void ProgressBar::clear()
{
    if (!visible || !drawn)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    drawn = false;
    // Forgetting the last state makes the next update redraw even if its fraction and label are
    // unchanged.
    lastPermille = -1;
}
