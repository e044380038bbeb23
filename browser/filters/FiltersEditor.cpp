/*
 * Keeps the factory design, the user's own groups read from userFile, and currentDesign, which is
 * the factory groups followed by the user's and is what filterComp shows. Edits arrive through
 * setDesign; a saving edit writes only the user part, under a folder lock, merged with another
 * instance's write when the file's stamp moved since it was last read. filterState holds the
 * switched-on tags and group modes; storeFilterState cuts it to currentDesign and fires
 * onFilterChanged only when the result differs. showDesign lays the state's modes over the shown
 * design.
 */
#include "browser/filters/FiltersEditor.h"

#include "browser/filters/FilterDesignEdits.h"
#include "content/FilterDesignMerge.h"
#include "content/SettingsFolderLock.h"

namespace
{
// setState only reads a saved child whose name is "State".
FilterDesign emptyState()
{
    FilterDesign state;
    state.name = "State";
    return state;
}
} // namespace

FiltersEditor::FiltersEditor(const juce::File& fileToUse) : filterState(emptyState()), userFile(fileToUse)
{
    reloadUserDesign();
    filterComp.onTagStateChanged = [this] { selectionChanged(); };
    filterComp.onOperatorChanged = [this] { selectionChanged(); };
    filterComp.setGroupEditing(true);
    filterComp.setTagStates(true, false, {}, {}, {});
    filterComp.setOperatorsVisible(true);
    filterComp.setMenusEnabled(true);
    addAndMakeVisible(filterComp);
    theme->addListener(this);
}

FiltersEditor::~FiltersEditor()
{
    theme->removeListener(this);
    writeFailedAlert.reset();
}

void FiltersEditor::setFactoryDesign(const FilterDesign& factory)
{
    // An unchanged factory design skips the reload; a new one reloads the user file, as userPart
    // depends on the factory design.
    if (factory == factoryDesign && factory.name == factoryDesign.name)
        return;
    factoryDesign = factory;
    filterComp.setFactoryDesign(factoryDesign);
    reloadUserDesign();
}

bool FiltersEditor::followUserFile()
{
    // A stamp equal to the one from the last read or write means the file is as this editor left
    // it; returns whether a reload happened.
    if (FolderListing::stampOfFile(userFile) == userFileStamp)
        return false;
    reloadUserDesign();
    return true;
}

void FiltersEditor::reloadUserDesign()
{
    // Stamped before reading: a write that lands while reading counts as a change.
    userFileStamp = FolderListing::stampOfFile(userFile);
    // Factory groups and tags are stripped from the file's content, so a file that also holds
    // factory groups still yields only the user's groups, appended after the factory ones.
    userDesign = FilterDesignEdits::userPart(FilterDesign::loadFromFile(userFile), factoryDesign);
    userDesign.name = {};
    auto merged = factoryDesign;
    for (const auto& group : userDesign.groups)
        merged.addGroup(group);
    // Not saved: this content has just been read from the file.
    setDesign(merged, false);
    if (onDesignChanged)
        onDesignChanged();
    showDesign();
}

bool FiltersEditor::setDesign(const FilterDesign& design, bool save)
{
    if (design == currentDesign)
    {
        showDesign(); // the component may show an edit that changed nothing in the end
        return true;
    }
    if (save && !saveUserDesign(design))
    {
        // The file keeps its old content, so the shown design goes back to it too.
        showDesign();
        reportWriteFailure();
        return false;
    }
    // A write merged with another instance's groups shows them too.
    const auto userPartOfDesign = FilterDesignEdits::userPart(design, factoryDesign);
    // A user part that differs from userDesign after the save means the write merged in another
    // instance's groups; the design is then rebuilt from the factory design and userDesign,
    // otherwise taken as it is.
    currentDesign = save && userPartOfDesign.groups != userDesign.groups ? composeDesign(design) : design;
    // Cuts the state to the new design, so tags no group holds any more stop filtering.
    reapplyState();
    showDesign();
    return true;
}

void FiltersEditor::setActive(bool shouldBeActive)
{
    if (shouldBeActive == active)
        return;
    active = shouldBeActive;
    filterComp.setEnabled(active);
    // Listeners hear of the switch although filterState itself did not change.
    if (onFilterChanged)
        onFilterChanged();
}

void FiltersEditor::setWidth(int newWidth)
{
    if (newWidth == width)
        return;
    width = newWidth;
    resized();
}

void FiltersEditor::reapplyState()
{
    storeFilterState(filterState);
    filterComp.setTagStates(true, false, filterState.getAllTags(), {}, {});
}

juce::ValueTree FiltersEditor::getState() const
{
    juce::ValueTree state("FiltersEditor");
    state.setProperty("active", active, nullptr);
    state.appendChild(juce::ValueTree::fromXml(*filterState.toXml()), nullptr);
    return state;
}

