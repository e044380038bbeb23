/*
 * Builds, in code, the images and layout markup of a flanger skin for editor tests, so the tests
 * need no picture files. knobStrip and barStrip draw vertical film strips with one frame per
 * value, and background draws an opaque backdrop. flangerSkinFiles sizes all three by the GUI
 * scale and files them under the names that flangerLayoutBody's elements give in their img
 * attributes. flangerLayoutBody writes the named component elements, with positions rounded from
 * the same scale. A layout and its images built with one scale therefore agree in pixel size.
 */
#pragma once

#include "skin/SkinTestPackage.h"

#include <juce_graphics/juce_graphics.h>

namespace mirelund::test
{
/** A film strip of frames stacked vertically, each frame a disc with a
    pointer at its own angle, so screenshots show the value. */
inline juce::Image knobStrip (int frames, int side, juce::Colour colour)
{
    // The strip is side wide and frames*side tall. The image starts cleared, so the corners
    // outside each disc stay transparent.
    juce::Image strip (juce::Image::ARGB, side, side * frames, true);
    juce::Graphics g (strip);
    for (int i = 0; i < frames; ++i)
    {
        // Frame i covers rows i*side to (i+1)*side. Each disc is inset 3 px on every side, so
        // neighbouring frames never touch.
        const auto area = juce::Rectangle<float> (0.0f, (float) (i * side), (float) side, (float) side).reduced (3.0f);
        g.setColour (colour);
        g.fillEllipse (area);
        // The pointer sweeps 270 degrees, from -0.75π at frame 0 to +0.75π at the last frame, and
        // angle 0 points straight up. With 33 frames, frame 16 points straight up. jmax keeps a
        // one-frame strip from dividing by zero and leaves its only frame at -0.75π.
        const float angle = juce::MathConstants<float>::pi * (-0.75f + 1.5f * (float) i / (float) juce::jmax (1, frames - 1));
        const auto centre = area.getCentre();
        g.setColour (juce::Colours::white);
        // The pointer runs from the centre to 45% of the inset width, which stops just short of
        // the disc's 50% radius.
        g.drawLine ({ centre, centre.getPointOnCircumference (area.getWidth() * 0.45f, angle) }, 3.0f);
    }
    return strip;
}

/** A strip whose frames fill from the bottom: meters and lamps. */
inline juce::Image barStrip (int frames, int width, int height, juce::Colour colour)
{
    juce::Image strip (juce::Image::ARGB, width, height * frames, true);
    juce::Graphics g (strip);
    for (int i = 0; i < frames; ++i)
    {
        const auto frame = juce::Rectangle<int> (0, i * height, width, height);
        g.setColour (juce::Colours::black);
        g.fillRect (frame);
        // Multiplying before dividing stops the integer fill from truncating to zero. At 16 frames
        // of 120 px, frame 1 fills 8 px and frame 15 fills all 120 px. A 2-frame strip is empty,
        // then full.
        const int filled = height * i / juce::jmax (1, frames - 1);
        g.setColour (colour);
        // withTop keeps the bottom edge, so the lit part grows upward from the frame's bottom.
        g.fillRect (frame.withTop (frame.getBottom() - filled));
    }
    return strip;
}

/** A plain background picture with a few bands, so layouts are visible. */
inline juce::Image background (int width, int height, juce::Colour colour)
{
    // RGB has no alpha channel, so the backdrop is fully opaque.
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);
    // The vertical gradient runs from a lighter shade at y 0 to a darker one at the bottom edge.
    g.setGradientFill (juce::ColourGradient (colour.brighter (0.3f), 0.0f, 0.0f, colour.darker (0.6f), 0.0f, (float) height, false));
    g.fillAll();
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    // Bands are 2 px wide, one every width/6 px, in 8% white. At 1180 px the step is 196, which
    // gives seven bands from x 0 to x 1176.
    for (int x = 0; x < width; x += width / 6)
        g.fillRect (x, 0, 2, height);
    return image;
}

/** The images the flanger test layout uses, at a GUI scale. */
inline SkinFiles flangerSkinFiles (float scale)
{
    // Rounds each design size to the nearest pixel at the scale. At 1.5, 1180 becomes 1770 and 64
    // becomes 96.
    const auto px = [scale] (int v) { return juce::roundToInt ((float) v * scale); };
    SkinFiles files;
    // The number in each name matches the strip's frame count. These names are the img values that
    // flangerLayoutBody writes.
    files.png ("bg.png", background (px (1180), px (590), juce::Colour (0xff30343c)))
        .png ("knob_33.png", knobStrip (33, px (64), juce::Colour (0xff5b6b82)))
        .png ("linked_33.png", knobStrip (33, px (64), juce::Colour (0xff806040)))
        .png ("switch_2.png", barStrip (2, px (24), px (24), juce::Colour (0xffe0a030)))
        .png ("meter_16.png", barStrip (16, px (14), px (120), juce::Colour (0xff40d060)))
        .png ("gear_2.png", barStrip (2, px (28), px (28), juce::Colour (0xffa0a0a0)));
    return files;
}

