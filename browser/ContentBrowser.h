#pragma once

#include "browser/LibraryWatcher.h"
#include "browser/filters/FiltersEditor.h"
#include "browser/results/ItemInfo.h"
#include "browser/results/ResultsList.h"
#include "browser/sources/ContentBrowserLAF.h"
#include "browser/sources/IconButton.h"
#include "browser/sources/PaneBlockHeader.h"
#include "browser/sources/SearchInput.h"
#include "browser/sources/SourcesManager.h"
#include "content/AsyncNotification.h"
#include "content/ContentSourceSet.h"
#include "windows/dialogs/AlertWindow.h"
#include "windows/dialogs/DialogButtonLF.h"
#include "windows/dialogs/WindowComponent.h"

#include <atomic>
#include <functional>
#include <optional>

class BasePlugin;

/** The preset browser: the sources and filters on the left, the results in
    the middle, the selected item's information on the right, search, the
    pinned and favourite switches and "OK" / "Cancel" below. Selecting an
    item loads it; closing without accepting lets the owner restore what was
    in force when the browser opened. It saves the current state as a user
    preset (asking before it overwrites one) and imports dropped preset files.

    Shown either as a modal front window over the editor or in place, as the
    strip below the panel. Created once by the editor, hidden, and opened
    and closed any number of times. Message thread only. */
class ContentBrowser : public WindowComponent, public T7R::AlertWindow::Caller
{
  public:
    /** The names of the browsed content: the first two make the save dialog's title. */
    struct Resources
    {
        juce::String first, second, third;
    };

    class ContentPanel;
    class Resizer;
    class FocusTraverser;
    class AsyncUpdateFilterDesign;

    static constexpr int minimumPaneWidth = 150;
    static constexpr int maximumPaneWidth = 300;
    static constexpr int defaultPaneWidth = 200;
    static constexpr int lowerRowHeight = 25;
    static constexpr int gap = 10;
    static constexpr int resizerWidth = 8;
    static constexpr int searchWidth = 300;
    static constexpr int maxNameInQuestion = 64;

    ContentBrowser(BasePlugin& plugin, int index, const Resources& resources);
    ~ContentBrowser() override;

    std::function<void(ContentBrowser&)> onOpened;
    std::function<void(ContentBrowser&, bool accepted)> onClosed;
    std::function<void(ContentBrowser&)> onContentChanged;
    /** An item was renamed by the user (old and new name). */
    std::function<void(ContentBrowser&, const juce::String& oldName, const juce::String& newName)> onItemRenamed;
    /** Items were deleted by the user (their names). */
    std::function<void(ContentBrowser&, const juce::StringArray& names)> onItemsDeleted;

    /** Shows the browser: as a modal front window of owner, or in place. */
    void open(bool asFrontWindow, juce::Component* owner);
    /** Hides it; without accepting, the selection of the moment it opened comes back. */
    void close(bool accepted);
    bool isOpenAsFrontWindow() const noexcept { return asFrontWindow; }

    /** Starts the save dialog with the proposed name (a leading "*" dropped). */
    void savePreset(juce::String proposedName);
    /** Loads the preset delta rows away in the results. With unsaved changes
        to the loaded preset (named presetName) the user is asked first, in a
        question inside parent; OK steps, Cancel keeps the changes. Commands
        from a host or a controller pass false: they never wait on a question. */
    void stepPreset(int delta, bool askAboutUnsavedChanges, const juce::String& presetName, juce::Component* parent);
    /** Rebuilds the design, the filters, the results and the item information. */
    void refresh();
    /** Reruns the query only. */
    void updateResults();
    /** Reads again what changed on disk since it was read (another instance
        wrote presets, favourites, tags or the user filter) and refreshes;
        true when anything changed. Called about once a second while shown. */
    bool followLibraryFiles();

    /** "ContentBrowser": layout, switches, search, sources and filters. */
    juce::ValueTree getState() const;
    /** Applies a tree made by getState for this browser's name; others are ignored. */
    void setState(const juce::ValueTree& tree);

    /** Imports dropped preset files into the writable source; the report follows the next refresh. */
    virtual bool filesDropped(const juce::StringArray& files);
    /** Whether a drag of these files would be imported. */
    bool isInterestedInFiles(const juce::StringArray& files) const;
    /** A dropped file with the package extension (none in this product). */
    virtual void packageDropped(const juce::File& file) { juce::ignoreUnused(file); }
    /** Sources are never removed from this browser. */
    virtual bool removeSourceRequested(ContentSource* source)
    {
        juce::ignoreUnused(source);
        return false;
    }
    /** The component of the item information's "Extra" block (none here). */
    virtual std::unique_ptr<juce::Component> createExtraComponent() { return nullptr; }

