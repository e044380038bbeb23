// The browser's left pane, pane resizers, focus order and the deferred
// adoption of a filter design.
#include "browser/ContentBrowserParts.h"

#include "browser/results/ResultsListItem.h"
#include "windows/PopupMenuEx.h"
#include "skin/theme/DefaultLookAndFeel.h"

// Handles the choice made in the filter title's menu. Id 1 is the only item that menu offers ("Add
// group"), and it adds a group to the filters editor's filter component. Any other id does
// nothing.
struct ContentBrowser::ContentPanel::MenuListener : PopupMenuEx::Listener
{
    explicit MenuListener(ContentBrowser& owner) : browser(owner) {}
    void itemSelected(PopupMenuEx&, int id, bool) override
    {
        if (id == 1)
            browser.filtersEditor.getFilterComp().addGroup();
    }
    ContentBrowser& browser;
};

ContentBrowser::ContentPanel::ContentPanel(ContentBrowser& owner)
    : browser(owner), menuListener(std::make_unique<MenuListener>(owner))
{
    viewport.setScrollBarsShown(true, false);
    viewport.setWantsKeyboardFocus(false);
    // The container is a member of this panel, so the viewport is told not to delete it. The
    // destructor detaches it again before the members are destroyed.
    viewport.setViewedComponent(&container, false);
    addAndMakeVisible(viewport);
    for (juce::Component* part : { (juce::Component*) &sourcesHeader, (juce::Component*) &browser.sourcesManager,
                                   (juce::Component*) &line, (juce::Component*) &filterHeader,
                                   (juce::Component*) &browser.filtersEditor })
        container.addAndMakeVisible(part);

    // Expanding or collapsing either block changes the heights in the stack, so the blocks are
    // laid out again.
    sourcesHeader.onExpandChanged = [this](bool) { relayout(); };
    filterHeader.onExpandChanged = [this](bool) { relayout(); };
    // Switching the filter on or off reruns the query, which uses an empty design while the filter
    // is inactive. It then tells the owner, because the activity is part of the saved state.
    filterHeader.onActivityChanged = [this](ActivityHeader& header)
    {
        browser.filtersEditor.setActive(header.isActive());
        browser.updateResults();
        if (browser.onContentChanged)
            browser.onContentChanged(browser);
    };
    filterHeader.onTitleClicked = [this]
    {
        // The title opens a menu only while the filter is active. A new menu replaces any earlier
        // one, which is first unhooked from the listener.
        if (!browser.filtersEditor.isActive())
            return;
        if (filterMenu != nullptr)
            filterMenu->removeListener(menuListener.get());
        filterMenu = std::make_unique<PopupMenuEx>("FilterMenu");
        filterMenu->addItem(1, "Add group");
        filterMenu->addListener(menuListener.get());
        filterMenu->show(&filterHeader.getTitleLabel(), filterHeader.getTitleLabel().getLocalBounds());
    };
}

ContentBrowser::ContentPanel::~ContentPanel()
{
    // Unhooks the listener from a menu that may still exist, then detaches the container before
    // the viewport and the container are destroyed.
    if (filterMenu != nullptr)
        filterMenu->removeListener(menuListener.get());
    viewport.setViewedComponent(nullptr, false);
}

void ContentBrowser::ContentPanel::resized()
{
    viewport.setBounds(getLocalBounds());
    relayout();
}

void ContentBrowser::ContentPanel::relayout()
{
    // The blocks are stacked at the viewport's width minus its scroll bar, and never narrower than
    // 50. Collapsed blocks are hidden and take no space. For example, with both blocks collapsed
    // and a line of height h, the stack is 22 + 5 + h + 5 + 22 + 5 = 59 + h high.
    const auto width = juce::jmax(50, viewport.getWidth() - viewport.getScrollBarThickness());
    int y = 0;
    sourcesHeader.setBounds(0, y, width, headerHeight);
    y += headerHeight + rowGap;
    browser.sourcesManager.setVisible(sourcesHeader.isExpanded());
    if (sourcesHeader.isExpanded())
    {
        browser.sourcesManager.setWidth(width);
        browser.sourcesManager.setTopLeftPosition(0, y);
        // The block's height is read after its width is set, so the next block starts below its
        // current height.
        y += browser.sourcesManager.getHeight() + rowGap;
    }
    line.setBounds(0, y, width, line.getIdealHeight());
    y += line.getHeight() + rowGap;
    filterHeader.setBounds(0, y, width, headerHeight);
    y += headerHeight + rowGap;
    browser.filtersEditor.setVisible(filterHeader.isExpanded());
    if (filterHeader.isExpanded())
    {
        browser.filtersEditor.setWidth(width);
        browser.filtersEditor.setTopLeftPosition(0, y);
        y += browser.filtersEditor.getHeight() + rowGap;
    }
    // The container takes the total height, which gives the viewport its scroll range.
    container.setSize(width, y);
}

void ContentBrowser::ContentPanel::lookAndFeelChanged()
{
    // The separator line follows the theme's separator colour.
    line.setColour(browser.theme->getColour(GlobalGuiTheme::separatorColour));
}

ContentBrowser::Resizer::Resizer(ContentBrowser& owner, int& controlledWidth, bool isLeftPane)
    : browser(owner), width(controlledWidth), leftPane(isLeftPane)
{
    // The grip lets mouse clicks through, so the drag reaches this resizer. Its backgrounds are
    // transparent, so only the ellipsis shows.
    grip.setInterceptsMouseClicks(false, false);
    for (const auto id : { (int) juce::DrawableButton::backgroundColourId, (int) juce::DrawableButton::backgroundOnColourId,
                           DefaultLookAndFeel::drawableButtonBackgroundColourId,
                           DefaultLookAndFeel::drawableButtonBackgroundOnColourId })
        grip.setColour(id, juce::Colours::transparentBlack);
    grip.setWantsKeyboardFocus(false);
    addAndMakeVisible(grip);
    setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
}

