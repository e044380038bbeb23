#pragma once

#include "browser/ContentBrowser.h"
#include "windows/dialogs/DialogWidgets.h"

/** The left pane: "Sources" with the sources manager, a line, and "Filter"
    with the filters editor, stacked in a vertically scrolling viewport. */
class ContentBrowser::ContentPanel : public juce::Component
{
  public:
    static constexpr int headerHeight = 22;
    static constexpr int rowGap = 5;

    explicit ContentPanel(ContentBrowser& browser);
    ~ContentPanel() override;

    PaneBlockHeader& getSourcesHeader() noexcept { return sourcesHeader; }
    ActivityHeader& getFilterHeader() noexcept { return filterHeader; }
    /** Lays the blocks out again (a block changed its height or visibility). */
    void relayout();

    void resized() override;
    void lookAndFeelChanged() override;

  private:
    ContentBrowser& browser;
    juce::Viewport viewport;
    juce::Component container;
    PaneBlockHeader sourcesHeader{ "Sources" };
    HorizontalLine line;
    ActivityHeader filterHeader{ "Filter" };
    std::unique_ptr<PopupMenuEx> filterMenu;
    struct MenuListener;
    std::unique_ptr<MenuListener> menuListener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ContentPanel)
};

/** A draggable bar between two panes; dragging changes the width of the
    pane it belongs to (the left pane grows with the drag, the right one
    shrinks), within [150, 300]. A vertical ellipsis marks the grip. */
class ContentBrowser::Resizer : public juce::Component
{
  public:
    Resizer(ContentBrowser& browser, int& width, bool leftPane);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    /** The grip square: 1.5 times the bar's width, centred. */
    juce::Rectangle<int> getGripArea() const;

  private:
    ContentBrowser& browser;
    int& width;
    const bool leftPane;
    int widthAtStart = 0;
    juce::DrawableButton grip{ "grip", juce::DrawableButton::ImageFitted };
    std::unique_ptr<juce::Drawable> gripImage, gripOverImage;
    juce::SharedResourcePointer<GlobalGuiTheme> theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Resizer)
};

/** Tab order: search, results, item information, left pane. */
class ContentBrowser::FocusTraverser : public juce::KeyboardFocusTraverser
{
  public:
    explicit FocusTraverser(ContentBrowser& owner) : browser(owner) {}
    juce::Component* getNextComponent(juce::Component* current) override;
    juce::Component* getPreviousComponent(juce::Component* current) override;
    juce::Component* getDefaultComponent(juce::Component* parent) override;
    std::vector<juce::Component*> getAllComponents(juce::Component*) override;

  private:
    ContentBrowser& browser;
};

/** Carries a design built during a refresh to the message loop's next
    cycle, so that the filters editor and the item information adopt it
    after the refresh has returned. */
class ContentBrowser::AsyncUpdateFilterDesign : public juce::AsyncUpdater
{
  public:
    explicit AsyncUpdateFilterDesign(ContentBrowser& owner) : browser(owner) {}
    ~AsyncUpdateFilterDesign() override { cancelPendingUpdate(); }

    /** Stores the design and schedules its adoption. */
    void post(const FilterDesign& design);
    bool isPending() const noexcept { return pending.load(); }
    void handleAsyncUpdate() override;

  private:
    ContentBrowser& browser;
    FilterDesign design;
    std::atomic<bool> pending{ false };
};
