#pragma once

#include "skin/binding/BaseGFXController.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A two-way rocker: pressing its "less" half (left or top) or its "more"
    half fires the event value the product mapped to that half, and shows the
    half pressed while the pointer stays on it. */
class GFXRocker : public BaseGFXController, public juce::Component
{
  public:
    enum Frame
    {
        lessPressed = 0,
        atRest = 1,
        morePressed = 2
    };

    explicit GFXRocker(const juce::String& name);
    ~GFXRocker() override;

    /** The controller part, then "type" ("vertical" or "horizontal"). */
    void initFromXml(const juce::XmlElement* element, Skin* skin) override;
    /** "onLessClick", "onMoreClick", "onLessClickWithCtrl", "onMoreClickWithCtrl". */
    void setEventValue(const juce::String& eventName, int value) override;

    bool isHorizontal() const noexcept { return horizontal; }
    /** The frame shown now (see Frame). */
    int getShownFrame() const noexcept { return shown; }

    void sizeChanged() override;
    void positionChanged() override;
    void imageChanged() override;
    void frameChanged() override { repaint(); }
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

  private:
    void show(int frame);

    bool horizontal = false;
    int shown = atRest;
    int pressedFrame = atRest;
    int onLess = -1, onMore = -1, onLessWithCtrl = -1, onMoreWithCtrl = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GFXRocker)
};
