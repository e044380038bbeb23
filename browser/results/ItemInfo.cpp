// The item information pane: what it shows and how it is laid out.
#include "browser/results/ItemInfo.h"

#include "browser/filters/FilterComp.h"
#include "browser/results/ItemInfoHeader.h"
#include "browser/results/ResultsListItem.h"
#include "content/ContentSource.h"

#include <unordered_set>
#include <vector>

namespace
{
// Pixel sizes for layoutBlocks. It stacks each header in a headerHeight row. blockGap separates
// the tags, author and description blocks and also pads the bottom of the content.
constexpr int headerHeight = 22;
constexpr int blockGap = 5;
constexpr int authorHeight = 24;
constexpr int descriptionHeight = 110;
constexpr int addGroupHeight = 20;
// The delete button is a square in the top right corner. resized keeps the name label this far
// plus 4 pixels away from the right edge, so the two never overlap.
constexpr int deleteButtonSize = 24;
// The name is drawn at 0.8 of a header row's height, which is 17.6 points.
constexpr float nameFontHeight = 22.0f * 0.8f;
} // namespace

/** The blocks inside the pane's viewport. */
class ItemInfo::Content : public juce::Component
{
};

// The constructor builds every child and wires the headers to beginEdit, acceptEdit and
// cancelEdit. It ends with refreshDisplay, so a pane with no selection shows only an empty name.
ItemInfo::ItemInfo()
    : deleteButton(std::make_unique<IconButton>(ResultsIcons::makeDrawable(ResultsIcons::trash(), juce::Colours::black, true),
                                                "Delete")),
      extraHeader(std::make_unique<Header>("Extra", false)),
      tagsHeader(std::make_unique<Header>("Tags", true)),
      authorHeader(std::make_unique<Header>("Author", true)),
      descriptionHeader(std::make_unique<Header>("Description", true)),
      tagsEditor(std::make_unique<FilterComp>()),
      content(std::make_unique<Content>())
{
    // Holds the focus while an edit locks the rest of the browser.
    setWantsKeyboardFocus(true);
    nameLabel.setFont(juce::Font(nameFontHeight, juce::Font::bold));
    nameLabel.setJustificationType(juce::Justification::topLeft);
    nameLabel.setBorderSize({});
    moreLabel.setFont(juce::Font(13.0f));
    moreLabel.setBorderSize({});
    readOnlyLabel.setFont(juce::Font(12.0f, juce::Font::italic));
    readOnlyLabel.setBorderSize({});
    readOnlyLabel.setText("Read-only: only tags can be added", juce::dontSendNotification);
    deleteButton->setTooltip("Delete");
    deleteButton->onClick = [this]
    {
        if (onDeleteRequested)
            onDeleteRequested();
    };

    addAndMakeVisible(nameLabel);
    // These children start hidden. refreshDisplay and layoutBlocks decide their visibility from
    // the selection and the edit mode.
    addChildComponent(moreLabel);
    addChildComponent(readOnlyLabel);
    addChildComponent(line);
    addChildComponent(*deleteButton);
    addChildComponent(viewport);
    // The viewport does not own content, which the unique_ptr holds. The destructor therefore
    // detaches it before the members go.
    viewport.setViewedComponent(content.get(), false);
    // Only the vertical bar is shown. layoutBlocks sizes content to the viewport width minus the
    // bar's thickness, so nothing scrolls sideways.
    viewport.setScrollBarsShown(true, false);
    viewport.setWantsKeyboardFocus(false);

    content->addChildComponent(*extraHeader); // this product supplies no extra component
    for (auto* header : { tagsHeader.get(), authorHeader.get(), descriptionHeader.get() })
    {
        content->addAndMakeVisible(*header);
        // Expanding or collapsing any block moves every block below it.
        header->onExpandChanged = [this](bool) { layoutBlocks(); };
    }
    content->addAndMakeVisible(*tagsEditor);
    content->addChildComponent(addGroupButton);
    content->addAndMakeVisible(authorEditor);
    content->addAndMakeVisible(descriptionEditor);

    tagsHeader->onEdit = [this] { beginEdit(editingTags); };
    authorHeader->onEdit = [this] { beginEdit(editingAuthor); };
    descriptionHeader->onEdit = [this] { beginEdit(editingDescription); };
    // OK and Cancel behave the same for every header, because only one block can be in edit mode
    // at a time.
    for (auto* header : { tagsHeader.get(), authorHeader.get(), descriptionHeader.get() })
    {
        header->onOk = [this] { acceptEdit(); };
        header->onCancel = [this] { cancelEdit(); };
    }
    addGroupButton.setWantsKeyboardFocus(false);
    addGroupButton.onClick = [this] { tagsEditor->addGroup(); };

    authorEditor.setInputRestrictions(maxAuthorLength);
    // These caps match maxAuthorLength (64) and maxDescriptionLength (1024) in the header.
    descriptionEditor.setInputRestrictions(maxDescriptionLength);
    descriptionEditor.setMultiLine(true, true);
    // Return does not add a line to the description. It accepts the edit, as it does in the author
    // field.
    descriptionEditor.setReturnKeyStartsNewLine(false);
    for (auto* editor : { &authorEditor, &descriptionEditor })
    {
        // Both fields start read-only, and applyModeEnablement makes only the edited one editable.
        // Return and Escape act only while a field is editable, so they do nothing in viewing
        // mode.
        editor->setEditable(false);
        editor->onReturnKey = [this, editor]
        {
            if (editor->isEditable())
                acceptEdit();
        };
        editor->onEscapeKey = [this, editor]
        {
            if (editor->isEditable())
                cancelEdit();
        };
    }
    // Tag and group menus work on the whole design, which only the assignment
    // form shows; a right click on a tag of the display form switches to it first.
    tagsEditor->onTagMenuWhileOff = [this](const juce::String& tag) { openTagMenuForEditing(tag); };
    // showTagsMenu itself refuses when the selection's tags cannot be edited, so the title can
    // always forward the click.
    tagsHeader->onTitleClicked = [this] { showTagsMenu(); };
    recolour();
    refreshDisplay();
}

