/*
 * Builds and lays out one group's frame: the icon and title in a 26-pixel header, the operator
 * toggle at its right, and one FilterTagComp per tag, wrapped into rows 21 pixels apart. The
 * component sets its own height in layout, while resized only reacts to a new width, so the owner
 * sets the width and reads the height. A title click is queued through the AsyncUpdater and
 * reaches the owner's group menu in handleAsyncUpdate, and only while editable. applyTagStates
 * turns name lists into per-tag states.
 */
#include "browser/filters/FilterGroupComp.h"

#include "browser/filters/FilterComp.h"
#include "browser/sources/BrowserIcons.h"
#include "skin/theme/DefaultLookAndFeel.h"

#include <unordered_set>

FilterGroupComp::FilterGroupComp(FilterComp& ownerToUse, TagGroup& groupToShow, bool isFactoryGroup)
    : owner(ownerToUse), group(groupToShow), factoryGroup(isFactoryGroup), operatorToggle(groupToShow)
{
    // An empty name marks the unassigned group: no type icon, the title "Unassigned", and a
    // disabled title.
    const auto unassigned = group.name.isEmpty();
    if (!unassigned)
    {
        updateTypeIcon();
        typeIcon.setEdgeIndent(2);
        typeIcon.setInterceptsMouseClicks(false, false);
        // No fill behind the icon, whichever colour ids the look and feel reads.
        for (const auto id : { (int) juce::DrawableButton::backgroundColourId, DefaultLookAndFeel::drawableButtonBackgroundColourId })
            typeIcon.setColour(id, juce::Colours::transparentBlack);
        typeIcon.setTooltip(factoryGroup ? "Factory group" : "Your group");
        addAndMakeVisible(typeIcon);
    }

    title.setText(unassigned ? juce::String("Unassigned") : group.name, juce::dontSendNotification);
    title.setFont(juce::Font(13.0f, juce::Font::bold));
    title.setBorderSize({ 0, 2, 0, 2 });
    title.setEnabled(!unassigned);
    // Opening the menu from the press itself would let the menu rebuild this
    // group while the label is still handling the event.
    title.onClick = [this] { triggerAsyncUpdate(); };
    addAndMakeVisible(title);

    operatorToggle.setLookAndFeel(&tagLookAndFeel);
    operatorToggle.onOperatorChanged = [this]
    {
        if (owner.onOperatorChanged)
            owner.onOperatorChanged();
    };
    operatorToggle.fitSize();
    addChildComponent(operatorToggle);

    // Tag components are made once, from the group's tags at construction; later tag changes show
    // only once the owner builds a new group component.
    for (const auto& tag : group.tags)
        addAndMakeVisible(tags.add(new FilterTagComp(owner, tag)));
}

FilterGroupComp::~FilterGroupComp()
{
    // Drops a title click still queued, so handleAsyncUpdate never runs for a destroyed group.
    cancelPendingUpdate();
    // tagLookAndFeel is declared after operatorToggle and so is destroyed first; detaching here
    // keeps the toggle from holding a destroyed look and feel.
    operatorToggle.setLookAndFeel(nullptr);
}

void FilterGroupComp::setWidth(int newWidth)
{
    // Besides saving work, this ends the cycle layout, setSize, resized, setWidth on the second
    // pass.
    if (newWidth == width)
        return;
    width = newWidth;
    layout();
}

void FilterGroupComp::setEditable(bool shouldBeEditable)
{
    editable = shouldBeEditable;
    title.setClickable(editable);
}

