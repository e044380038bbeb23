#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace mirelund::test
{
/** Where a skin's layout puts its named components, read from the layout
    sources the build packs into the skin (the ".t7rgui" beside its images).
    A host cannot look into a plug-in's component tree; this says where on
    the plug-in's window a named component must be, so the test can look and
    click there. Sizes missing from the layout come from the image strips:
    the frames of "Name_N.png" are stacked vertically. */
class SkinLayoutProbe
{
public:
    /** Reads the one ".t7rgui" in a skin's source folder. */
    explicit SkinLayoutProbe (const juce::File& skinSourceFolder);

    bool isValid() const noexcept { return layout != nullptr; }
    /** The width and height of the root panel. */
    juce::Rectangle<int> getPanelBounds() const;
    /** The component's bounds relative to the editor's top left, or empty when
        the layout has no component of that name. */
    juce::Rectangle<int> boundsOf (const juce::String& name) const;

private:
    juce::Rectangle<int> sizeFromImage (const juce::XmlElement& element) const;

    juce::File folder;
    std::unique_ptr<juce::XmlElement> layout;
};
} // namespace mirelund::test