// The menu is unhooked first so it no longer reports to this pane. The viewport is detached
// because it does not own content.
ItemInfo::~ItemInfo()
{
    if (tagsMenu != nullptr)
        tagsMenu->removeListener(this);
    viewport.setViewedComponent(nullptr, false);
}

void ItemInfo::setSelection(const ContentItem* current, const juce::Array<ContentItem>& selected)
{
    // While an edit runs, selection changes are ignored, so accepting writes to the items the edit
    // began with.
    if (mode != viewing)
        return; // an edit works on the items it began with
    hasCurrent = current != nullptr;
    shown = hasCurrent ? *current : ContentItem{};
    selectedItems = selected;
    // A current item with an empty selection counts as a selection of one, so the edits have an
    // item to write.
    if (hasCurrent && selectedItems.isEmpty())
        selectedItems.add(shown);
    refreshDisplay();
}

// During a tag edit, reapplyAssignment keeps the switches made so far. Otherwise the form is
// rebuilt from the new design.
void ItemInfo::setDesign(const FilterDesign& newDesign)
{
    design = newDesign;
    if (mode == editingTags)
        reapplyAssignment();
    else
        showTagsForm();
    layoutBlocks();
}

// Tags added during this edit collect in pendingOn, which beginEdit clears. A later design change
// then still shows them switched on.
void ItemInfo::switchTagsOn(const juce::StringArray& tags)
{
    if (mode != editingTags)
        return;
    for (const auto& tag : tags)
        pendingOn.addIfNotAlreadyThere(tag);
    reapplyAssignment();
}

// The on tags (state 1) and the mixed tags (state 0) are read before setDesign rebuilds the tag
// components, then applied again. pendingOn tags are added to the on set. Factory tags stay locked
// while any item is read-only.
void ItemInfo::reapplyAssignment()
{
    // A new design during an edit keeps what the user switched so far.
    auto on = tagsEditor->getTagsInState(1);
    for (const auto& tag : pendingOn)
        on.addIfNotAlreadyThere(tag);
    const auto mixed = tagsEditor->getTagsInState(0);
    tagsEditor->setDesign(design);
    tagsEditor->setTagStates(true, true, on, mixed, anyReadOnly ? factoryDesign.getAllTags() : juce::StringArray());
}

// The factory tags become the locked list that showTagsForm uses for read-only selections.
void ItemInfo::setFactoryDesign(const FilterDesign& newDesign)
{
    factoryDesign = newDesign;
    tagsEditor->setFactoryDesign(newDesign);
    showTagsForm();
}

// Items are matched by source pointer and case-insensitive name, and an item that is not found
// keeps its old record. Nothing changes during an edit or when nothing is shown. Each lookup scans
// the whole of allItems.
void ItemInfo::setAttributes(const juce::Array<ContentItem>& allItems)
{
    if (mode != viewing || !hasCurrent)
        return;
    const auto fresh = [&allItems](const ContentItem& item) -> const ContentItem*
    {
        for (const auto& candidate : allItems)
            if (candidate.source == item.source && candidate.name.equalsIgnoreCase(item.name))
                return &candidate;
        return nullptr;
    };
    for (auto& selected : selectedItems)
        if (const auto* found = fresh(selected))
            selected = *found;
    if (const auto* found = fresh(shown))
        shown = *found;
    refreshDisplay();
}

