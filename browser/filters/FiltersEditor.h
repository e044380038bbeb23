#pragma once

#include "browser/filters/FilterComp.h"
#include "content/FilterDesign.h"
#include "content/FolderListing.h"
#include "windows/dialogs/AlertWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The "Filter" block of the browser's left pane. It owns the three filter
    designs (the factory's, the user's from "User.filter", and the current
    merge of both that is shown) and the filter state: the switched-on tags
    per group that narrow the browser's results.

    Every accepted design edit rewrites the user's filter file through the
    safe-write path. When that write fails, the file and the shown design
    stay as they were and an alert tells the user. Other instances write the
    same file: a write re-reads it under the settings folder's lock and
    merges this editor's edit with what another instance wrote since this
    one read it. Message thread only. */
class FiltersEditor : public juce::Component, public T7R::AlertWindow::Caller, private GlobalGuiTheme::Listener
{
public:
    /** userFile is "User.filter" in the browser's settings folder; it is read now. */
    explicit FiltersEditor(const juce::File& userFile);
    ~FiltersEditor() override;

    /** The current design changed (a new factory design or a reloaded user file). */
    std::function<void()> onDesignChanged;
    /** The filter state or the active flag changed: the results must be queried again. */
    std::function<void()> onFilterChanged;

    /** Takes the factory design (unless equal) and merges the user file into it again. */
    void setFactoryDesign(const FilterDesign& factory);
    const FilterDesign& getFactoryDesign() const noexcept { return factoryDesign; }
    /** Shows a new current design (unless equal); with save, writes the user
        part to the user file first and refuses the design when that fails.
        Returns false only for a failed write. */
    bool setDesign(const FilterDesign& design, bool save);
    /** The current design: factory groups, the user's groups, the unassigned group. */
    const FilterDesign& getDesign() const noexcept { return currentDesign; }
    /** The user's part as last read or written. */
    const FilterDesign& getUserDesign() const noexcept { return userDesign; }
    /** The switched-on tags per group (named "State"), restricted to the current design. */
    const FilterDesign& getFilterState() const noexcept { return filterState; }
    /** The filter the browser's query uses: the state while active, else an empty design. */
    FilterDesign getActiveFilter() const { return active ? filterState : FilterDesign{}; }
    /** Switches filtering on or off (the block's eye); calls onFilterChanged on a change. */
    void setActive(bool shouldBeActive);
    bool isActive() const noexcept { return active; }
    /** The width the groups are laid out in; the height follows the groups. */
    void setWidth(int newWidth);
    /** Reads the user file again and merges it into the factory design. */
    void reloadUserDesign();
    /** Reloads when the user file changed since it was last read or written
        (another instance wrote it); true when it did. A few stat calls. */
    bool followUserFile();
    /** Restricts the state to the current design again and switches its tags on (after a refresh). */
    void reapplyState();

    /** "FiltersEditor" with "active" and the filter state as a "Filter" child. */
    juce::ValueTree getState() const;
    /** Restores the filter state (restricted to the current design) and the active flag. */
    void setState(const juce::ValueTree& tree);

    /** The tag-group component; the browser wires its design-edit callbacks. */
    FilterComp& getFilterComp() noexcept { return filterComp; }
    const juce::File& getUserFile() const noexcept { return userFile; }
    /** The alert about a failed write, while it is open. */
    T7R::AlertWindow* getWriteFailedAlert() const noexcept { return writeFailedAlert.get(); }

    void alertWindowClosed(T7R::AlertWindow* alert, int result) override;
    void childBoundsChanged(juce::Component* child) override;
    void resized() override;

private:
    void selectionChanged();
    void storeFilterState(const FilterDesign& state);
    void showDesign();
    bool saveUserDesign(const FilterDesign& design);
    /** The factory design, then the user's groups, then the tags of design's
        unassigned group that no group holds now. */
    FilterDesign composeDesign(const FilterDesign& design) const;
    void reportWriteFailure();
    void globalGuiThemeChanged() override;

    FilterComp filterComp;
    FilterDesign factoryDesign, userDesign, currentDesign, filterState;
    const juce::File userFile;
    FolderListing::FileStamp userFileStamp;
    int width = 0;
    bool active = true;
    std::unique_ptr<T7R::AlertWindow> writeFailedAlert;
    juce::SharedResourcePointer<GlobalGuiTheme> theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FiltersEditor)
};
