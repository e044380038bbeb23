/*
 * Test doubles for skin code. InMemorySkin answers image, text, layout and raw-resource requests
 * from two maps that a test fills before the code under test asks for them, and counts image
 * requests. TestParameters builds a ParameterManager holding four parameters of three kinds.
 * solidImage makes the one-colour images used as strips.
 */
#pragma once

#include "parameters/BoolParameter.h"
#include "parameters/FloatParameter.h"
#include "parameters/IntParameter.h"
#include "parameters/ParameterManager.h"
#include "skin/LayoutDocument.h"
#include "skin/Skin.h"

#include <map>

namespace mirelund::test
{
/** A skin whose resources are images and texts held in memory: for tests of
    code that only needs a Skin, without building a package. */
class InMemorySkin : public Skin
{
public:
    explicit InMemorySkin (ParameterManager* manager = nullptr) : Skin (manager) {}

    juce::Image getImage (const juce::String& name) override
    {
        // Counts every call, whether or not the name is found.
        ++imageRequests;
        const auto found = images.find (name);
        // The map lookup is exact in case; an unknown name gives a null image.
        return found != images.end() ? found->second : juce::Image();
    }
    bool hasResource (const juce::String& name) override
    {
        // Unlike getImage and loadText, this check ignores case, so it can report a resource that
        // those two lookups would not find.
        for (const auto& [key, value] : images)
            if (key.equalsIgnoreCase (name))
                return true;
        for (const auto& [key, value] : texts)
            if (key.equalsIgnoreCase (name))
                return true;
        return false;
    }
    juce::String loadText (const juce::String& name) override
    {
        const auto found = texts.find (name);
        return found != texts.end() ? found->second : juce::String();
    }
    juce::ValueTree loadLayout (const juce::String& name) override
    {
        // An empty name falls back to main.t7rgui, and the text must have a PluginEditor root, as
        // layoutText produces.
        return LayoutDocument::parse (loadText (name.isEmpty() ? juce::String ("main.t7rgui") : name), "PluginEditor");
    }
    void readResource (const juce::String& name, juce::MemoryBlock& destination) override
    {
        const auto text = loadText (name);
        // Appends without clearing the destination; an unknown name appends zero bytes.
        destination.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    std::map<juce::String, juce::Image> images;
    std::map<juce::String, juce::String> texts;
    int imageRequests = 0;
};

/** A parameter manager with a few parameters of each kind and no definition. */
struct TestParameters
{
    TestParameters()
    {
        manager.addParameter (std::make_unique<FloatParameter> (0, "Depth", 0.0f, 100.0f, 50.0f));
        manager.addParameter (std::make_unique<FloatParameter> (1, "Rate", 0.0f, 10.0f, 1.0f));
        manager.addParameter (std::make_unique<BoolParameter> (2, "Bypass", "off"));
        manager.addParameter (std::make_unique<IntParameter> (3, "Mode", 0, 3, 0));
    }
    // Dereferences the lookup result, so the name must be one of the four added above.
    Parameter& operator[] (const char* name) { return *manager.getParameter (juce::String (name)); }

    ParameterManager manager { "", 0 };
};

/** An opaque image of one colour. */
inline juce::Image solidImage (int width, int height, juce::Colour colour)
{
    // The image starts uncleared, so the next line must fill all of its bounds.
    juce::Image image (juce::Image::ARGB, width, height, false);
    image.clear (image.getBounds(), colour);
    return image;
}
} // namespace mirelund::test
