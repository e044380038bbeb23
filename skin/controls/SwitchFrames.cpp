/*
 * Pure helpers that map between control values, strip frame indices and slider track proportions.
 * rotaryRange turns 1-based frame bounds into a 0-based inclusive FrameRange. rotaryFrame and
 * rotaryValueOfFrame map linearly in opposite directions over that range. The track functions
 * account for the dead borders at each end.
 */
#include "skin/controls/SwitchFrames.h"

#include <algorithm>
#include <cmath>

namespace SwitchFrames
{
FrameRange rotaryRange(int numFrames, int a, int b)
{
    // A strip always counts as at least one frame.
    const int n = std::max(1, numFrames);
    // Equal bounds mean the whole strip.
    if (a == b)
        return {0, n - 1};

    const int low = std::min(a, b);
    const int high = std::max(a, b);
    // Bounds are 1-based: a = 3, b = 8 with 10 frames gives frames 2..7; a low bound of 0 or less
    // starts at 0, and last never falls before first.
    const int first = low <= 0 ? 0 : std::min(low, n) - 1;
    const int last = std::max(first, std::clamp(high - 1, 0, n - 1));
    return {first, last};
}

int rotaryFrame(int value, int minimum, int maximum, FrameRange range)
{
    if (maximum <= minimum)
        return range.first;

    const double proportion = double(std::clamp(value, minimum, maximum) - minimum) / double(maximum - minimum);
    // For 0..10 over frames 2..7, value 5 gives 0.5 * 5 + 2 = 4.5, which lround takes to 5.
    return (int) std::lround(proportion * double(range.last - range.first) + double(range.first));
}

int rotaryValueOfFrame(int frame, int minimum, int maximum, FrameRange range)
{
    // A single-frame range maps every frame to the minimum.
    if (range.last <= range.first)
        return minimum;

    // Frame 4 over frames 2..7 with range 0..10 gives 0.4 * 10 = 4.
    const double proportion = double(frame - range.first) / double(range.last - range.first);
    return (int) std::lround(double(minimum) + proportion * double(maximum - minimum));
}

int linearFrame(double proportion, int numFrames, bool hasExtraFrame, bool enabled)
{
    if (numFrames <= 0)
        return 0;

    // The extra frame is the last one and is shown only while disabled.
    if (hasExtraFrame && !enabled)
        return numFrames - 1;

    // With 11 frames and an extra frame, proportion 1 reaches frame 9 and frame 10 stays reserved.
    const int usable = hasExtraFrame ? numFrames - 2 : numFrames - 1;
    const double p = std::clamp(proportion, 0.0, 1.0);
    return std::clamp((int) std::lround(p * double(std::max(0, usable))), 0, numFrames - 1);
}

double valueFromTrackProportion(double p, int trackLength, int startBorder, int endBorder, double minimum,
                                double maximum)
{
    const double length = double(trackLength);
    const double usable = length - double(startBorder) - double(endBorder);
    if (length <= 0.0 || usable <= 0.0)
        return std::clamp(minimum + p * (maximum - minimum), minimum, maximum);

    // Length 100 with borders 10 and 10 leaves 80 usable: p = 0.5 gives (0.5 - 0.1) * 1.25 = 0.5
    // of the range, and p = 0.1 gives the minimum.
    const double value = minimum + (p - double(startBorder) / length) * (length / usable) * (maximum - minimum);
    return std::clamp(value, minimum, maximum);
}

double trackProportionFromValue(double value, int trackLength, int startBorder, int endBorder, double minimum,
                                double maximum)
{
    if (maximum <= minimum)
        return 0.0;

    const double length = double(trackLength);
    const double usable = length - double(startBorder) - double(endBorder);
    const double proportion = (std::clamp(value, minimum, maximum) - minimum) / (maximum - minimum);
    if (length <= 0.0 || usable <= 0.0)
        return proportion;

    // The inverse of valueFromTrackProportion: the middle of the range maps to 0.5 * 0.8 + 0.1 =
    // 0.5 for the same borders.
    return proportion * (usable / length) + double(startBorder) / length;
}

int previousFrameInRange(int current, FrameRange range)
{
    // Never steps below first; a frame beyond last drops to last.
    return current > range.first ? std::min(range.last, current - 1) : range.first;
}

int nextFrameInRange(int current, FrameRange range)
{
    // A frame before the range jumps to first; stepping stops at last.
    if (current + 1 < range.first)
        return range.first;
    return current < range.last ? current + 1 : range.last;
}
} // namespace SwitchFrames
