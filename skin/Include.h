#pragma once

#include "skin/WidgetIcon.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;

/** A component that builds another layout document of the same skin (its
    "source" name plus ".t7rgui") and shows that document's first "Panel".
    When nothing can be built it shows its placeholder icon. Includes that
    include themselves, directly or round a loop, stop at the skin's include
    depth and show the placeholder there. */
class Include : public juce::Component, public WidgetIcon
{
public:
    /** Reads "name", "x", "y" and "source", and builds the included panel. */
    Include (const juce::ValueTree& node, Skin& skin);
    ~Include() override;

    /** The panel built from the source, or null. */
    juce::Component* getIncludedComponent() const noexcept { return included.get(); }

    /** Size of an include that shows its placeholder and has no size of its own. */
    static constexpr int defaultSide = 100;

private:
    std::unique_ptr<juce::Component> included;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Include)
};