void FilterGroupComp::applyTagStates(bool enabled, bool showMarks, const juce::StringArray& on,
                                     const juce::StringArray& off, const juce::StringArray& initialOn,
                                     const juce::StringArray& initialOff, const juce::StringArray& locked)
{
    // Sets: a group can hold thousands of tags, and so can the lists.
    using TagSet = std::unordered_set<juce::String>;
    const TagSet onSet(on.begin(), on.end()), offSet(off.begin(), off.end());
    const TagSet initialOnSet(initialOn.begin(), initialOn.end()), initialOffSet(initialOff.begin(), initialOff.end());
    const TagSet lockedSet(locked.begin(), locked.end());
    const auto stateOf = [](const juce::String& tag, const TagSet& onList, const TagSet& offList)
    { return offList.count(tag) != 0 ? 0 : onList.count(tag) != 0 ? 1 : 2; };

    for (auto* tag : tags)
    {
        tag->setStates(stateOf(tag->getTag(), onSet, offSet), stateOf(tag->getTag(), initialOnSet, initialOffSet));
        tag->setLocked(lockedSet.count(tag->getTag()) != 0);
        tag->setEnabled(enabled);
        tag->setShowMarks(showMarks);
    }
    layout(); // marks change the tags' widths
}

void FilterGroupComp::setOperatorVisible(bool visible)
{
    operatorVisible = visible;
    layout();
}

FilterTagComp* FilterGroupComp::findTag(const juce::String& tag) const
{
    for (auto* comp : tags)
        if (comp->getTag() == tag)
            return comp;
    return nullptr;
}

void FilterGroupComp::paint(juce::Graphics& g)
{
    g.setColour(theme->getColour(GlobalGuiTheme::separatorColour));
    g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(0.5f), 4.0f, 1.0f);
}

void FilterGroupComp::resized()
{
    if (getWidth() != width)
        setWidth(getWidth());
}

void FilterGroupComp::layout()
{
    const auto w = width;
    typeIcon.setBounds(3, 4, 17, 17);

    // Hidden for groups of zero or one tag even while operators are visible.
    const auto showOperator = operatorVisible && group.tags.size() > 1;
    // Read from the group's mode on each layout, so a mode set in the design shows without a
    // click.
    operatorToggle.updateFromGroup();
    operatorToggle.fitSize();
    operatorToggle.setTopRightPosition(w - 4, 4);
    operatorToggle.setVisible(showOperator);

    // The icon is drawn 2 pixels inside its 17-pixel square; the title follows it.
    const auto titleX = typeIcon.isVisible() ? 20 : 0;
    const auto operatorWidth = showOperator ? operatorToggle.getWidth() : 0;
    // The title takes what is left after the icon, the toggle and 7 pixels: width 200 with a
    // 40-pixel toggle gives 200 - 20 - 40 - 7 = 133.
    title.setBounds(titleX, 4, juce::jmax(0, w - titleX - operatorWidth - 7), 17);

    int x = 5, y = headerHeight, rows = 0;
    for (auto* tag : tags)
    {
        tag->fitSize();
        // A tag as wide as the inner width (the width minus 5 pixels on each side) or wider is cut
        // to it, so it fits a row on its own.
        if (tag->getWidth() >= w - 10)
            tag->setSize(juce::jmax(0, w - 10), FilterTagComp::height);
        // The first tag opens the first row; a later one opens a new row when its right edge would
        // pass width - 5. At width 100, tags of 40 go to x 5 and 50, and a third would end at 135,
        // so it wraps 21 pixels down.
        if (rows == 0 || x + tag->getWidth() > w - 5)
        {
            if (rows > 0)
                y += rowStep;
            x = 5;
            ++rows;
        }
        tag->setTopLeftPosition(x, y);
        x += tag->getWidth() + 5;
    }
    // Without tags, rows stays 0 and only the 26-pixel header is left.
    setSize(w, headerHeight + rowStep * rows);
}

void FilterGroupComp::lookAndFeelChanged()
{
    // Only a named group has a type image, so the unassigned group has nothing to recolour.
    if (typeImage != nullptr)
        updateTypeIcon();
}

void FilterGroupComp::updateTypeIcon()
{
    typeImage = BrowserIcons::create(factoryGroup ? BrowserIcons::Kind::package : BrowserIcons::Kind::person,
                                     theme->getColour(GlobalGuiTheme::iconColour));
    typeIcon.setImages(typeImage.get());
}

void FilterGroupComp::handleAsyncUpdate()
{
    // Checked again, since editing may have been switched off between the click and this callback.
    if (editable)
        owner.showGroupMenu(*this);
}
