#pragma once

#include "browser/sources/ContentBrowserLAF.h"
#include "browser/sources/SourceCheckBox.h"
#include "browser/sources/TextButtonWithIcon.h"
#include "content/ContentSourceSet.h"
#include "windows/PopupMenuEx.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** The "Sources" block of the browser's left pane: one row per content
    source (a package icon for read-only sources, a person for writable
    ones), with a tick box in front. Clicking a source's name shows that
    source: it becomes the only one whose items are listed, and clicking the
    name of the only shown source shows every source again. The tick box
    switches just its own source on or off, so any combination can be kept.
    A right click on a name opens the source's menu ("Reload").

    The queries, tag lists and renames run over the ContentSourceSet it
    shows, which it does not own (the browser owns both; the plug-in owns the
    sources). It takes over the set's onContentChanged and reports through
    its own callbacks. Message thread only. */
class SourcesManager : public juce::Component, private GlobalGuiTheme::Listener, private PopupMenuEx::Listener
{
public:
    /** One source's row: its name beside its icon, lit while the source is active. */
    class Item : public TextButtonWithIcon
    {
    public:
        Item(SourcesManager& owner, ContentSource& source);

        ContentSource& getSource() const noexcept { return source; }
        /** Why the source's package was refused (tampered, unsigned, of another
            product or kind...), or empty when it opened: such a source has no
            items, and the row says why instead of just looking empty. */
        const juce::String& getRefusal() const noexcept { return refusal; }
        /** The tick box in front of the row (a child of the manager, placed by it). */
        SourceCheckBox& getCheckBox() noexcept { return checkBox; }
        /** Takes the toggle, the tick and the colours from the source's active flag. */
        void updateFromSource();

        void mouseUp(const juce::MouseEvent&) override;
        void clicked() override {}

    private:
        SourcesManager& owner;
        ContentSource& source;
        const juce::String refusal;
        SourceCheckBox checkBox;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Item)
    };

    /** Menu item ids of a source's menu. */
    enum MenuId
    {
        reloadId = 1,
        removeId = 2
    };
    static constexpr int rowHeight = 20;
    /** Where the rows' names start: after the tick box column. */
    static constexpr int nameX = 5 + rowHeight;

    explicit SourcesManager(ContentSourceSet& sourceSet);
    ~SourcesManager() override;

    // Set by the browser.
    std::function<void()> onSourcesAdded, onSourceRemoved, onSourceActivated, onSourceDeactivated;
    /** Once per message-loop cycle after any number of sources changed. */
    std::function<void()> onContentChanged;
    /** A source's menu asked to remove it; the browser decides and calls removeSource. */
    std::function<void(ContentSource*)> onRemoveRequested;

    /** Adds the sources not yet shown (nulls skipped); calls onSourcesAdded when the list grew. */
    void addSources(const juce::Array<ContentSource*>& sources);
    /** Removes a shown source; calls onSourceRemoved when it was there. */
    void removeSource(ContentSource* source);
    /** The first writable source added (the browser saves and imports into it), or null. */
    ContentSource* getWritableSource() const noexcept { return sourceSet.getWritableSource(); }
    const juce::Array<ContentSource*>& getSources() const noexcept { return sourceSet.getSources(); }
    ContentSourceSet& getSourceSet() noexcept { return sourceSet; }

    /** The active sources' items passing the filter state, search text and switches, in source order. */
    juce::Array<ContentItem> findItems(const FilterDesign& filterState, const juce::String& searchText,
                                       bool favouritesOnly, bool pinnedOnly) const;
    /** Every tag of every source, each once, in source order. */
    juce::StringArray getAllTags() const { return sourceSet.getAllTags(); }
    /** Every item of every source, in source order. */
    juce::Array<ContentItem> getAllItems() const { return sourceSet.getAllItems(); }
    /** Renames the tag on the items of every source. */
    void renameTag(const juce::String& oldTag, const juce::String& newTag) { sourceSet.renameTag(oldTag, newTag); }

    /** The width the rows are laid out in; the height follows the number of sources. */
    void setWidth(int newWidth);
    /** Opens a source's menu at its row. */
    void showItemMenu(Item& item);
    /** The open (or last) source menu, for tests and the browser; null before the first. */
    PopupMenuEx* getItemMenu() noexcept { return itemMenu.get(); }
    int getNumItems() const noexcept { return items.size(); }
    Item* getItem(int index) const noexcept { return items[index]; }
    /** Where the reason under a refused source's row is drawn (empty for other rows). */
    juce::Rectangle<int> getRefusalArea(int index) const;
    /** The text drawn there: "Refused: " and the reason, wrapped to the pane's width. */
    static juce::String refusalText(const Item& item);

    /** "SourcesManager" with "activeSources" (names joined with ";") and the sources' pinned sets. */
    juce::ValueTree getState() const;
    /** Restores which sources are active and their pinned sets; calls no callback. */
    void setState(const juce::ValueTree& tree);

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    friend class Item;
    void itemClicked(Item& item, const juce::MouseEvent& event);
    /** Lists only this source, or every source when it already is the only one listed. */
    void showSource(ContentSource& source);
    /** Switches one source on or off, leaving the others as they are. */
    void toggleSource(ContentSource& source);
    /** Brings the rows up to date and calls onSourceActivated / onSourceDeactivated as switched. */
    void sourcesSwitched(bool anyActivated, bool anyDeactivated);
    void rebuildItems();
    void layoutItems();
    juce::GlyphArrangement layoutRefusal(const Item& item, int areaWidth) const;
    static juce::Font getRefusalFont(const Item& item);
    void globalGuiThemeChanged() override;
    void itemSelected(PopupMenuEx&, int id, bool ticked) override;

    ContentSourceSet& sourceSet;
    juce::OwnedArray<Item> items;
    ContentSource* menuSource = nullptr;
    std::unique_ptr<PopupMenuEx> itemMenu;
    int width = 0;
    std::vector<juce::Rectangle<int>> refusalAreas; // per item; empty for sources that opened
    ContentBrowserLAF lookAndFeel;
    juce::SharedResourcePointer<GlobalGuiTheme> theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SourcesManager)
};