// This runs in any mode, so the records an edit will write carry the new name.
void ItemInfo::itemRenamed(ContentSource* source, const juce::String& oldName, const juce::String& newName)
{
    for (auto& selected : selectedItems)
        if (selected.source == source && selected.name.equalsIgnoreCase(oldName))
            selected.name = newName;
    if (hasCurrent && shown.source == source && shown.name.equalsIgnoreCase(oldName))
        shown.name = newName;
    refreshDisplay();
}

// A null source counts as read-only. Union tags keep first-seen order. Common tags are on every
// selected item and mixed tags only on some. For {a,b} and {b,c}, the union is a,b,c, common is b
// and mixed is a,c.
void ItemInfo::refreshDisplay()
{
    anyReadOnly = false;
    // An empty selection never allows tag edits. Otherwise every source must allow them.
    allTagsEditable = !selectedItems.isEmpty();
    unionTags.clearQuick();
    // Sets: one preset can carry thousands of tags.
    std::unordered_set<juce::String> seen;
    std::vector<std::unordered_set<juce::String>> tagsOfItem;
    for (const auto& item : selectedItems)
    {
        anyReadOnly = anyReadOnly || item.source == nullptr || item.source->isReadOnly();
        allTagsEditable = allTagsEditable && item.source != nullptr && item.source->areTagsEditable();
        for (const auto& tag : item.tags)
            if (seen.insert(tag).second)
                unionTags.add(tag);
        // Per-item sets make the "is it on every item" test below a lookup.
        tagsOfItem.emplace_back(item.tags.begin(), item.tags.end());
    }
    commonTags.clearQuick();
    mixedTags.clearQuick();
    for (const auto& tag : unionTags)
    {
        bool everywhere = true;
        for (const auto& itemTags : tagsOfItem)
            everywhere = everywhere && itemTags.count(tag) != 0;
        (everywhere ? commonTags : mixedTags).add(tag);
    }

    nameLabel.setText(hasCurrent ? shown.name : juce::String(), juce::dontSendNotification);
    // With three items selected this reads "+ 2 more". The label is hidden for a single item.
    moreLabel.setText("+ " + juce::String(selectedItems.size() - 1) + " more", juce::dontSendNotification);
    moreLabel.setVisible(selectedItems.size() > 1);
    readOnlyLabel.setVisible(hasCurrent && anyReadOnly);
    line.setVisible(hasCurrent);
    viewport.setVisible(hasCurrent);
    tagsHeader->setEditAvailable(allTagsEditable);
    tagsHeader->getTitleLabel().setClickable(hasCurrent && allTagsEditable);
    authorHeader->setEditAvailable(!anyReadOnly);
    descriptionHeader->setEditAvailable(!anyReadOnly);
    deleteButton->setVisible(hasCurrent && !anyReadOnly && mode == viewing);
    // The field being edited keeps the user's typing. The others show the current item's text.
    if (mode != editingAuthor)
        authorEditor.setText(shown.author, false);
    if (mode != editingDescription)
        descriptionEditor.setText(shown.desc, false);
    showTagsForm();
    // The name, count and read-only rows change height and visibility, so the whole pane is laid
    // out again.
    resized();
}

// There are two forms. The assignment form, used while editing tags, shows the whole design. The
// display form shows only the tags the items carry.
void ItemInfo::showTagsForm()
{
    juce::StringArray locked;
    if (anyReadOnly)
        locked = factoryDesign.getAllTags();

    tagsEditor->setMenusEnabled(mode == editingTags);
    if (mode == editingTags)
    {
        tagsEditor->setDesign(design);
        tagsEditor->setGroupEditing(true);
        tagsEditor->setTagStates(true, true, commonTags, mixedTags, locked);
        return;
    }

    // The display form: the design cut down to the tags the items carry.
    FilterDesign carried;
    carried.name = design.name;
    const std::unordered_set<juce::String> carriedTags(unionTags.begin(), unionTags.end());
    for (const auto& group : design.groups)
    {
        // Groups that hold none of the carried tags are dropped.
        TagGroup kept{ 0, group.name, {} };
        for (const auto& tag : group.tags)
            if (carriedTags.count(tag) != 0)
                kept.tags.add(tag);
        if (!kept.tags.isEmpty())
            carried.groups.add(kept);
    }
    // Carried tags that the design lacks join a trailing unnamed group. For example, design
    // Mood{dark}, ""{x} with items carrying dark, x and y gives Mood{dark}, ""{x,y}. If the
    // unnamed group was dropped, a new one is added.
    TagGroup unlisted{ 0, {}, {} };
    const auto designTags = design.tagSet();
    for (const auto& tag : unionTags)
        if (designTags.count(tag) == 0)
            unlisted.tags.add(tag);
    if (!unlisted.tags.isEmpty())
    {
        if (!carried.groups.isEmpty() && carried.groups.getLast().name.isEmpty())
            carried.groups.getReference(carried.groups.size() - 1).tags.addArray(unlisted.tags);
        else
            carried.groups.add(unlisted);
    }
    tagsEditor->setDesign(carried);
    tagsEditor->setGroupEditing(false);
    tagsEditor->setTagStates(false, false, commonTags, mixedTags, locked);
}