void FiltersEditor::setState(const juce::ValueTree& tree)
{
    if (!tree.hasType("FiltersEditor"))
        return;
    const auto saved = tree.getChildWithName("Filter");
    // Any other child leaves the current state as it is.
    if (saved.isValid() && saved.getProperty("name").toString() == "State")
    {
        // Read through the filter file rules, so a damaged state is cut like a damaged file.
        const auto xml = saved.createXml();
        auto state = FilterDesign::fromXml(xml.get());
        state.name = "State";
        // Cut to currentDesign, so tags the saved state holds that the design lacks are dropped
        // before being shown.
        storeFilterState(state);
        showDesign();
        filterComp.setTagStates(true, false, filterState.getAllTags(), {}, {});
    }
    // A tree without "active" switches the editor on.
    setActive(tree.getProperty("active", true));
}

void FiltersEditor::alertWindowClosed(T7R::AlertWindow* alert, int)
{
    if (alert == writeFailedAlert.get())
        writeFailedAlert.reset();
}

void FiltersEditor::childBoundsChanged(juce::Component* child)
{
    // filterComp sizes itself as it lays out; the editor follows its height at its own width.
    if (child == &filterComp)
        setSize(width, filterComp.getBottom());
}

void FiltersEditor::resized()
{
    // A zero width is ignored and the last set width kept.
    if (getWidth() != width && getWidth() > 0)
        width = getWidth();
    filterComp.setTopLeftPosition(0, 0);
    filterComp.setWidth(width);
    setSize(width, filterComp.getBottom());
}

void FiltersEditor::selectionChanged()
{
    auto selection = filterComp.getSelection();
    selection.name = "State";
    storeFilterState(selection);
}

void FiltersEditor::storeFilterState(const FilterDesign& state)
{
    // A state group with tags a and b, where the design holds only a, keeps just a; a state group
    // left with no tags is dropped.
    auto restricted = FilterDesignEdits::restrictState(state, currentDesign);
    restricted.name = "State";
    // An equal result fires no onFilterChanged, so repeating a selection notifies once.
    if (restricted == filterState)
        return;
    filterState = restricted;
    if (onFilterChanged)
        onFilterChanged();
}

void FiltersEditor::showDesign()
{
    auto shown = currentDesign;
    for (auto& group : shown.groups)
    {
        // Groups the state holds show the state's mode; the others keep the design's.
        const auto index = filterState.indexOfGroup(group.name);
        if (index >= 0)
            group.mode = filterState.groups.getReference(index).mode;
    }
    filterComp.setDesign(shown);
}

bool FiltersEditor::saveUserDesign(const FilterDesign& design)
{
    auto user = FilterDesignEdits::userPart(design, factoryDesign);
    user.name = {};
    // The settings folder appears with the first file written into it.
    const auto folder = userFile.getParentDirectory();
    // An existing folder counts as success; failing to create it fails the save before any lock is
    // taken.
    if (!folder.createDirectory())
        return false;
    {
        const SettingsFolderLock lock(folder);
        // Another instance wrote since this one read: its edits stay, this
        // edit goes on top. A file that reads as no groups at all (removed,
        // or damaged) is not taken as an edit that removed them.
        if (FolderListing::stampOfFile(userFile) != userFileStamp)
        {
            auto onDisk = FilterDesignEdits::userPart(FilterDesign::loadFromFile(userFile), factoryDesign);
            onDisk.name = {};
            if (!onDisk.groups.isEmpty() && onDisk != userDesign)
                user = FilterDesignMerge::merge(userDesign, user, onDisk);
        }
        if (!user.saveToFile(userFile))
            return false;
        // Restamped while still locked, so this write does not look like another instance's at the
        // next save or followUserFile.
        userFileStamp = FolderListing::stampOfFile(userFile);
    }
    // Set only after a successful write, so a failed save leaves the last written groups as the
    // base for the next merge.
    userDesign = user;
    return true;
}

FilterDesign FiltersEditor::composeDesign(const FilterDesign& design) const
{
    auto composed = factoryDesign;
    composed.name = design.name;
    for (const auto& group : userDesign.groups)
        composed.addGroup(group);
    // Only a trailing unnamed group is the unassigned one; its tags that the composed groups
    // already hold are dropped, and it is added back only when some remain.
    if (!design.groups.isEmpty() && design.groups.getLast().name.isEmpty())
    {
        const auto assigned = composed.tagSet();
        TagGroup unassigned;
        for (const auto& tag : design.groups.getLast().tags)
            if (assigned.count(tag) == 0)
                unassigned.tags.add(tag);
        if (!unassigned.tags.isEmpty())
            composed.groups.add(unassigned);
    }
    return composed;
}

void FiltersEditor::reportWriteFailure()
{
    // Kept so that closing the box or destroying the editor releases it; a second failure replaces
    // the first box.
    writeFailedAlert.reset(T7R::showMessageBox(this, "Filter not saved",
                                               "Your tag groups could not be written to\n" +
                                                   userFile.getFullPathName() +
                                                   "\nThe file and the groups are unchanged.",
                                               this));
}

void FiltersEditor::globalGuiThemeChanged()
{
    // Passes a theme switch down as a look-and-feel change, which FilterGroupComp uses to recolour
    // its type icon.
    sendLookAndFeelChange();
}
