#pragma once

#include "browser/filters/FilterTagComp.h"
#include "browser/filters/FilterTagsOperatorComp.h"
#include "browser/filters/TagButtonLAF.h"
#include "browser/sources/ClickableLabel.h"
#include "content/FilterDesign.h"

#include <juce_gui_basics/juce_gui_basics.h>

class FilterComp;

/** One tag group in a rounded frame: a package or person icon (factory or
    user group), the title (clickable for the group's menu while editable),
    the "Any"/"All" toggle and the tags, wrapped into rows. It shows and
    edits (the mode only) a group of its FilterComp's design, so it must not
    outlive the next rebuild of that component. */
class FilterGroupComp : public juce::Component, private juce::AsyncUpdater
{
public:
    static constexpr int headerHeight = 26;
    static constexpr int rowStep = 21;

    FilterGroupComp(FilterComp& owner, TagGroup& group, bool isFactoryGroup);
    ~FilterGroupComp() override;

    TagGroup& getGroup() noexcept { return group; }
    /** Lays the tags out again when the width changed. */
    void setWidth(int newWidth);
    /** Whether the title opens the group menu. */
    void setEditable(bool shouldBeEditable);
    bool isEditable() const noexcept { return editable; }
    /** Each tag's state and start state from the lists (off beats on), its lock and marks. */
    void applyTagStates(bool enabled, bool showMarks, const juce::StringArray& on, const juce::StringArray& off,
                        const juce::StringArray& initialOn, const juce::StringArray& initialOff,
                        const juce::StringArray& locked);
    /** Shows the "Any"/"All" toggle, for groups of more than one tag. */
    void setOperatorVisible(bool visible);

    int getNumTags() const noexcept { return tags.size(); }
    FilterTagComp* getTag(int index) const noexcept { return tags[index]; }
    FilterTagComp* findTag(const juce::String& tag) const;
    ClickableLabel& getTitle() noexcept { return title; }
    FilterTagsOperatorComp& getOperator() noexcept { return operatorToggle; }

    void paint(juce::Graphics&) override;
    void resized() override;
    /** Recolours the type icon after a theme switch. */
    void lookAndFeelChanged() override;

private:
    void layout();
    void updateTypeIcon();
    void handleAsyncUpdate() override;

    FilterComp& owner;
    TagGroup& group;
    const bool factoryGroup;
    juce::DrawableButton typeIcon{ "type", juce::DrawableButton::ImageFitted };
    std::unique_ptr<juce::Drawable> typeImage;
    ClickableLabel title;
    FilterTagsOperatorComp operatorToggle;
    juce::OwnedArray<FilterTagComp> tags;
    TagButtonLAF tagLookAndFeel;
    int width = 0;
    bool editable = false, operatorVisible = false;
    juce::SharedResourcePointer<GlobalGuiTheme> theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FilterGroupComp)
};
