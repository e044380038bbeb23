#include "tools/package/PackageBuilder.h"

#include "content/PackageSignature.h"
#include "content/SafeFileWriter.h"

namespace
{
// A fixed, valid DOS date for every entry: reproducible packages.
const juce::Time entryTime(2020, 0, 1, 0, 0, 0, 0, false);

juce::String descriptionText(const PackageBuilder::Description& description)
{
    juce::XmlElement root("Description");
    root.setAttribute("product", description.product);
    root.setAttribute("module", description.module);
    root.setAttribute("type", description.type);
    root.setAttribute("name", description.name);
    root.setAttribute("author", description.author);
    root.setAttribute("organization", description.organization);
    root.setAttribute("revision", description.revision);
    return root.toString();
}
} // namespace

juce::String PackageBuilder::sign(const juce::MemoryBlock& content, const juce::RSAKey& privateKey)
{
    juce::BigInteger value;
    value.parseString(PackageSignature::digestOf(content), 16);
    if (!privateKey.applyToValue(value))
        return {};
    return value.toString(16);
}

bool PackageBuilder::buildContent(const juce::File& folder, const Description& description, juce::MemoryBlock& content)
{
    if (!folder.isDirectory())
        return false;

    auto files = folder.findChildFiles(juce::File::findFiles | juce::File::ignoreHiddenFiles, true);
    juce::StringArray paths;
    for (const auto& file : files)
        paths.add(file.getRelativePathFrom(folder).replaceCharacter('\\', '/'));
    paths.sort(false);

    juce::ZipFile::Builder builder;
    for (const auto& path : paths)
    {
        const auto file = folder.getChildFile(path);
        juce::MemoryBlock bytes;
        if (!file.loadFileAsData(bytes))
            return false;
        // Copied through the pointer form: JUCE copies an empty block through a null pointer.
        builder.addEntry(new juce::MemoryInputStream(bytes.getData(), bytes.getSize(), true), 9, path, entryTime);
    }
    builder.addEntry(new juce::MemoryInputStream(descriptionText(description).toRawUTF8(),
                                                 descriptionText(description).getNumBytesAsUTF8(), true),
                     9, "__desc__", entryTime);

    content.reset();
    juce::MemoryOutputStream out(content, false);
    return builder.writeToStream(out, nullptr);
}

juce::MemoryBlock PackageBuilder::wrap(const juce::MemoryBlock& content, const juce::String& signature)
{
    juce::ZipFile::Builder builder;
    builder.addEntry(new juce::MemoryInputStream(content.getData(), content.getSize(), true), 0, "content", entryTime);
    builder.addEntry(new juce::MemoryInputStream(signature.toRawUTF8(), signature.getNumBytesAsUTF8(), true), 0, "hash",
                     entryTime);

    juce::MemoryBlock package;
    juce::MemoryOutputStream out(package, false);
    builder.writeToStream(out, nullptr);
    out.flush();
    return package;
}

bool PackageBuilder::buildPackage(const juce::File& folder, const Description& description,
                                  const juce::RSAKey& privateKey, const juce::File& output)
{
    juce::MemoryBlock content;
    if (!buildContent(folder, description, content))
        return false;

    const auto signature = sign(content, privateKey);
    if (signature.isEmpty())
        return false;

    const auto package = wrap(content, signature);
    output.getParentDirectory().createDirectory();
    return SafeFileWriter::replaceWithData(output, package.getData(), package.getSize());
}
