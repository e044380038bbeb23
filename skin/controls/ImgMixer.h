#pragma once

#include "skin/binding/AnimatedComponent.h"
#include "skin/binding/ParameterController.h"
#include "skin/controls/ControlPlaceholder.h"
#include "skin/controls/ImgAnim.h"
#include "skin/decorations/ContainedComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;

/** A row of bar columns, one per bound parameter, "painted" with the mouse:
    pressing a column and dragging across others gives them all the same
    value (the master slider's, or with Alt the pressed column's own), and
    with the command key held a vertical drag changes that value. */
class ImgMixer : public juce::Component,
                 public ParameterController,
                 public AnimatedComponent,
                 public ContainedComponent,
                 public ControlPlaceholder
{
  public:
    /** The hidden slider holding the value that is painted into the columns. */
    class MasterSlider : public juce::Slider
    {
      public:
        MasterSlider();
    };

    /** Most columns one mixer shows, whatever a layout binds. */
    static constexpr int maxColumns = 128;

    /** Reads "name", "x", "y", "background", "w", "h", "borderGaps",
        "readOnly", the "parameters" list and the "slider"/"display" strips. */
    ImgMixer(const juce::ValueTree& node, Skin& skin);
    ~ImgMixer() override;

    void parameterAdded(Parameter* p) override;
    /** The column's strips show the normalised value. */
    void updateFromParameter(Parameter* p) override;

    int getNumColumns() const noexcept { return sliders.size(); }
    /** Left edge of a column. */
    int getColumnX(int column) const;
    /** The column under an x position (clamped). */
    int columnAt(float x) const;
    ImgAnim* getColumnSlider(int column) const noexcept { return sliders[column]; }
    MasterSlider& getMasterSlider() noexcept { return master; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

  private:
    void layoutColumns();
    void writeColumn(int column);
    void switchGesture(int column);

    juce::Image background;
    juce::Image sliderImage, displayImage;
    int sliderFrames = 1, displayFrames = 1;
    juce::OwnedArray<ImgAnim> sliders, displays;
    MasterSlider master;
    bool borderGaps = false;
    bool readOnly = false;
    int currentColumn = -1;
    int gestureColumn = -1;
    double dragValue = 0.0, dragStartValue = 0.0;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ImgMixer)
};
