#include "browser/filters/FiltersEditor.h"

#include "browser/filters/FilterDesignEdits.h"

namespace
{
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
    if (factory == factoryDesign && factory.name == factoryDesign.name)
        return;
    factoryDesign = factory;
    filterComp.setFactoryDesign(factoryDesign);
    reloadUserDesign();
}

void FiltersEditor::reloadUserDesign()
{
    userDesign = FilterDesignEdits::userPart(FilterDesign::loadFromFile(userFile), factoryDesign);
    userDesign.name = {};
    auto merged = factoryDesign;
    for (const auto& group : userDesign.groups)
        merged.addGroup(group);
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
    currentDesign = design;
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
    if (saved.isValid() && saved.getProperty("name").toString() == "State")
    {
        // Read through the filter file rules, so a damaged state is cut like a damaged file.
        const auto xml = saved.createXml();
        auto state = FilterDesign::fromXml(xml.get());
        state.name = "State";
        storeFilterState(state);
        showDesign();
        filterComp.setTagStates(true, false, filterState.getAllTags(), {}, {});
    }
    setActive(tree.getProperty("active", true));
}

void FiltersEditor::alertWindowClosed(T7R::AlertWindow* alert, int)
{
    if (alert == writeFailedAlert.get())
        writeFailedAlert.reset();
}

void FiltersEditor::childBoundsChanged(juce::Component* child)
{
    if (child == &filterComp)
        setSize(width, filterComp.getBottom());
}

void FiltersEditor::resized()
{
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
    auto restricted = FilterDesignEdits::restrictState(state, currentDesign);
    restricted.name = "State";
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
    if (!userFile.getParentDirectory().createDirectory() || !user.saveToFile(userFile))
        return false;
    userDesign = user;
    return true;
}

void FiltersEditor::reportWriteFailure()
{
    writeFailedAlert.reset(T7R::showMessageBox(this, "Filter not saved",
                                               "Your tag groups could not be written to\n" +
                                                   userFile.getFullPathName() +
                                                   "\nThe file and the groups are unchanged.",
                                               this));
}

void FiltersEditor::globalGuiThemeChanged()
{
    sendLookAndFeelChange();
}
