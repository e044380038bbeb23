#pragma once

#include "tools/skinbuilder/PanelDescription.h"

/** Turns the 1180-pixel description into pixels of one skin width.

    Edges are scaled and rounded, not sizes, so neighbours that touch at 1180
    touch at every width and nothing grows into its neighbour. Controls drawn
    from a strip take the strip's size (the same for every control using it)
    and keep their centre. */
class SkinGeometry
{
public:
    explicit SkinGeometry(int skinWidth);

    int getWidth() const { return width; }
    double getFactor() const { return factor; }

    /** A length in pixels of this skin. */
    float length(float base) const { return base * (float) factor; }
    /** A coordinate rounded to this skin's pixels. */
    int px(double base) const;

    /** The whole editor panel. */
    juce::Rectangle<int> panelBounds() const;
    /** A rectangle given at 1180, by its scaled and rounded edges. */
    juce::Rectangle<int> scaled(juce::Rectangle<int> base) const;
    /** One frame of a strip. */
    juce::Rectangle<int> frameSize(const PanelDescription::Strip& strip) const;
    /** Where a control sits in the editor. */
    juce::Rectangle<int> controlBounds(const PanelDescription::Control& control) const;
    /** Where a control sits inside its parent panel. */
    juce::Rectangle<int> boundsInParent(const PanelDescription::Control& control) const;
    /** Where a caption sits inside the image that holds it. */
    juce::Rectangle<int> captionInParent(const PanelDescription::Caption& caption) const;
    /** The top-left corner of a panel in the editor ("" is the main panel). */
    juce::Point<int> panelOrigin(const juce::String& panelName) const;

private:
    int width;
    double factor;
};
