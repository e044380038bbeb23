// libFuzzer target: skin layouts. The input is the editor layout and also
// every document it includes, so includes of includes and include loops are
// reached; the whole component tree is built through the factory, with a
// parameter manager for the controls to bind to, and deleted again.
#include "parameters/MirelundParameterManager.h"
#include "skin/LayoutDocument.h"
#include "skin/Skin.h"
#include "skin/SkinFormat.h"

#include "content/UntrustedText.h"

#include <cstdint>

namespace
{
class FuzzSkin : public Skin
{
public:
    explicit FuzzSkin (ParameterManager* manager) : Skin (manager) {}

    juce::Image getImage (const juce::String& name) override
    {
        // A strip of any name, so frame counts from names are exercised.
        return name.isEmpty() ? juce::Image() : strip;
    }
    bool hasResource (const juce::String& name) override { return name.isNotEmpty(); }
    juce::String loadText (const juce::String&) override { return text; }
    juce::ValueTree loadLayout (const juce::String&) override
    {
        return LayoutDocument::parse (text, SkinFormat::layoutRootTag);
    }
    void readResource (const juce::String&, juce::MemoryBlock& destination) override
    {
        destination.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    juce::String text;
    juce::Image strip { juce::Image::ARGB, 16, 64, true };
};

struct Target
{
    Target() { manager.loadDefinition(); }
    juce::ScopedJuceInitialiser_GUI gui;
    MirelundParameterManager manager;
};

Target& target()
{
    static auto* instance = new Target();
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& t = target();
    FuzzSkin skin (&t.manager);
    skin.text = UntrustedText::fromBytes (data, size);
    std::unique_ptr<juce::Component> root (skin.createEditorPanel());
    // Layouts without the right version still reach the factory this way.
    const auto tree = LayoutDocument::parse (skin.text);
    std::unique_ptr<juce::Component> any (skin.createComponent (tree.getChildWithName ("Panel")));
    return 0;
}