/** The body of the flanger test layout: the named components the editor
    looks for, positioned for the GUI scale. Parts can be left out. */
inline juce::String flangerLayoutBody (float scale, bool withSyncPanel = true)
{
    // Uses the same rounding as flangerSkinFiles, but returns text for the attributes.
    const auto px = [scale] (int v) { return juce::String (juce::roundToInt ((float) v * scale)); };
    // Knobs default to the 33-frame strip. The linked twins pass linked_33.png instead.
    const auto knob = [&] (const char* name, const char* param, int x, int y, const char* image = "knob_33.png") {
        return juce::String ("<ImgKnob name=\"") + name + "\" param=\"" + param + "\" img=\"" + image + "\" x=\"" + px (x)
             + "\" y=\"" + px (y) + "\"/>";
    };
    const auto toggle = [&] (const char* name, const char* param, int x, int y) {
        return juce::String ("<ImgSwitch name=\"") + name + "\" param=\"" + param + "\" img=\"switch_2.png\" x=\"" + px (x)
             + "\" y=\"" + px (y) + "\"/>";
    };
    juce::String body;
    // Each linked twin sits at its R/S knob's exact position but is bound to the L/M parameter.
    // LFOFreePanel and LFOSyncPanel share one rectangle. The tests expect only one of each
    // overlapping pair to be visible.
    body << "<PresetNameDisplay name=\"PresetName\" param=\"Preset Name\" showPrevNext=\"true\" x=\"" << px (420) << "\" y=\""
         << px (16) << "\" w=\"" << px (340) << "\" h=\"" << px (30) << "\"/>"
         << "<ImgAnim name=\"Settings\" img=\"gear_2.png\" x=\"" << px (1130) << "\" y=\"" << px (18) << "\"/>"
         << "<ImgAnim name=\"LeftVUMeter\" img=\"meter_16.png\" x=\"" << px (1100) << "\" y=\"" << px (300) << "\"/>"
         << "<ImgAnim name=\"RightVUMeter\" img=\"meter_16.png\" x=\"" << px (1130) << "\" y=\"" << px (300) << "\"/>"
         << knob ("DelayOffsetLMKnob", "Delay Offset L/M", 60, 120) << knob ("DelayOffsetRSKnob", "Delay Offset R/S", 60, 220)
         << knob ("DelayOffsetRSKnobLinked", "Delay Offset L/M", 60, 220, "linked_33.png")
         << toggle ("DelayOffsetLink", "Delay Offset Link", 80, 300)
         << knob ("LFODepthLMKnob", "LFO Depth L/M", 420, 120) << knob ("LFODepthRSKnob", "LFO Depth R/S", 420, 220)
         << knob ("LFODepthRSKnobLinked", "LFO Depth L/M", 420, 220, "linked_33.png")
         << knob ("FeedbackLMKnob", "Feedback L/M", 600, 120) << knob ("FeedbackRSKnob", "Feedback R/S", 600, 220)
         << knob ("FeedbackRSKnobLinked", "Feedback L/M", 600, 220, "linked_33.png")
         << toggle ("FeedbackLink", "Feedback Link", 620, 300) << toggle ("LFOSync", "LFO Sync", 260, 420)
         << "<Panel name=\"LFOFreePanel\" x=\"" << px (200) << "\" y=\"" << px (100) << "\" w=\"" << px (180) << "\" h=\""
         << px (220) << "\"><controls>" << knob ("LFORateLMKnob", "LFO Rate L/M", 50, 20)
         << knob ("LFORateRSKnob", "LFO Rate R/S", 50, 120)
         << knob ("LFORateRSKnobLinked", "LFO Rate L/M", 50, 120, "linked_33.png") << "</controls></Panel>";
    // Without this panel, the layout has no element for LFONoteRateRSSwitch or its linked twin.
    if (withSyncPanel)
        body << "<Panel name=\"LFOSyncPanel\" x=\"" << px (200) << "\" y=\"" << px (100) << "\" w=\"" << px (180)
             << "\" h=\"" << px (220) << "\"><controls>"
             << toggle ("LFONoteRateRSSwitch", "LFO Note Rate R/S", 60, 120)
             << toggle ("LFONoteRateRSSwitchLinked", "LFO Note Rate L/M", 60, 120) << "</controls></Panel>";
    // The output knob comes after the optional panel, so it is present either way.
    body << knob ("OutputKnob", "Output Volume", 900, 160);
    return body;
}
} // namespace mirelund::test
