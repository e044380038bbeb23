/*
 * Renders film strips by stacking frames vertically in one image, painting each through a callback
 * under its own clip and origin, and darkens colours toward black for pressed looks.
 */
#include "tools/skinbuilder/StripCanvas.h"

juce::Image drawFilmStrip(juce::Rectangle<int> frameSize, int frames,
                          const std::function<void(juce::Graphics&, int, juce::Rectangle<float>)>& paint,
                          juce::Image::PixelFormat format)
{
    const auto w = frameSize.getWidth();
    const auto h = frameSize.getHeight();
    juce::Image strip(format, w, h * frames, true, juce::SoftwareImageType());
    juce::Graphics g(strip);
    for (int frame = 0; frame < frames; ++frame)
    {
        juce::Graphics::ScopedSaveState state(g);
        // Each frame's clip and origin are undone by the saved state at the end of the pass, so
        // they never leak into the next frame.
        g.reduceClipRegion(0, frame * h, w, h);
        g.setOrigin(0, frame * h);
        paint(g, frame, juce::Rectangle<float>(0.0f, 0.0f, (float) w, (float) h));
    }
    return strip;
}

juce::Colour pressed(juce::Colour colour, float amount)
{
    return colour.interpolatedWith(juce::Colours::black, amount);
}
