// The browser window: construction, event wiring, opening and closing,
// edit lock, keys and layout.
#include "browser/ContentBrowser.h"

#include "browser/ContentBrowserParts.h"
#include "browser/results/ResultsListItem.h"
#include "content/ContentSource.h"
#include "content/PackageContent.h"
#include "windows/FrontWindow.h"
#include "plugin/BasePlugin.h"

namespace
{
// Only an absolute path is taken as a folder; a relative or empty path yields the empty File, and
// the constructor then gives the filters editor no "User.filter" file to work with.
juce::File settingsFolderOf(BasePlugin& plugin)
{
    const auto path = plugin.getPresetSettingsFolder(BasePlugin::presetSlot);
    return juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
}

// Upper-cases just the first character, so "presets" becomes "Presets"; an empty string stays
// empty, because both substrings are empty.
juce::String capitalised(const juce::String& text)
{
    return text.substring(0, 1).toUpperCase() + text.substring(1);
}

/** The factory package's filter design: its first ".filter" entry. */
FilterDesign readFactoryDesign(ContentSource* factory)
{
    // Only package-backed sources carry a filter design: any other source, or a package that fails
    // to open, yields an empty design, which the constructor treats as having no factory design.
    auto* package = dynamic_cast<PackageContent*>(factory);
    if (package == nullptr || !package->getPackage().isValid())
        return {};
    const auto entries = package->getPackage().findEntries("*.filter", 1);
    juce::MemoryBlock bytes;
    // A missing entry, or a read that fails or exceeds FilterDesign::maxFileBytes, also yields the
    // empty design rather than a partial one.
    if (entries.isEmpty() || !package->getPackage().readEntry(entries[0], bytes, FilterDesign::maxFileBytes))
        return {};
    return FilterDesign::fromText(bytes.toString());
}
} // namespace

// filtersEditor's file is derived from settingsFolder, and members initialise in declaration
// order, so settingsFolder must be declared before filtersEditor for that test to see a set value.
ContentBrowser::ContentBrowser(BasePlugin& ownerPlugin, int browserIndex, const Resources& names)
    : WindowComponent(capitalised(names.third)),
      plugin(ownerPlugin),
      index(browserIndex),
      resources(names),
      name(capitalised(names.third)),
      settingsFolder(settingsFolderOf(plugin)),
      filtersEditor(settingsFolder == juce::File() ? juce::File() : settingsFolder.getChildFile("User.filter")),
      contentPanel(std::make_unique<ContentPanel>(*this)),
      pinnedButton(ResultsIcons::makeDrawable(ResultsIcons::pin(), juce::Colours::black, true), "Pinned"),
      favoriteButton(ResultsIcons::makeDrawable(ResultsIcons::heart(), juce::Colours::black, true), "Favorites"),
      leftResizer(std::make_unique<Resizer>(*this, leftPaneWidth, true)),
      rightResizer(std::make_unique<Resizer>(*this, rightPaneWidth, false)),
      asyncDesign(std::make_unique<AsyncUpdateFilterDesign>(*this))
{
    setWantsKeyboardFocus(true);
    // Sources are scanned before the factory source is fetched, so its design can be read and its
    // source handed to the sources manager at the end.
    plugin.scanContentSourcesOnce();
    auto* factory = plugin.getFactoryContentSource();
    factoryDesign = readFactoryDesign(factory);
    // An empty group list means the factory supplied no design, so both editors keep whatever they
    // had.
    if (!factoryDesign.groups.isEmpty())
    {
        filtersEditor.setFactoryDesign(factoryDesign);
        itemInfo.setFactoryDesign(factoryDesign);
    }

    // The toggles flip on click and never take focus, so the keyboard stays with the results list
    // or the search field.
    for (auto* toggle : { &pinnedButton, &favoriteButton })
    {
        toggle->setClickingTogglesState(true);
        toggle->setWantsKeyboardFocus(false);
    }
    pinnedButton.setTooltip("Show pinned presets only");
    favoriteButton.setTooltip("Show favorite presets only");
    for (auto* button : { &okButton, &cancelButton })
    {
        button->setLookAndFeel(&buttonLookAndFeel);
        button->setWantsKeyboardFocus(false);
    }
    DialogButtonLF::setDefaultButton(okButton, true);

    // Events are wired before addSources runs at the end, because that call's refresh only happens
    // through the onSourcesAdded handler set here.
    wireEvents();
    for (juce::Component* child : { (juce::Component*) contentPanel.get(), (juce::Component*) leftResizer.get(),
                                    (juce::Component*) &resultsList, (juce::Component*) rightResizer.get(),
                                    (juce::Component*) &itemInfo, (juce::Component*) &searchInput,
                                    (juce::Component*) &pinnedButton, (juce::Component*) &favoriteButton,
                                    (juce::Component*) &cancelButton, (juce::Component*) &okButton })
        addAndMakeVisible(child);

    itemInfo.setDesign(filtersEditor.getDesign());
    setLookAndFeel(&browserLookAndFeel);
    // Adding the sources refreshes the browser (through onSourcesAdded).
    sourcesManager.addSources({ factory, plugin.getUserContentSource() });
}

