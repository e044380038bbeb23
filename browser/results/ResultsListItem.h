#pragma once

#include "browser/results/ResultsList.h"

/** One visible row of the results list. Rows are recycled as the list
    scrolls: a row shows whichever result position the list gives it.

    The pin and favourite marks are drawn by the row itself at the right
    edge (pin left of favourite), each a square of (row height - 2): visible
    while set, or while the mouse is over an enabled row, and clickable only
    for items whose source keeps user attributes. */
class ResultsList::Item : public juce::Component
{
  public:
    explicit Item(ResultsList& list);

    /** Shows the result at this position (-1: none). */
    void setIndex(int newIndex);
    int getIndex() const noexcept { return index; }
    /** The shown item, or null. */
    const ContentItem* getItem() const;

    void setHighlighted(bool shouldBeHighlighted);
    bool isHighlighted() const noexcept { return highlighted; }
    bool isHovered() const noexcept { return hovered; }

    /** Whether the item's source keeps pins and favourites. */
    bool hasMarks() const;
    /** The pin and favourite squares in row coordinates. */
    juce::Rectangle<int> getPinArea() const;
    juce::Rectangle<int> getFavouriteArea() const;
    bool isPinVisible() const;
    bool isFavouriteVisible() const;
    /** Where the name is drawn: from x 5 to the first visible mark. */
    juce::Rectangle<int> getNameArea() const;

    void paint(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

  private:
    bool isOverMark(juce::Point<int> position, bool& favourite) const;

    ResultsList& list;
    int index = -1;
    bool highlighted = false;
    bool hovered = false;
    bool dragStarted = false;
    bool handledOnPress = false;
    bool pressOnMark = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Item)
};

/** The icons of the results and information panes (pin, heart, trash, edit,
    check mark, ellipsis grip), as paths in a 24 by 24 box. */
namespace ResultsIcons
{
juce::Path pin();
juce::Path heart();
juce::Path trash();
juce::Path pencil();
juce::Path checkMark();
juce::Path cross();
juce::Path verticalEllipsis();
/** Fills (or strokes, for line icons) the path fitted into area. */
void draw(juce::Graphics& g, const juce::Path& path, juce::Rectangle<float> area, juce::Colour colour, bool filled);
/** A drawable of the path in the colour, for buttons. */
std::unique_ptr<juce::Drawable> makeDrawable(const juce::Path& path, juce::Colour colour, bool filled);
} // namespace ResultsIcons
