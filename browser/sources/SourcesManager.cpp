/*
 * Shows the sources of a ContentSourceSet as rows, each a tick box beside an icon-and-name button,
 * and turns clicks into activation changes. A name click goes through Item::mouseUp to
 * itemClicked. A popup-menu click opens the source's menu, and a left click runs showSource; the
 * tick box runs toggleSource. Both paths end in sourcesSwitched, which refreshes every row from
 * its source and fires the activation callbacks. rebuildItems recreates the rows when the set
 * changes. layoutItems stacks the rows and reserves a wrapped reason under each refused row, which
 * paint draws.
 */
#include "browser/sources/SourcesManager.h"

#include "browser/sources/BrowserIcons.h"
#include "content/PackageContent.h"

namespace
{
/** The problem a package source's package was refused for, or empty. */
juce::String refusalOf(const ContentSource& source)
{
    // Only package content can be refused; any other kind of source gives an empty string.
    const auto* package = dynamic_cast<const PackageContent*>(&source);
    if (package == nullptr || package->getPackage().isValid())
        return {};
    const auto& problem = package->getPackage().getProblem();
    // An invalid package always yields some text, because an empty refusal is read everywhere as
    // "opened".
    return problem.isNotEmpty() ? problem : juce::String("the package cannot be used");
}

juce::String tooltipFor(const ContentSource& source, const juce::String& refusal)
{
    if (refusal.isNotEmpty())
        return source.getName() + ": the package was refused (" + refusal + ")";
    const auto name = source.isReadOnly() ? source.getName() + " (read-only)" : source.getName();
    return name + ": click to list only these presets, click again to list every source";
}
} // namespace

// The icon is a warning for a refused package, a package for a read-only source and a person
// otherwise.
SourcesManager::Item::Item(SourcesManager& ownerToUse, ContentSource& sourceToShow)
    : TextButtonWithIcon(sourceToShow.getName(),
                         BrowserIcons::create(refusalOf(sourceToShow).isNotEmpty() ? BrowserIcons::Kind::warning
                                              : sourceToShow.isReadOnly()          ? BrowserIcons::Kind::package
                                                                                   : BrowserIcons::Kind::person,
                                              juce::Colours::black)),
      owner(ownerToUse), source(sourceToShow), refusal(refusalOf(sourceToShow)), checkBox(sourceToShow.getName())
{
    setWantsKeyboardFocus(false);
    setClickingTogglesState(false);
    setBackgroundVisible(false);
    setIconRatio(0.55f);
    setTooltip(tooltipFor(source, refusal));
    // The tick box does not toggle itself. Its tick changes only when updateFromSource copies the
    // source's new state.
    checkBox.onClick = [this] { owner.toggleSource(source); };
    updateFromSource();
}

void SourcesManager::Item::updateFromSource()
{
    const auto& theme = *owner.theme;
    const auto on = source.isActive();
    // The row and its tick both mirror the source, without notification.
    setToggleState(on, juce::dontSendNotification);
    checkBox.setToggleState(on, juce::dontSendNotification);
    if (refusal.isNotEmpty())
    {
        // Nothing to switch on or off: the row (and its warning sign) reads as a fault.
        setColour(textColourOffId, theme.getColour(GlobalGuiTheme::errorColour));
        setColour(textColourOnId, theme.getColour(GlobalGuiTheme::errorColour));
        return;
    }
    // Lit rows read in the button-text colour; switched-off rows fall back to the quiet icon grey.
    setColour(textColourOffId, theme.getColour(on ? GlobalGuiTheme::buttonTextColour : GlobalGuiTheme::iconColour));
    setColour(textColourOnId, theme.getColour(on ? GlobalGuiTheme::buttonTextColour : GlobalGuiTheme::textColour));
}

void SourcesManager::Item::mouseUp(const juce::MouseEvent& event)
{
    // The owner acts only when the release is still over an enabled row, so dragging off a row
    // cancels the click. clicked() is empty because the handling needs this event's modifiers.
    TextButtonWithIcon::mouseUp(event);
    if (isEnabled() && contains(event.getPosition()))
        owner.itemClicked(*this, event);
}

SourcesManager::SourcesManager(ContentSourceSet& set) : sourceSet(set)
{
    setLookAndFeel(&lookAndFeel);
    theme->addListener(this);
    // The set is not owned, so this callback, which captures this, is cleared again in the
    // destructor.
    sourceSet.onContentChanged = [this]
    {
        sourceSet.getAndClearContentChanged();
        if (onContentChanged)
            onContentChanged();
    };
}

SourcesManager::~SourcesManager()
{
    sourceSet.onContentChanged = nullptr;
    // The menu is detached first, so it calls nothing on the manager while the manager is torn
    // down.
    if (itemMenu != nullptr)
        itemMenu->removeListener(this);
    itemMenu.reset();
    items.clear();
    theme->removeListener(this);
    // The look and feel is unset before the lookAndFeel member is destroyed, so no component still
    // refers to it.
    setLookAndFeel(nullptr);
}

