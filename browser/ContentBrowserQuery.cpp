// The browser's query, refresh, design adoption and state.
#include "browser/ContentBrowser.h"

#include "browser/ContentBrowserParts.h"
#include "browser/filters/FilterDesignEdits.h"
#include "browser/filters/FilterEditWiring.h"
#include "content/ContentSource.h"
#include "content/TagText.h"

void ContentBrowser::updateResults()
{
    // While the filter is inactive, the query gets an empty design instead of the editor's state.
    // The search text and the favourite and pinned switches narrow the results in every case.
    const auto filterState = filtersEditor.isActive() ? filtersEditor.getFilterState() : FilterDesign{};
    resultsList.setItems(sourcesManager.findItems(filterState, searchInput.getText(), favoriteButton.getToggleState(),
                                                  pinnedButton.getToggleState()));
    // The results changed, so the browser is laid out again.
    resized();
}

void ContentBrowser::refresh()
{
    // The merged design: the factory's groups, then the user's own.
    auto merged = factoryDesign;
    for (const auto& group : filtersEditor.getUserDesign().groups)
        merged.addGroup(group);
    // Posting is needed in two cases: a tag in use is missing from the merged design, or the
    // editor's design holds more tags than are in use. For example, in use {a, b} with merged {a}
    // posts, and in use {a} with editor tags {a, b} posts too (2 > 1). Otherwise no adoption is
    // scheduled at all.
    const auto tagsInUse = sourcesManager.getAllTags();
    const auto designTags = merged.tagSet();
    bool missing = false;
    for (const auto& tag : tagsInUse)
        missing = missing || designTags.count(tag) == 0;
    if (missing || filtersEditor.getDesign().getAllTags().size() > tagsInUse.size())
        asyncDesign->post(FilterDesignEdits::withTagsInUse(merged, tagsInUse));

    // The posted design arrives in the next cycle. The state and the query run now with the design
    // currently held, and the adoption reruns the query only if the filter state changed.
    filtersEditor.reapplyState();
    updateResults();
    // The attributes are renewed only while an item is shown.
    if (itemInfo.hasItem())
        itemInfo.setAttributes(sourcesManager.getAllItems());

    // saveAs sets this name. The saved item is selected and scrolled into view if the writable
    // source has it. The name is cleared in either case, so that a later refresh does not select
    // the item again.
    if (selectAfterRefresh.isNotEmpty())
    {
        if (auto* writable = sourcesManager.getWritableSource())
            if (auto* saved = writable->findItem(selectAfterRefresh))
            {
                resultsList.select(*saved, true, true);
                resultsList.scrollToCurrent();
            }
        selectAfterRefresh.clear();
    }
    // A pending import report is shown after the results have been refreshed, so that the items it
    // selects are already in the list.
    if (!importedNames.isEmpty())
        reportImport();
}

bool ContentBrowser::followLibraryFiles()
{
    // Sources that changed announce it themselves (one refresh per cycle).
    const auto sourcesChanged = sourceSet.followOutsideChanges();
    const auto filtersChanged = filtersEditor.followUserFile();
    // A changed user filter file needs a refresh here. True is returned when either the sources or
    // the filter file changed.
    if (filtersChanged)
        refresh();
    return sourcesChanged || filtersChanged;
}

void ContentBrowser::adoptDesign(const FilterDesign& design)
{
    // Every adoption is deferred through the same updater, so edits follow the same path as
    // designs built during a refresh.
    asyncDesign->post(design);
}

void ContentBrowser::wireDesignEdits(FilterComp& component, bool fromItemInfo)
{
    // The shared wiring is installed first. For the item information's component, two of its
    // callbacks are then wrapped: each keeps the earlier handler by value and calls it before the
    // item-information step.
    wireFilterDesignEdits(component, sourcesManager, [this](const FilterDesign& design) { adoptDesign(design); });
    if (!fromItemInfo)
        return;
    // A tag added while assigning tags is meant for the edited items.
    auto adoptAdded = component.onTagAdded;
    component.onTagAdded = [this, adoptAdded](FilterComp& emitter, const juce::String& typed)
    {
        if (adoptAdded)
            adoptAdded(emitter, typed);
        itemInfo.switchTagsOn(TagText::parseTyped(typed));
    };
    // The items were renamed on disk; the records the edit holds must follow.
    auto renameOnItems = component.onTagRenamed;
    component.onTagRenamed = [this, renameOnItems](FilterComp& emitter, const juce::String& oldTag,
                                                   const juce::String& newTag)
    {
        if (renameOnItems)
            renameOnItems(emitter, oldTag, newTag);
        itemInfo.tagRenamed(oldTag, newTag);
    };
}

