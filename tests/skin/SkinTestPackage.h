#pragma once

#include "tools/package/PackageBuilder.h"
#include "tools/package/SigningKeyPair.h"

#include <juce_graphics/juce_graphics.h>

#include <utility>
#include <vector>

namespace mirelund::test
{
/** The files of a skin folder held in memory, in the order added. */
struct SkinFiles
{
    SkinFiles& text (const juce::String& path, const juce::String& content)
    {
        files.emplace_back (path, juce::MemoryBlock (content.toRawUTF8(), content.getNumBytesAsUTF8()));
        return *this;
    }
    SkinFiles& png (const juce::String& path, const juce::Image& image)
    {
        juce::MemoryBlock bytes;
        {
            juce::MemoryOutputStream out (bytes, false);
            juce::PNGImageFormat().writeImageToStream (image, out);
        }
        files.emplace_back (path, bytes);
        return *this;
    }
    SkinFiles& bytes (const juce::String& path, const juce::MemoryBlock& content)
    {
        files.emplace_back (path, content);
        return *this;
    }

    std::vector<std::pair<juce::String, juce::MemoryBlock>> files;
};

/** A layout document: the root with the current format version around the body. */
inline juce::String layoutText (const juce::String& body, const juce::String& rootAttributes = "gui_ver=\"10021\"")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PluginEditor " + rootAttributes + ">" + body
           + "</PluginEditor>\n";
}

/** The build's test key pair (never the build's signing key). */
inline const SigningKeyPair& skinTestKeys()
{
#ifdef MIRELUND_TEST_KEY_FILE
    static const auto keys = SigningKeyPair::load (juce::File (MIRELUND_TEST_KEY_FILE));
#else
    static const auto keys = SigningKeyPair::generate (2048); // programs built without the test keys
#endif
    return keys;
}

/** A second test key pair, for packages signed by someone else. */
inline const SigningKeyPair& otherSkinTestKeys()
{
#ifdef MIRELUND_OTHER_TEST_KEY_FILE
    static const auto keys = SigningKeyPair::load (juce::File (MIRELUND_OTHER_TEST_KEY_FILE));
#else
    static const auto keys = SigningKeyPair::generate (2048);
#endif
    return keys;
}

/** A fresh folder under the system temporary folder, deleted afterwards. */
struct ScratchFolder
{
    ScratchFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("mirelund-skin-test-" + juce::Uuid().toDashedString()))
    {
        folder.createDirectory();
    }
    ~ScratchFolder() { folder.deleteRecursively(); }
    juce::File folder;
};

/** Packs the files into a signed skin package at output, the way the skin
    packer does (same builder, skin description), signed with the test key.
    False when a file cannot be written or the package cannot be built. */
inline bool buildSkinPackage (const SkinFiles& skin, const juce::File& output,
                              const SigningKeyPair& keys = skinTestKeys())
{
    ScratchFolder source;
    for (const auto& [path, content] : skin.files)
    {
        const auto file = source.folder.getChildFile (path);
        file.getParentDirectory().createDirectory();
        if (! file.replaceWithData (content.getData(), content.getSize()))
            return false;
    }
    PackageBuilder::Description description;
    description.product = "Mirelund";
    description.module = "Skins";
    description.type = "skin";
    description.name = output.getFileNameWithoutExtension();
    description.author = description.organization = "T7R Group";
    return PackageBuilder::buildPackage (source.folder, description, keys.privateKey, output);
}
} // namespace mirelund::test