void SourcesManager::addSources(const juce::Array<ContentSource*>& sources)
{
    // The set decides whether anything was new. When nothing was added, nothing is rebuilt or
    // reported.
    if (!sourceSet.addSources(sources))
        return;
    rebuildItems();
    if (onSourcesAdded)
        onSourcesAdded();
}

void SourcesManager::removeSource(ContentSource* source)
{
    if (!sourceSet.removeSource(source))
        return;
    // Forgetting the menu's source keeps itemSelected from acting on a source that was removed.
    if (menuSource == source)
        menuSource = nullptr;
    rebuildItems();
    if (onSourceRemoved)
        onSourceRemoved();
}

juce::Array<ContentItem> SourcesManager::findItems(const FilterDesign& filterState, const juce::String& searchText,
                                                   bool favouritesOnly, bool pinnedOnly) const
{
    return sourceSet.findItems(filterState, searchText, favouritesOnly, pinnedOnly);
}

void SourcesManager::setWidth(int newWidth)
{
    // An unchanged width skips the layout.
    if (newWidth == width)
        return;
    width = newWidth;
    layoutItems();
}

void SourcesManager::showItemMenu(Item& item)
{
    menuSource = &item.getSource();
    // A menu that is still open is detached and dismissed, so only the newest menu reports a
    // selection.
    if (itemMenu != nullptr)
    {
        itemMenu->removeListener(this);
        itemMenu->dismiss();
    }
    itemMenu = std::make_unique<PopupMenuEx>(menuSource->getName());
    itemMenu->addItem(reloadId, "Reload");
    // Remove is offered only for removable sources.
    if (menuSource->isRemovable())
        itemMenu->addItem(removeId, "Remove");
    itemMenu->addListener(this);
    itemMenu->show(&item, item.getLocalBounds());
}

juce::ValueTree SourcesManager::getState() const
{
    juce::ValueTree state("SourcesManager");
    juce::StringArray active;
    juce::ValueTree pinned("Sources");
    // Every source's tree is saved whether it is active or not. For example, active sources A and
    // B give "A;B".
    for (auto* source : sourceSet.getSources())
    {
        if (source->isActive())
            active.add(source->getName());
        pinned.appendChild(source->toValueTree(), nullptr);
    }
    state.setProperty("activeSources", active.joinIntoString(";"), nullptr);
    state.appendChild(pinned, nullptr);
    return state;
}

void SourcesManager::setState(const juce::ValueTree& tree)
{
    if (!tree.hasType("SourcesManager"))
        return;
    // An empty property gives an empty list, so every source is switched off. Sources are matched
    // by name.
    const auto active = juce::StringArray::fromTokens(tree.getProperty("activeSources").toString(), ";", {});
    for (auto* source : sourceSet.getSources())
        source->setActive(active.contains(source->getName()));
    // The rows are refreshed directly and no activation callback fires.
    for (auto* item : items)
        item->updateFromSource();

    const auto pinned = tree.getChildWithName("Sources");
    for (const auto& child : pinned)
    {
        if (!child.hasType("ContentSource"))
            continue;
        // Each ContentSource child is applied to every source with the same name; children of
        // other types were skipped above.
        for (auto* source : sourceSet.getSources())
            if (source->getName() == child.getProperty("name").toString())
                source->fromValueTree(child);
    }
}

void SourcesManager::resized()
{
    layoutItems();
}

void SourcesManager::itemClicked(Item& item, const juce::MouseEvent& event)
{
    // The popup check comes first, so a right click never also changes which sources are shown.
    if (event.mods.isPopupMenu())
    {
        showItemMenu(item);
        return;
    }
    if (!event.mods.isLeftButtonDown())
        return;
    showSource(item.getSource());
}

void SourcesManager::showSource(ContentSource& shown)
{
    // A name is picked to see that source's presets; picking the only one
    // shown again is the way back to everything.
    bool onlyThisOne = shown.isActive();
    for (auto* source : sourceSet.getSources())
        if (source != &shown && source->isActive())
            onlyThisOne = false;
    bool anyActivated = false, anyDeactivated = false;
    for (auto* source : sourceSet.getSources())
    {
        const auto active = onlyThisOne || source == &shown;
        if (active == source->isActive())
            continue;
        source->setActive(active);
        (active ? anyActivated : anyDeactivated) = true;
    }
    sourcesSwitched(anyActivated, anyDeactivated);
}

void SourcesManager::toggleSource(ContentSource& source)
{
    source.setActive(!source.isActive());
    // After the flip, exactly one of the two flags is true.
    sourcesSwitched(source.isActive(), !source.isActive());
}