// Any mode other than tags or author, including viewing, answers for the description block.
// setBlockExpanded follows the same rule.
bool ItemInfo::isBlockExpanded(int blockMode) const
{
    if (blockMode == editingTags)
        return tagsHeader->isExpanded();
    if (blockMode == editingAuthor)
        return authorHeader->isExpanded();
    return descriptionHeader->isExpanded();
}

void ItemInfo::setBlockExpanded(int blockMode, bool expanded)
{
    (blockMode == editingTags ? *tagsHeader : blockMode == editingAuthor ? *authorHeader : *descriptionHeader)
        .setExpanded(expanded);
    layoutBlocks();
}

void ItemInfo::paint(juce::Graphics& g) { juce::ignoreUnused(g); }

// The name label's height follows its text wrapped beside the delete button, with a width of at
// least 10. The count and read-only rows take 18 pixels each, only while visible. The viewport
// gets whatever is left.
void ItemInfo::resized()
{
    auto area = getLocalBounds();
    auto top = area.removeFromTop(nameLabel.getHeightForWidth(juce::jmax(10, area.getWidth() - deleteButtonSize - 4)));
    deleteButton->setBounds(top.getRight() - deleteButtonSize, 0, deleteButtonSize, deleteButtonSize);
    nameLabel.setBounds(top.withTrimmedRight(deleteButtonSize + 4));
    if (moreLabel.isVisible())
        moreLabel.setBounds(area.removeFromTop(18));
    if (readOnlyLabel.isVisible())
        readOnlyLabel.setBounds(area.removeFromTop(18));
    line.setBounds(area.removeFromTop(line.getIdealHeight()));
    viewport.setBounds(area);
    layoutBlocks();
}

// Blocks stack from y = 0 at a width of at least 50. With everything expanded, a 60-pixel tags
// editor and no edit running, the stack is 22+60+5+22+24+5+22+110 = 270, so content is 275 high.
void ItemInfo::layoutBlocks()
{
    const auto width = juce::jmax(50, viewport.getWidth() - viewport.getScrollBarThickness());
    int y = 0;
    const auto place = [&](juce::Component& component, int height)
    {
        component.setBounds(0, y, width, height);
        y += height;
    };

    place(*tagsHeader, headerHeight);
    tagsEditor->setVisible(tagsHeader->isExpanded());
    addGroupButton.setVisible(tagsHeader->isExpanded() && mode == editingTags);
    if (tagsHeader->isExpanded())
    {
        // The width is set before the height is read, so the author block starts below the tags
        // editor as it is laid out at this width.
        tagsEditor->setWidth(width);
        tagsEditor->setTopLeftPosition(0, y);
        y += tagsEditor->getHeight();
        if (addGroupButton.isVisible())
        {
            addGroupButton.setBounds(0, y, juce::jmin(width, 100), addGroupHeight);
            y += addGroupHeight;
        }
    }
    y += blockGap;
    place(*authorHeader, headerHeight);
    authorEditor.setVisible(authorHeader->isExpanded());
    if (authorHeader->isExpanded())
        place(authorEditor, authorHeight);
    y += blockGap;
    place(*descriptionHeader, headerHeight);
    descriptionEditor.setVisible(descriptionHeader->isExpanded());
    if (descriptionHeader->isExpanded())
        place(descriptionEditor, descriptionHeight);
    content->setSize(width, y + blockGap);
}

// This runs from the constructor and from lookAndFeelChanged, so theme colours follow a theme
// switch.
void ItemInfo::recolour()
{
    nameLabel.setColour(juce::Label::textColourId, theme->getColour(GlobalGuiTheme::textColour));
    moreLabel.setColour(juce::Label::textColourId, theme->getColour(GlobalGuiTheme::secondaryTextColour));
    readOnlyLabel.setColour(juce::Label::textColourId, theme->getColour(GlobalGuiTheme::secondaryTextColour));
    line.setColour(theme->getColour(GlobalGuiTheme::separatorColour));
}
