// libFuzzer target: skin packages. Odd first bytes feed the raw bytes to the
// skin as a package (outer archive, signature check); even ones sign the
// bytes as the inner archive with a key made at start-up, so layouts, images
// and fonts inside a valid package are reached: the editor panel is built
// and every entry is read as an image, a text and a font.
#include "parameters/MirelundParameterManager.h"
#include "skin/PackageSkin.h"
#include "tools/package/PackageBuilder.h"
#include "tools/package/SigningKeyPair.h"

#include <cstdint>

namespace
{
struct Target
{
    Target() { manager.loadDefinition(); }
    juce::ScopedJuceInitialiser_GUI gui;
    MirelundParameterManager manager;
    SigningKeyPair keys = SigningKeyPair::load (juce::File (MIRELUND_TEST_KEY_FILE));
};

Target& target()
{
    static auto* instance = new Target();
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;

    auto& t = target();
    const juce::MemoryBlock bytes (data + 1, size - 1);
    const auto packageBytes =
        (data[0] & 1) != 0 ? bytes : PackageBuilder::signAndWrap (bytes, "Mirelund", "skin", t.keys.privateKey);

    PackageSkin skin (packageBytes, &t.manager, t.keys.publicKey);
    std::unique_ptr<juce::Component> root (skin.createEditorPanel());
    if (skin.isPackageValid())
    {
        auto names = skin.getLayoutNames();
        names.addArray ({ "a.png", "knob_4.png", "font.ttf" });
        skin.hasResource ("A.PNG");
        for (const auto& name : names)
        {
            skin.getImage (name);
            skin.getTypeface (name);
            skin.loadText (name);
        }
    }
    return 0;
}
