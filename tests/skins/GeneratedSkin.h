#pragma once

#include "content/ContentPackage.h"
#include "tools/skinbuilder/SkinFonts.h"
#include "tools/skinbuilder/SkinPalette.h"

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <ostream>
#include <memory>
#include <vector>

/** One theme and width of the generated skins, for parameterised tests. */
struct SkinCase
{
    const SkinPalette* palette;
    int width;

    /** "Light_944", usable as a test name. */
    juce::String label() const;
    /** The signed package the build made for this case. */
    juce::File packageFile() const;
};

/** gtest prints a case by its label. */
inline void PrintTo(const SkinCase& skinCase, std::ostream* out)
{
    *out << skinCase.label();
}

/** All eight cases: both themes at every width. */
std::vector<SkinCase> allSkinCases();

/** The fonts the skins are drawn with, loaded once. */
const SkinFonts& skinFonts();

/** A control of a generated layout, placed from the layout and the package's images. */
struct PlacedControl
{
    juce::String tag, name, parent; // parent: enclosing panel's name
    juce::Rectangle<int> bounds;    // inside the parent
    juce::String image;             // strip or background resource, empty for displays
    const juce::XmlElement* element = nullptr;
};

/** A package opened with the build's key and its layout read and placed. */
class GeneratedSkin
{
public:
    explicit GeneratedSkin(const SkinCase& skinCase);

    const ContentPackage& getPackage() const { return *package; }
    const juce::XmlElement* getLayout() const { return layout.get(); }
    const std::vector<PlacedControl>& getControls() const { return controls; }
    /** Size of a panel ("" or the main panel's name for the main one). */
    juce::Rectangle<int> panelSize(const juce::String& name) const;
    const PlacedControl* find(const juce::String& name) const;
    /** A package image, decoded; null when missing. */
    juce::Image image(const juce::String& name) const;

private:
    void place(const juce::XmlElement& panel, const juce::String& panelName);

    std::unique_ptr<ContentPackage> package;
    std::unique_ptr<juce::XmlElement> layout;
    std::vector<PlacedControl> controls;
    std::map<juce::String, juce::Rectangle<int>> panels;
    mutable std::map<juce::String, juce::Image> images;
};