juce::ValueTree ContentBrowser::getState() const
{
    juce::ValueTree tree("ContentBrowser");
    tree.setProperty("name", name, nullptr);
    tree.setProperty("leftPane", leftPaneWidth, nullptr);
    tree.setProperty("rightPane", rightPaneWidth, nullptr);
    // The expansion flags are stored as 1 or 0. Search, pinned and favourite are written only when
    // set, so in setState their absence reads as the default.
    tree.setProperty("sourcesExpanded", contentPanel->getSourcesHeader().isExpanded() ? 1 : 0, nullptr);
    tree.setProperty("filtersExpanded", contentPanel->getFilterHeader().isExpanded() ? 1 : 0, nullptr);
    tree.setProperty("tagsExpanded", itemInfo.isBlockExpanded(ItemInfo::editingTags) ? 1 : 0, nullptr);
    tree.setProperty("authorExpanded", itemInfo.isBlockExpanded(ItemInfo::editingAuthor) ? 1 : 0, nullptr);
    tree.setProperty("descExpanded", itemInfo.isBlockExpanded(ItemInfo::editingDescription) ? 1 : 0, nullptr);
    if (searchInput.getText().isNotEmpty())
        tree.setProperty("search", searchInput.getText(), nullptr);
    if (pinnedButton.getToggleState())
        tree.setProperty("pinned", 1, nullptr);
    if (favoriteButton.getToggleState())
        tree.setProperty("favorite", 1, nullptr);
    tree.appendChild(sourcesManager.getState(), nullptr);
    tree.appendChild(filtersEditor.getState(), nullptr);
    return tree;
}

void ContentBrowser::setState(const juce::ValueTree& tree)
{
    // A tree of another type, or one made for another browser's name, is ignored.
    if (!tree.hasType("ContentBrowser") || tree.getProperty("name").toString() != name)
        return;

    // A stored search is user text: keep it to one line of reasonable length.
    // No notification: the refresh below runs the query once for everything.
    searchInput.setText(tree.getProperty("search").toString().substring(0, 256).upToFirstOccurrenceOf("\n", false, false),
                        false);
    // A missing property reads as 0, which is off. This matches getState, which leaves these out
    // when they are off.
    pinnedButton.setToggleState((int) tree.getProperty("pinned", 0) != 0, juce::dontSendNotification);
    favoriteButton.setToggleState((int) tree.getProperty("favorite", 0) != 0, juce::dontSendNotification);
    sourcesManager.setState(tree.getChildWithName("SourcesManager"));
    filtersEditor.setState(tree.getChildWithName("FiltersEditor"));
    // The header mirrors the restored activity of the editor.
    contentPanel->getFilterHeader().setActive(filtersEditor.isActive());
    // Runs the query once, after the search, switches, sources and filters are all in place.
    refresh();

    // A width is taken only when stored, and is clamped. For example, 500 becomes 300 and 100
    // becomes 150.
    if (tree.hasProperty("leftPane"))
        leftPaneWidth = juce::jlimit(minimumPaneWidth, maximumPaneWidth, (int) tree.getProperty("leftPane"));
    if (tree.hasProperty("rightPane"))
        rightPaneWidth = juce::jlimit(minimumPaneWidth, maximumPaneWidth, (int) tree.getProperty("rightPane"));
    // A missing flag reads as 1, so a block without a stored value is expanded.
    const auto flag = [&tree](const char* property) { return (int) tree.getProperty(property, 1) != 0; };
    contentPanel->getSourcesHeader().setExpanded(flag("sourcesExpanded"));
    contentPanel->getFilterHeader().setExpanded(flag("filtersExpanded"));
    itemInfo.setBlockExpanded(ItemInfo::editingTags, flag("tagsExpanded"));
    itemInfo.setBlockExpanded(ItemInfo::editingAuthor, flag("authorExpanded"));
    itemInfo.setBlockExpanded(ItemInfo::editingDescription, flag("descExpanded"));
    // Lays out the left pane for the restored expansions, then the whole browser for the restored
    // widths.
    contentPanel->relayout();
    resized();
}