// The buttons and the browser point at look-and-feel members of this class; those pointers are
// cleared here so nothing refers to them once the members are destroyed.
ContentBrowser::~ContentBrowser()
{
    for (auto* button : { &okButton, &cancelButton })
        button->setLookAndFeel(nullptr);
    setLookAndFeel(nullptr);
}

void ContentBrowser::wireEvents()
{
    // Every change to the sources funnels into this one handler: refresh first, then tell the
    // owner.
    const auto contentChanged = [this]
    {
        refresh();
        if (onContentChanged)
            onContentChanged(*this);
    };
    sourcesManager.onContentChanged = contentChanged;
    sourcesManager.onSourcesAdded = contentChanged;
    sourcesManager.onSourceRemoved = contentChanged;
    sourcesManager.onSourceActivated = contentChanged;
    sourcesManager.onSourceDeactivated = contentChanged;
    // A source is removed only if removeSourceRequested agrees; otherwise the request is dropped.
    sourcesManager.onRemoveRequested = [this](ContentSource* source)
    {
        if (removeSourceRequested(source))
            sourcesManager.removeSource(source);
    };

    // A design change adopts the whole design, while a filter change below only reruns the result
    // query.
    filtersEditor.onDesignChanged = [this]
    {
        adoptDesign(filtersEditor.getDesign());
        if (onContentChanged)
            onContentChanged(*this);
    };
    filtersEditor.onFilterChanged = [this]
    {
        updateResults();
        if (onContentChanged)
            onContentChanged(*this);
    };
    wireDesignEdits(filtersEditor.getFilterComp(), false);
    wireDesignEdits(itemInfo.getTagsEditor(), true);

    // Selecting an item loads it straight away, and relays out because the right pane is shown
    // only while itemInfo has an item.
    resultsList.onSelectionChanged = [this]
    {
        loadCurrentItem();
        resized();
    };
    resultsList.onItemActivated = [this] { close(true); };
    resultsList.onItemRenamed = [this](const ContentItem& item, const juce::String& newName)
    {
        // The preset that was loaded under the old name now has the new one
        // (still marked as edited if it was); so has the selection that
        // Cancel would bring back.
        const auto& slot = plugin.getPresetSlot(item.source != nullptr ? item.source->getPresetSlot() : 0);
        // The name parameter holds the loaded preset's name, prefixed with '*' while edited. For
        // example, "*Wide" with "wide" renamed to "Deep" becomes "*Deep". The match ignores case,
        // and an item without a source uses slot 0.
        if (auto* nameParameter = plugin.getParameterManager().getParameter(slot.nameParameterIndex))
        {
            const auto loaded = nameParameter->getValueText();
            const bool edited = loaded.startsWithChar('*');
            if ((edited ? loaded.substring(1) : loaded).equalsIgnoreCase(item.name))
                nameParameter->setValueFromText((edited ? "*" : "") + newName, true);
        }
        if (selectionOnOpen && selectionOnOpen->source == item.source && selectionOnOpen->name.equalsIgnoreCase(item.name))
            selectionOnOpen->name = newName;
        if (onItemRenamed)
            onItemRenamed(*this, item.name, newName);
    };
    resultsList.isInterestedInFiles = [this](const juce::StringArray& files) { return isInterestedInFiles(files); };
    resultsList.onFilesDropped = [this](const juce::StringArray& files) { return filesDropped(files); };
    resultsList.onItemsDeleted = [this](const std::vector<ContentItem>& deleted)
    {
        // A deleted item is never selected again by Cancel.
        juce::StringArray names;
        for (const auto& item : deleted)
        {
            names.add(item.name);
            if (selectionOnOpen && selectionOnOpen->source == item.source && selectionOnOpen->name.equalsIgnoreCase(item.name))
                selectionOnOpen.reset();
        }
        if (onItemsDeleted)
            onItemsDeleted(*this, names);
        if (onContentChanged)
            onContentChanged(*this);
    };

    // Any mode other than viewing locks the rest of the browser until the pane returns to viewing.
    itemInfo.onEditModeChanged = [this] { setEditLock(itemInfo.getMode() != ItemInfo::viewing); };
    itemInfo.onDeleteRequested = [this]
    {
        // The pane may show items other than the selection (an edit in progress).
        if (resultsList.getSelection().size() != itemInfo.getSelectedItems().size())
            resultsList.setEditMode(true);
        resultsList.askDelete();
    };

    searchInput.onChange = [this] { updateResults(); };
    // Return in the search field only notifies the owner; typing already updated the results
    // through onChange.
    searchInput.onReturn = [this]
    {
        if (onContentChanged)
            onContentChanged(*this);
    };
    pinnedButton.onClick = [this] { updateResults(); };
    favoriteButton.onClick = [this] { updateResults(); };
    okButton.onClick = [this] { close(true); };
    cancelButton.onClick = [this] { close(false); };
}

