// libFuzzer target: content packages. Odd first bytes feed the raw bytes to
// the package reader (outer archive, signature check); even ones sign the
// bytes as a "content" archive with the test key, so the inner
// archive, its description and the preset entries are reached as well.
#include "content/ContentPackage.h"
#include "content/Preset.h"
#include "parameters/MirelundParameterManager.h"
#include "tools/package/PackageBuilder.h"
#include "tools/package/SigningKeyPair.h"

#include <cstdint>

namespace
{
struct Target
{
    Target() { manager.loadDefinition(); }
    MirelundParameterManager manager;
    SigningKeyPair keys = SigningKeyPair::load(juce::File(MIRELUND_TEST_KEY_FILE));
};

Target& target()
{
    static auto* instance = new Target();
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;

    auto& t = target();
    const juce::MemoryBlock bytes(data + 1, size - 1);
    const auto kind = ContentPackage::Kind::presets("Mirelund");
    const auto packageBytes =
        (data[0] & 1) != 0 ? bytes : PackageBuilder::signAndWrap(bytes, kind.product, kind.type, t.keys.privateKey);

    const ContentPackage package(packageBytes, t.keys.publicKey, kind);
    for (const auto& entryName : package.getEntryNames())
    {
        juce::MemoryBlock entry;
        package.readEntry(entryName, entry, 1024 * 1024);
        if (entryName.endsWith(".mrprs2"))
            if (auto stream = package.createEntryStream(entryName))
                Preset(*stream, t.manager, false, "Fuzz");
    }
    package.findEntries("*", 100);
    return 0;
}
