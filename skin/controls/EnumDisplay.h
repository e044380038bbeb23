#pragma once

#include "skin/binding/ImageStripComponent.h"
#include "skin/binding/ParameterController.h"
#include "skin/controls/ControlPlaceholder.h"
#include "skin/decorations/ContainedComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;
class EnumParameter;

/** Shows an enumeration parameter as an image frame or as its item text, and
    lets the user pick an item: from a picker of tiles ("ComboBox" mode), by
    cycling through the items on each click ("CyclicButton"), or by dragging
    vertically over it ("VerticalSlider"). The wheel steps through the items. */
class EnumDisplay : public juce::Component,
                    public ImageStripComponent,
                    public ParameterController,
                    public ContainedComponent,
                    public ControlPlaceholder
{
  public:
    enum Mode
    {
        comboBoxMode = 0,
        cyclicButtonMode = 1,
        verticalSliderMode = 2
    };

    class Picker;
    class Tile;

    /** Reads "name", "x", "y", "img", "mode", "param", "shadow",
        "justification", the "font" child, the colours, "hideValues",
        "tilesInRow", "pickerImg" and the "Container" child. */
    EnumDisplay(const juce::ValueTree& node, Skin& skin);
    ~EnumDisplay() override;

    /** Enumeration parameters only. */
    bool acceptsParameter(Parameter* p) override;
    /** Shows the parameter's item. */
    void updateFromParameter(Parameter* p) override;

    /** Sets the parameter's item i (only the strip frame when unbound). */
    bool setFrame(int frameIndex) override;
    /** The parameter's item index (the strip frame when unbound). */
    int getCurrentFrame() const override;

    /** Writes an item as a user choice: gesture, value, gesture end, listeners. */
    void chooseItem(int index);
    /** Opens the picker centred on the display (ComboBox and VerticalSlider modes). */
    void openPicker();
    /** Closes the picker if it is open. */
    void closePicker();
    /** The open picker, or null. */
    Picker* getPicker() const noexcept { return picker.get(); }
    Mode getMode() const noexcept { return mode; }
    /** The strip the picker's tiles show. */
    const ImageStrip& getPickerStrip() const noexcept { return pickerStrip; }
    bool showsValues() const noexcept { return showValues; }
    int getTilesInRow() const noexcept { return tilesInRow; }
    /** Number of items of the bound parameter (0 when unbound). */
    int getNumItems() const;
    /** The text of an item (empty when out of range or unbound). */
    juce::String getItemText(int index) const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed(const juce::KeyPress& key) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

  protected:
    void frameChanged() override { repaint(); }

  private:
    class FrontSlider;
    EnumParameter* enumParameter() const;
    void sizeFromContent();
    void generatePickerStrip();

    Mode mode = comboBoxMode;
    bool showValues = true;
    int tilesInRow = 0;
    ImageStrip pickerStrip;
    std::unique_ptr<Picker> picker;
    std::unique_ptr<FrontSlider> frontSlider;
    juce::String shadow;
    juce::Font font;
    juce::Justification justification{juce::Justification::centredLeft};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EnumDisplay)
};