void ContentBrowser::loadCurrentItem()
{
    const auto* current = resultsList.getCurrent();
    // Nothing is loaded when there is no current item or when that item has no source to load it
    // from.
    if (current == nullptr || current->source == nullptr)
        return;
    current->source->loadItemByName(current->name);
}

void ContentBrowser::open(bool shouldBeFrontWindow, juce::Component* owner)
{
    // The selection at open time is what Cancel brings back; with no current item, Cancel clears
    // the selection instead.
    selectionOnOpen = resultsList.getCurrent() != nullptr ? std::optional<ContentItem>(*resultsList.getCurrent())
                                                          : std::nullopt;
    asFrontWindow = shouldBeFrontWindow;
    if (asFrontWindow && owner != nullptr)
    {
        // With no registry found for the owner, the browser is only made visible and is not
        // re-parented.
        if (auto* registry = FrontWindow::findFor(owner))
            registry->show(owner, this, FrontWindow::modalWithCover);
        else
            setVisible(true);
    }
    else
    {
        // Closing a front window takes it off its owner: a browser shown in
        // place after one must be put back, or it shows nowhere.
        if (owner != nullptr && getParentComponent() != owner)
            owner->addChildComponent(this);
        setVisible(true);
    }
    resultsList.scrollToCurrent();
    // Focus is taken only when the browser is actually on screen, since a hidden component cannot
    // hold it.
    if (isShowing())
        resultsList.grabKeyboardFocus();
    if (onOpened)
        onOpened(*this);
}

void ContentBrowser::close(bool accepted)
{
    // Closing a hidden browser does nothing, so onClosed fires once for each time the browser was
    // shown.
    if (!isVisible())
        return;
    if (!accepted)
    {
        // What the owner restores was loaded with this item selected.
        if (selectionOnOpen)
            resultsList.select(*selectionOnOpen, true, false);
        else
            resultsList.clearSelection();
    }
    // A front window is first taken off its registry, then hidden; the registry is looked up
    // through the current parent.
    if (asFrontWindow)
        if (auto* registry = FrontWindow::findFor(getParentComponent()))
            registry->hide(this);
    setVisible(false);
    // Focus left on a child of the hidden browser is released so keys do not go to an invisible
    // component.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent(); focused != nullptr && isParentOf(focused))
        focused->giveAwayKeyboardFocus();
    itemInfo.leaveEditMode();
    if (onClosed)
        onClosed(*this, accepted);
}

