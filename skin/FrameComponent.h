#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A framed, optionally titled box: the drawing panels and the frame
    decoration share.

    The border is four bands of the border colour; a header is a line of
    text on one side (top, bottom, left or right) whose inset is at least
    getHeaderSize. The insets tell the content where the frame ends. */
class FrameComponent : public juce::Component
{
public:
    enum ColourIds
    {
        backgroundColourId = 0x1001f00,
        borderColourId = 0x1001f01,
        textColourId = 0x1001f02
    };

    /** No header, no border, fill on. */
    FrameComponent();
    /** Reads the frame attributes of a layout node (see readFrame). */
    explicit FrameComponent (const juce::ValueTree& node);
    ~FrameComponent() override;

    /** Reads "name", "header", "hdrPos", "hdrJust", "border", "bkgCol",
        "borderCol" and "textCol", then recomputes the insets. */
    void readFrame (const juce::ValueTree& node);

    /** True when there is a header text. */
    virtual bool hasHeader() const { return header.isNotEmpty(); }
    /** The least inset on the header's side. */
    virtual int getHeaderSize() const { return 20; }
    /** Space kept between the header text and the ends of its side. */
    virtual int getHeaderMargin() const { return 4; }

    /** Sets the header text (empty = none) and recomputes the insets. */
    void setHeader (const juce::String& text);
    /** The side of the header as a justification flag: 8 top, 16 bottom, 1 left, 2 right. */
    void setHeaderPosition (int justificationFlags);
    /** How the header text is aligned along its side. */
    void setHeaderJustification (int justificationFlags) { headerJustification = justificationFlags; }
    /** Sets the border widths and recomputes the insets. */
    void setBorder (int top, int left, int bottom, int right);
    /** Whether the background colour fills the box. */
    void setFillEnabled (bool shouldFill) { fill = shouldFill; }

    const juce::String& getHeader() const noexcept { return header; }
    int getHeaderPosition() const noexcept { return headerPosition; }
    int getHeaderJustification() const noexcept { return headerJustification; }
    const juce::BorderSize<int>& getBorder() const noexcept { return border; }
    /** The border, raised on the header's side to fit the header. */
    const juce::BorderSize<int>& getInsets() const noexcept { return insets; }
    bool isFillEnabled() const noexcept { return fill; }

    void paint (juce::Graphics& g) override;

protected:
    /** The background fill, border bands and header (what paint draws). */
    void paintFrame (juce::Graphics& g);

private:
    void recomputeInsets();
    juce::Colour frameColour (int colourId, juce::Colour fallback) const;
    void paintHeader (juce::Graphics& g);

    juce::String header;
    int headerPosition = juce::Justification::top;
    int headerJustification = juce::Justification::left;
    juce::BorderSize<int> border;
    juce::BorderSize<int> insets;
    bool fill = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrameComponent)
};