juce::Rectangle<int> ContentBrowser::Resizer::getGripArea() const
{
    // The grip is a square 1.5 times the bar's width, centred on the bar. For example, an 8-pixel
    // bar gets a 12 x 12 grip.
    const auto side = juce::roundToInt((float) getWidth() * 1.5f);
    return juce::Rectangle<int>(side, side).withCentre(getLocalBounds().getCentre());
}

void ContentBrowser::Resizer::resized()
{
    // The images are rebuilt on every resize from the theme's current icon colour. The hover image
    // has 95% of that colour's brightness.
    const auto colour = theme->getColour(GlobalGuiTheme::iconColour);
    gripImage = ResultsIcons::makeDrawable(ResultsIcons::verticalEllipsis(), colour, true);
    gripOverImage = ResultsIcons::makeDrawable(ResultsIcons::verticalEllipsis(),
                                               colour.withBrightness(colour.getBrightness() * 0.95f), true);
    grip.setImages(gripImage.get(), gripOverImage.get());
    grip.setBounds(getGripArea());
}

// Nothing is drawn: the bar itself is invisible and only the grip shows.
void ContentBrowser::Resizer::paint(juce::Graphics& g) { juce::ignoreUnused(g); }

// Recording the width here makes each drag relative to its start, so the moves do not add up.
void ContentBrowser::Resizer::mouseDown(const juce::MouseEvent&) { widthAtStart = width; }

void ContentBrowser::Resizer::mouseDrag(const juce::MouseEvent& event)
{
    const auto dx = event.getDistanceFromDragStartX();
    // Dragging right widens the left pane but narrows the right one. For example, a right pane of
    // 200 dragged 30 pixels to the right asks for 170. setPaneWidth keeps the result within the
    // limits.
    browser.setPaneWidth(leftPane, leftPane ? widthAtStart + dx : widthAtStart - dx);
}

void ContentBrowser::Resizer::mouseUp(const juce::MouseEvent&)
{
    // The owner is told once per drag, and only when the width really changed. A click without
    // movement sends nothing.
    if (width != widthAtStart && browser.onContentChanged)
        browser.onContentChanged(browser);
}

juce::Component* ContentBrowser::FocusTraverser::getDefaultComponent(juce::Component* parent)
{
    // Only a component that can take the focus, or JUCE keeps asking.
    const auto order = getAllComponents(parent);
    // Returns the first part of the browser's order, or null when no part can take the focus.
    return order.empty() ? nullptr : order.front();
}

std::vector<juce::Component*> ContentBrowser::FocusTraverser::getAllComponents(juce::Component* parent)
{
    std::vector<juce::Component*> order;
    // Only these four parts take part. Each must be showing, enabled and want the focus, and must
    // lie inside parent. A null parent, or the browser itself, accepts all four.
    for (juce::Component* part : { (juce::Component*) &browser.searchInput, (juce::Component*) &browser.resultsList,
                                   (juce::Component*) &browser.itemInfo.getAuthorEditor(),
                                   (juce::Component*) &browser.itemInfo.getDescriptionEditor() })
        if (part->isShowing() && part->isEnabled() && part->getWantsKeyboardFocus()
            && (parent == nullptr || parent == &browser || parent->isParentOf(part)))
            order.push_back(part);
    return order;
}

juce::Component* ContentBrowser::FocusTraverser::getNextComponent(juce::Component* current)
{
    // The browser's own order, whichever part has the focus now (asking with
    // the focused part as the parent found nothing inside it, so Tab stayed
    // in the search field).
    const auto order = getAllComponents(&browser);
    if (order.empty())
        return nullptr;
    const auto found = std::find(order.begin(), order.end(), current);
    // The order wraps around. For example, with the order search, results, author: from results
    // Tab goes to author, and from author, or from a component outside the order, it goes to
    // search.
    return found == order.end() || found + 1 == order.end() ? order.front() : *(found + 1);
}

juce::Component* ContentBrowser::FocusTraverser::getPreviousComponent(juce::Component* current)
{
    const auto order = getAllComponents(&browser);
    if (order.empty())
        return nullptr;
    const auto found = std::find(order.begin(), order.end(), current);
    // Works like getNextComponent in reverse. From the first part, or from a component outside the
    // order, it goes to the last part.
    return found == order.end() || found == order.begin() ? order.back() : *(found - 1);
}

void ContentBrowser::AsyncUpdateFilterDesign::post(const FilterDesign& newDesign)
{
    // The design is stored before the flag and the trigger. Several posts before the callback
    // result in one adoption, of the latest design.
    design = newDesign;
    pending = true;
    triggerAsyncUpdate();
}

void ContentBrowser::AsyncUpdateFilterDesign::handleAsyncUpdate()
{
    // Clears the flag and returns early when nothing is pending.
    if (!pending.exchange(false))
        return;
    // Works on a copy, so a post made while setDesign runs replaces the member but not the design
    // being applied.
    const auto adopted = design;
    const auto stateBefore = browser.filtersEditor.getFilterState();
    browser.filtersEditor.setDesign(adopted, true);
    // The item information takes the design the editor ended up with, not the posted copy, so that
    // the two agree.
    browser.itemInfo.setDesign(browser.filtersEditor.getDesign());
    // The results depend on the design only through the filter state; a
    // design that merely gained the tags in use (every first opening) leaves
    // them as they are, and querying thousands of items again would show.
    if (browser.filtersEditor.getFilterState() != stateBefore)
        browser.updateResults();
}
