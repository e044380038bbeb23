#pragma once

/** The arithmetic that turns a switch value into a strip frame and back.

    Kept apart from the component so that the mapping (frame ranges, the extra
    "disabled" frame, track borders) can be checked value by value without a
    window or an image. */
namespace SwitchFrames
{
/** The frames a rotary switch uses: [first, last] inside a strip of n frames. */
struct FrameRange
{
    int first = 0;
    int last = 0;
};

/** The frame range from the 1-based "imgFrames" numbers a and b (b = a when
    only one number was given); equal numbers mean the whole strip. */
FrameRange rotaryRange(int numFrames, int a, int b);

/** Rotary: the frame of a value in [minimum, maximum] (value clamped first). */
int rotaryFrame(int value, int minimum, int maximum, FrameRange range);

/** Rotary: the value a frame of the range stands for. */
int rotaryValueOfFrame(int frame, int minimum, int maximum, FrameRange range);

/** Linear: the frame for a proportion in [0, 1]. With an extra frame the last
    frame is kept for the disabled look and shown only when disabled. */
int linearFrame(double proportion, int numFrames, bool hasExtraFrame, bool enabled);

/** Linear track with end margins: value from a proportion p along a track of
    length L with margins s (start) and e (end), clamped into the range. */
double valueFromTrackProportion(double p, int trackLength, int startBorder, int endBorder, double minimum,
                                double maximum);

/** The inverse of valueFromTrackProportion. */
double trackProportionFromValue(double value, int trackLength, int startBorder, int endBorder, double minimum,
                                double maximum);

/** Rotary stepping inside a frame range: the neighbouring frames. */
int previousFrameInRange(int current, FrameRange range);
int nextFrameInRange(int current, FrameRange range);
} // namespace SwitchFrames