    const juce::String& getBrowserName() const noexcept { return name; }
    int getIndex() const noexcept { return index; }
    int getLeftPaneWidth() const noexcept { return leftPaneWidth; }
    int getRightPaneWidth() const noexcept { return rightPaneWidth; }
    /** Sets a pane width (clamped to [150, 300]) and lays out again. */
    void setPaneWidth(bool left, int width);

    ResultsList& getResultsList() noexcept { return resultsList; }
    ItemInfo& getItemInfo() noexcept { return itemInfo; }
    SourcesManager& getSourcesManager() noexcept { return sourcesManager; }
    FiltersEditor& getFiltersEditor() noexcept { return filtersEditor; }
    SearchInput& getSearchInput() noexcept { return searchInput; }
    juce::Button& getPinnedButton() noexcept { return pinnedButton; }
    juce::Button& getFavoriteButton() noexcept { return favoriteButton; }
    juce::TextButton& getOkButton() noexcept { return okButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }
    Resizer& getResizer(bool left) noexcept { return left ? *leftResizer : *rightResizer; }
    ContentPanel& getContentPanel() noexcept { return *contentPanel; }
    const FilterDesign& getFactoryDesign() const noexcept { return factoryDesign; }
    /** The open save dialog, overwrite question or import report, or null. */
    T7R::AlertWindow* getSaveDialog() const noexcept { return saveDialog.get(); }
    T7R::AlertWindow* getOverwriteQuestion() const noexcept { return overwriteQuestion.get(); }
    T7R::AlertWindow* getImportReport() const noexcept { return importReport.get(); }
    /** The open question before a step drops unsaved changes, or null. */
    T7R::AlertWindow* getStepQuestion() const noexcept { return stepQuestion.get(); }

    void alertWindowClosed(T7R::AlertWindow* alert, int result) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void lookAndFeelChanged() override;
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

  protected:
    void closeButtonPressed() override { close(true); }
    void layoutContent() override;
    void themeColoursChanged() override;

  private:
    void wireEvents();
    void wireDesignEdits(FilterComp& component, bool fromItemInfo);
    void adoptDesign(const FilterDesign& design);
    void setEditLock(bool locked);
    void loadCurrentItem();
    void saveAs(const juce::String& itemName);
    /** Clears the slot's author and description when its preset came from a read-only source. */
    void forgetReadOnlyAuthorship(int slot);
    void openSaveDialog(const juce::String& initialText);
    void reportImport();
    /** The report's lines for files imported under another name than their own, or empty. */
    static juce::String renamedImportsText(const juce::StringArray& droppedNames, const juce::StringArray& importedAs);
    bool isInsideDataFolder(const juce::File& file) const;

    BasePlugin& plugin;
    const int index;
    const Resources resources;
    juce::String name;
    juce::File settingsFolder;
    FilterDesign factoryDesign;

    DialogButtonLF buttonLookAndFeel;
    ContentBrowserLAF browserLookAndFeel;
    ContentSourceSet sourceSet;
    ItemInfo itemInfo;
    ResultsList resultsList{ &itemInfo };
    SourcesManager sourcesManager{ sourceSet };
    FiltersEditor filtersEditor;
    std::unique_ptr<ContentPanel> contentPanel;
    SearchInput searchInput{ "Find preset..." };
    IconButton pinnedButton, favoriteButton;
    juce::TextButton okButton{ "OK" }, cancelButton{ "Cancel" };
    std::unique_ptr<Resizer> leftResizer, rightResizer;

    int leftPaneWidth = defaultPaneWidth, rightPaneWidth = defaultPaneWidth;
    bool showLeftPane = true, showRightPane = true;
    std::optional<ContentItem> selectionOnOpen;
    bool asFrontWindow = false;

    std::unique_ptr<T7R::AlertWindow> saveDialog, overwriteQuestion, importReport, failureMessage, stepQuestion;
    int pendingStep = 0;
    juce::String pendingName, selectAfterRefresh;
    juce::StringArray importedNames, importedFrom; // the name each import got, and its file's name
    int importAttempts = 0;
    juce::String packageExtension;

    std::unique_ptr<AsyncUpdateFilterDesign> asyncDesign;
    LibraryWatcher libraryWatcher{ *this, [this] { followLibraryFiles(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ContentBrowser)
};
