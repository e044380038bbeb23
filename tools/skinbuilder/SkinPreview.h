#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/** A quick picture of a drawn skin folder without the skin controls: the
    backgrounds and one frame of every strip where the layout puts it, and
    each display's box with a sample text. For people to look at while
    designing, and for checks that need no component tree. */
namespace SkinPreview
{
/** Frame to show for a control, by component name; a negative result shows the middle frame. */
using FrameChooser = std::function<int(const juce::String& name, int frames)>;

/** Composes the folder's layout; a null image when the layout is missing or unreadable.
    Hidden twins: names listed in hiddenNames are skipped. */
juce::Image compose(const juce::File& folder, const juce::StringArray& hiddenNames, const FrameChooser& frameFor);

/** Frame count from a resource name's "_N" suffix (1 without one). */
int framesInName(const juce::String& resourceName);
} // namespace SkinPreview
