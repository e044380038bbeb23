#pragma once

#include "skin/binding/AnimatedComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;

/** Shows one of a list of pictures the layout names; a product selects the
    picture by index (setFrame). */
class ImgPictureDisplay : public juce::Component, public AnimatedComponent
{
  public:
    /** Most pictures one display loads, whatever a layout lists. */
    static constexpr int maxPictures = 256;

    /** Reads "name", "x", "y", "w", "h" and the "pictures" child's "file" entries. */
    ImgPictureDisplay(const juce::ValueTree& node, Skin& skin);
    ~ImgPictureDisplay() override;

    int getCurrentFrame() const override { return current; }
    int getNumFrames() const override { return pictures.size(); }
    /** Selects a picture (clamped into the list) and repaints. */
    bool setFrame(int index) override;
    /** The base name (no folder, no extension) of a picture. */
    juce::String getPictureName(int index) const { return names[index]; }

    void paint(juce::Graphics& g) override;

  private:
    juce::Array<juce::Image> pictures;
    juce::StringArray names;
    int current = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ImgPictureDisplay)
};
