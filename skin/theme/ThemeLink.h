#pragma once

#include "skin/theme/GlobalGuiTheme.h"

#include <functional>

/** The theme a component is drawn in: the theme of its look and feel when
    that is a DefaultLookAndFeel (each editor has its own, so a dialog inside
    one editor takes that editor's colours), the process's shared theme
    otherwise. A component holds one as a member and reads colours through
    it; the link tells the component when the colours to use changed,
    because the theme switched or the component moved under another look and
    feel. Message thread only. */
class ThemeLink : private GlobalGuiTheme::Listener, private juce::ComponentListener
{
public:
    /** Links the owner (which holds this link) to its theme; onChange is
        called after the theme in use switched or was replaced. */
    ThemeLink(juce::Component& owner, std::function<void()> onChange);
    ~ThemeLink() override;

    /** The theme the owner is drawn in now. */
    GlobalGuiTheme& get() const noexcept { return *current; }
    GlobalGuiTheme* operator->() const noexcept { return current; }

    /** Looks again at the owner's look and feel; call it from the owner's
        lookAndFeelChanged (moves between parents are seen on their own). */
    void update();

private:
    void globalGuiThemeChanged() override;
    void componentParentHierarchyChanged(juce::Component&) override;

    juce::Component& owner;
    std::function<void()> onChange;
    juce::SharedResourcePointer<GlobalGuiTheme> shared;
    GlobalGuiTheme* current = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ThemeLink)
};
