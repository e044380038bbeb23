/*
 * Draws two animated film strips, the LED meter and the settings gear. Each one passes
 * drawFilmStrip the frame size, the frame count and a lambda that paints one frame into its area.
 * For the meter, the frame number is how many segments are lit. For the gear, the frame number
 * sets how far it has turned. Both take every colour from the palette and scale their insets and
 * gaps with the geometry's factor.
 */
#include "tools/skinbuilder/IndicatorArt.h"
#include "tools/skinbuilder/StripCanvas.h"

namespace IndicatorArt
{
juce::Image drawMeterStrip(const PanelDescription::Strip& strip, const SkinPalette& palette,
                           const SkinGeometry& geometry)
{
    // A 25-frame strip gives 24 segments, so frame 0 shows all of them dark and frame 24 lights
    // every one.
    const auto segments = meterSegments(strip.frames);
    return drawFilmStrip(
        geometry.frameSize(strip), strip.frames,
        [&](juce::Graphics& g, int frame, juce::Rectangle<float> area)
        {
            // The unit is held at one pixel or more, so the well's corner radius and inset never
            // shrink below 2 pixels when the factor is under 1.
            const auto unit = juce::jmax(1.0f, (float) geometry.getFactor());
            g.setColour(palette.readoutBackground);
            g.fillRoundedRectangle(area, 2.0f * unit);
            // Segment edges on whole pixels keep the LEDs crisp at every size.
            const auto inner = area.reduced(2.0f * unit).toNearestInt();
            // Segment edges come from rounding multiples of a fractional pitch. Segments can
            // differ by a pixel, but they always tile the well exactly from bottom to top, and the
            // gap is then taken off each segment's top.
            const auto pitch = inner.getHeight() / (double) segments;
            // At a factor of 2 the gap is 3 pixels, and it never drops below 1.
            const auto gap = juce::jmax(1, juce::roundToInt(1.5 * geometry.getFactor()));
            for (int i = 0; i < segments; ++i)
            {
                const auto bottom = inner.getBottom() - juce::roundToInt(pitch * i);
                const auto top = inner.getBottom() - juce::roundToInt(pitch * (i + 1)) + gap;
                const auto lit = i < frame;
                // With 24 segments and four warning segments, indices 20 to 23 take the warning
                // colour.
                const auto hot = i >= segments - warningSegments;
                auto colour = hot ? palette.warning : palette.accent;
                // Unlit LEDs are a faint tint of their colour on the dark well, as on hardware.
                g.setColour(lit ? colour : palette.readoutBackground.interpolatedWith(colour, 0.16f));
                // The height is clamped to one pixel, so a gap wider than the pitch still leaves a
                // visible sliver.
                g.fillRect(juce::Rectangle<int>(inner.getX(), top, inner.getWidth(), juce::jmax(1, bottom - top)));
            }
        });
}

juce::Image drawGearStrip(const PanelDescription::Strip& strip, const SkinPalette& palette,
                          const SkinGeometry& geometry)
{
    constexpr int teeth = 8;
    return drawFilmStrip(
        geometry.frameSize(strip), strip.frames,
        [&](juce::Graphics& g, int frame, juce::Rectangle<float> area)
        {
            const auto size = juce::jmin(area.getWidth(), area.getHeight());
            const auto centre = area.getCentre();
            const auto outer = size * 0.40f, inner = size * 0.30f, hole = size * 0.12f;
            const auto pitch = juce::MathConstants<float>::twoPi / teeth;
            // The gear turns by frame/frames of one tooth pitch. With 8 frames and 8 teeth the
            // last frame sits at 7/8 of 45 degrees, and the next frame 0 looks the same as a full
            // pitch on, so the loop has no jump.
            const auto turn = pitch * (float) frame / (float) strip.frames;
            juce::Path gear;
            for (int t = 0; t < teeth; ++t)
            {
                const auto a = turn + pitch * (float) t;
                // Each tooth is a trapezoid. Its flanks leave the inner circle at ±0.30 pitch, and
                // its flat top on the outer circle spans ±0.16 pitch.
                const float corners[] = {a - pitch * 0.30f, a - pitch * 0.16f, a + pitch * 0.16f, a + pitch * 0.30f};
                const float radii[] = {inner, outer, outer, inner};
                for (int k = 0; k < 4; ++k)
                {
                    const auto p = centre.getPointOnCircumference(radii[k], corners[k]);
                    if (t == 0 && k == 0)
                        gear.startNewSubPath(p);
                    else
                        gear.lineTo(p);
                }
                // The root arc follows the inner circle from this tooth's trailing flank at +0.30
                // to +0.70 pitch, which is the next tooth's -0.30 flank, so the outline stays
                // continuous.
                gear.addCentredArc(centre.x, centre.y, inner, inner, 0.0f, a + pitch * 0.30f, a + pitch * 0.70f);
            }
            gear.closeSubPath();
            gear.addEllipse(juce::Rectangle<float>(hole * 2.0f, hole * 2.0f).withCentre(centre));
            // Even-odd filling turns the centre circle into a hole through the gear instead of
            // filling it over.
            gear.setUsingNonZeroWinding(false);
            g.setColour(palette.icon);
            g.fillPath(gear);
        });
}
} // namespace IndicatorArt