void SourcesManager::sourcesSwitched(bool anyActivated, bool anyDeactivated)
{
    // Every row is refreshed, because showSource can switch many sources at once.
    for (auto* item : items)
        item->updateFromSource();
    // When both kinds of change happened, onSourceActivated runs before onSourceDeactivated.
    if (anyActivated && onSourceActivated)
        onSourceActivated();
    if (anyDeactivated && onSourceDeactivated)
        onSourceDeactivated();
}

void SourcesManager::rebuildItems()
{
    // The rows are recreated rather than patched; the OwnedArray deletes the old rows along with
    // their tick boxes.
    items.clear();
    for (auto* source : sourceSet.getSources())
    {
        auto* item = items.add(new Item(*this, *source));
        // The tick box becomes the manager's child, not the row's, so layoutItems can place it in
        // the column before the name.
        addAndMakeVisible(item->getCheckBox());
        addAndMakeVisible(item);
    }
    layoutItems();
}

void SourcesManager::layoutItems()
{
    refusalAreas.clear();
    int y = 0;
    for (auto* item : items)
    {
        // The tick sits at x = 5 in a 20 by 20 square, and the name starts at nameX = 25, sized to
        // its text. A width of 0 means no limit; otherwise a name running past the width is cut to
        // width - 25.
        item->getCheckBox().setBounds(5, y, rowHeight, rowHeight);
        item->fitWidth(rowHeight);
        item->setTopLeftPosition(nameX, y);
        if (width > 0 && item->getRight() > width)
            item->setSize(juce::jmax(0, width - nameX), rowHeight);
        y += rowHeight;

        juce::Rectangle<int> area;
        if (item->getRefusal().isNotEmpty())
        {
            // Indented to the row's text, past its icon; as many lines as the reason needs.
            const auto indent = item->getX() + item->getIconBounds().getRight() + 4;
            // A width of 0 is treated as 200 and the area is at least 60 wide. Its height is the
            // wrapped text's bottom rounded up plus 4, and the next row starts below it.
            const auto areaWidth = juce::jmax(60, (width > 0 ? width : 200) - indent - 4);
            area = { indent, y, areaWidth, (int) std::ceil(layoutRefusal(*item, areaWidth).getBoundingBox(0, -1, true).getBottom()) + 4 };
            y = area.getBottom();
        }
        // There is one entry per item, an empty one for opened sources, so indexes match getItem.
        refusalAreas.push_back(area);
    }
    // The width is the one from setWidth. The height is the sum of rows and reasons. An unchanged
    // size triggers no resized, so the resized, layoutItems, setSize cycle stops after one more
    // pass.
    setSize(width, y);
    repaint();
}

juce::GlyphArrangement SourcesManager::layoutRefusal(const Item& item, int areaWidth) const
{
    juce::GlyphArrangement glyphs;
    // Glyphs are laid out from the origin with the baseline at the ascent, so their top is at 0.
    // layoutItems measures this same arrangement that paint draws.
    glyphs.addJustifiedText(getRefusalFont(item), refusalText(item), 0.0f, getRefusalFont(item).getAscent(),
                            (float) areaWidth, juce::Justification::left);
    return glyphs;
}

juce::Font SourcesManager::getRefusalFont(const Item& item)
{
    // The rows' own face, a size smaller.
    return item.getFontForHeight(rowHeight).withHeight(12.0f);
}

juce::Rectangle<int> SourcesManager::getRefusalArea(int index) const
{
    // An index out of range gives an empty rectangle, which paint skips.
    return juce::isPositiveAndBelow(index, (int) refusalAreas.size()) ? refusalAreas[(size_t) index]
                                                                       : juce::Rectangle<int>();
}

juce::String SourcesManager::refusalText(const Item& item)
{
    return "Refused: " + item.getRefusal();
}

void SourcesManager::paint(juce::Graphics& g)
{
    // The reason in the quieter text colour: the row above already carries the warning.
    g.setColour(theme->getColour(GlobalGuiTheme::secondaryTextColour));
    for (int i = 0; i < items.size(); ++i)
        if (const auto area = getRefusalArea(i); !area.isEmpty())
        {
            auto glyphs = layoutRefusal(*items[i], area.getWidth());
            // The glyphs are moved from the origin into the area that layoutItems reserved.
            glyphs.moveRangeOfGlyphs(0, -1, (float) area.getX(), (float) area.getY());
            glyphs.draw(g);
        }
}

void SourcesManager::globalGuiThemeChanged()
{
    // Row colours come from the theme, so each row is recomputed; sendLookAndFeelChange makes the
    // children re-read theirs.
    for (auto* item : items)
        item->updateFromSource();
    sendLookAndFeelChange();
}

void SourcesManager::itemSelected(PopupMenuEx&, int id, bool)
{
    // The menu acts only while its source is still one of the set's sources.
    if (menuSource != nullptr && sourceSet.getSources().contains(menuSource))
    {
        if (id == reloadId)
            menuSource->refresh(true);
        else if (id == removeId && onRemoveRequested)
            onRemoveRequested(menuSource);
    }
    for (auto* item : items)
        item->repaint();
}