// Every control outside itemInfo is disabled while locked, which also makes keyPressed ignore
// Escape and Return because OK and Cancel are disabled. Focus moves to the pane being edited, and
// back to the list on unlock.
void ContentBrowser::setEditLock(bool locked)
{
    for (juce::Component* part : { (juce::Component*) &sourcesManager, (juce::Component*) &filtersEditor,
                                   (juce::Component*) &resultsList, (juce::Component*) &searchInput,
                                   (juce::Component*) &pinnedButton, (juce::Component*) &favoriteButton,
                                   (juce::Component*) &okButton, (juce::Component*) &cancelButton })
        part->setEnabled(!locked);
    resultsList.setEditMode(locked);
    if (locked && isShowing())
        itemInfo.grabKeyboardFocus();
    else if (!locked && isShowing())
        resultsList.grabKeyboardFocus();
}

bool ContentBrowser::keyPressed(const juce::KeyPress& key)
{
    // Escape closes the browser wherever it is, as Cancel does.
    if (key == juce::KeyPress::escapeKey && cancelButton.isEnabled())
        return cancelButton.triggerClick(), true;
    // Return acts as OK only when the browser is a front window; when shown in place the key is
    // left to other handlers.
    if (!asFrontWindow)
        return false;
    if (key == juce::KeyPress::returnKey && okButton.isEnabled())
        return okButton.triggerClick(), true;
    return false;
}

void ContentBrowser::lookAndFeelChanged()
{
    // Return reaches "OK" through keyPressed, and only in the front window: a
    // button shortcut would act on the whole editor, the strip included.
    WindowComponent::lookAndFeelChanged();
}

// sendLookAndFeelChange passes the new colours down to every child before the repaint.
void ContentBrowser::themeColoursChanged()
{
    sendLookAndFeelChange();
    repaint();
}

void ContentBrowser::setPaneWidth(bool left, int width)
{
    (left ? leftPaneWidth : rightPaneWidth) = juce::jlimit(minimumPaneWidth, maximumPaneWidth, width);
    resized();
}

void ContentBrowser::layoutContent()
{
    auto area = getContentArea();
    // With an empty content area the children keep their previous bounds.
    if (area.isEmpty())
        return;

    auto lower = area.removeFromBottom(lowerRowHeight);
    area.removeFromBottom(gap);

    contentPanel->setVisible(showLeftPane);
    leftResizer->setVisible(showLeftPane);
    if (showLeftPane)
    {
        contentPanel->setBounds(area.removeFromLeft(leftPaneWidth));
        leftResizer->setBounds(area.removeFromLeft(resizerWidth));
    }
    // The right pane and its resizer appear only when enabled and when itemInfo has an item; the
    // results list takes whatever width is left.
    const auto rightShown = showRightPane && itemInfo.hasItem();
    rightResizer->setVisible(rightShown);
    itemInfo.setVisible(rightShown);
    if (rightShown)
    {
        itemInfo.setBounds(area.removeFromRight(rightPaneWidth));
        rightResizer->setBounds(area.removeFromRight(resizerWidth));
    }
    resultsList.setBounds(area);

    // The search field takes searchWidth or half the row, whichever is smaller. For example, a
    // 600-pixel row with a searchWidth of 400 gets 300.
    searchInput.setBounds(lower.removeFromLeft(juce::jmin(searchWidth, lower.getWidth() / 2)));
    lower.removeFromLeft(gap / 2);
    pinnedButton.setBounds(lower.removeFromLeft(lowerRowHeight));
    lower.removeFromLeft(gap / 2);
    favoriteButton.setBounds(lower.removeFromLeft(lowerRowHeight));
    // Buttons are placed from the right, OK first and then Cancel to its left. Each is sized to
    // fit its text but is at least 70 pixels wide.
    for (auto* button : { &okButton, &cancelButton })
    {
        button->changeWidthToFitText(lowerRowHeight);
        button->setSize(juce::jmax(button->getWidth(), 70), lowerRowHeight);
        button->setBounds(lower.removeFromRight(button->getWidth()));
        lower.removeFromRight(gap);
    }
}

std::unique_ptr<juce::ComponentTraverser> ContentBrowser::createKeyboardFocusTraverser()
{
    // Tab order inside the browser follows FocusTraverser rather than JUCE's default traverser.
    return std::make_unique<FocusTraverser>(*this);
}
