/*
 * Builds signed packages as two nested ZIP archives. buildContent packs a folder's regular files
 * and an XML description into the inner archive. sign and signLegacyHash turn those bytes into two
 * hexadecimal signatures with the RSA private key, and wrap stores content, signature and hash
 * uncompressed in the outer archive. buildPackage chains these steps and replaces the output file.
 * Paths are sorted and every entry gets one fixed time, so entry order and timestamps do not
 * change between runs.
 */
#include "tools/package/PackageBuilder.h"

#include "content/PackageSignature.h"
#include "content/RegularFile.h"
#include "content/SafeFileWriter.h"

namespace
{
// A fixed, valid DOS date for every entry: reproducible packages.
const juce::Time entryTime(2020, 0, 1, 0, 0, 0, 0, false);

// Every field becomes an attribute of a single "Description" element, with revision written as a
// number.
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

// Walks the folder without following links: only real folders are entered
// and only regular files collected (by their relative paths); anything else
// is reported.
void collectRegularFiles(const juce::File& root, const juce::File& folder, juce::StringArray& paths,
                         juce::StringArray& skipped)
{
    // The listing is not recursive; recursion is done by hand below, so only folders that
    // RegularFile accepts as real are entered.
    for (const auto& child : folder.findChildFiles(juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles,
                                                   false))
    {
        // The path is taken relative to root, not to the current folder, so nested files keep
        // their full path; for example, "sub\a.wav" becomes "sub/a.wav".
        const auto path = child.getRelativePathFrom(root).replaceCharacter('\\', '/');
        if (RegularFile::isRealDirectory(child))
            collectRegularFiles(root, child, paths, skipped);
        else if (RegularFile::isRegularFile(child, false))
            paths.add(path);
        else
            skipped.add(path);
    }
}

juce::MemoryInputStream* streamOf(const juce::String& text)
{
    // The stream keeps its own copy of the UTF-8 bytes, so the temporary string may go away before
    // the archive is written.
    return new juce::MemoryInputStream(text.toRawUTF8(), text.getNumBytesAsUTF8(), true);
}
} // namespace

juce::String PackageBuilder::sign(const juce::MemoryBlock& content, const juce::String& product,
                                  const juce::String& kind, const juce::RSAKey& privateKey)
{
    const auto bits = PackageSignature::keyBits(privateKey);
    if (bits < PackageSignature::minimumKeyBits)
        return {};
    // Rounds the bit count up to whole bytes: 2049 bits give (2049 + 7) / 8 = 257 bytes.
    const auto modulusBytes = (bits + 7) / 8;
    auto value = PackageSignature::encode(PackageSignature::digestOf(content, product, kind), modulusBytes);
    // A zero encoding counts as failure, and an empty string is returned before the key is
    // applied.
    if (value.isZero() || !privateKey.applyToValue(value))
        return {};
    // Padded to two hex digits per modulus byte, so a 2048-bit key always gives 512 digits,
    // leading zeros included.
    return value.toString(16, modulusBytes * 2);
}

juce::String PackageBuilder::signLegacyHash(const juce::MemoryBlock& content, const juce::RSAKey& privateKey)
{
    juce::BigInteger value;
    // The legacy digest is raised to the key as a bare number, without padding, and printed
    // without a fixed width.
    value.parseString(PackageSignature::legacyDigestOf(content), 16);
    if (!privateKey.applyToValue(value))
        return {};
    return value.toString(16);
}

bool PackageBuilder::buildContent(const juce::File& folder, const Description& description, juce::MemoryBlock& content,
                                  juce::StringArray* skipped)
{
    // A missing folder gives false before anything is collected.
    if (!RegularFile::isRealDirectory(folder))
        return false;

    juce::StringArray paths, notPacked;
    collectRegularFiles(folder, folder, paths, notPacked);
    // A case-sensitive sort makes the entry order independent of the order in which the file
    // system lists files.
    paths.sort(false);
    if (skipped != nullptr)
        skipped->addArray(notPacked);

    juce::ZipFile::Builder builder;
    for (const auto& path : paths)
    {
        // Read without following links: the file checked above could have
        // been replaced by one since.
        juce::MemoryBlock bytes;
        // One unreadable file fails the whole build rather than leaving a package with an entry
        // missing.
        if (!RegularFile::read(folder.getChildFile(path), bytes, std::numeric_limits<juce::int32>::max(), false))
            return false;
        // Copied through the pointer form: JUCE copies an empty block through a null pointer.
        builder.addEntry(new juce::MemoryInputStream(bytes.getData(), bytes.getSize(), true), 9, path, entryTime);
    }
    builder.addEntry(streamOf(descriptionText(description)), 9, "__desc__", entryTime);

    // The block is emptied and written from its start, so bytes left over from an earlier call
    // cannot remain.
    content.reset();
    juce::MemoryOutputStream out(content, false);
    return builder.writeToStream(out, nullptr);
}

juce::MemoryBlock PackageBuilder::wrap(const juce::MemoryBlock& content, const juce::String& signature,
                                       const juce::String& legacyHash)
{
    juce::ZipFile::Builder builder;
    // Level 0 stores without compressing; the inner archive was already compressed at level 9.
    builder.addEntry(new juce::MemoryInputStream(content.getData(), content.getSize(), true), 0, "content", entryTime);
    builder.addEntry(streamOf(signature), 0, PackageSignature::entryName, entryTime);
    builder.addEntry(streamOf(legacyHash), 0, "hash", entryTime);

    juce::MemoryBlock package;
    juce::MemoryOutputStream out(package, false);
    builder.writeToStream(out, nullptr);
    // Flushing trims the block to the bytes written, which is needed because package is returned
    // while the stream still exists.
    out.flush();
    return package;
}

juce::MemoryBlock PackageBuilder::signAndWrap(const juce::MemoryBlock& content, const juce::String& product,
                                              const juce::String& kind, const juce::RSAKey& privateKey)
{
    const auto signature = sign(content, product, kind, privateKey);
    const auto legacyHash = signLegacyHash(content, privateKey);
    // Both signatures are required; an empty block is the failure value that buildPackage checks
    // for.
    if (signature.isEmpty() || legacyHash.isEmpty())
        return {};
    return wrap(content, signature, legacyHash);
}

bool PackageBuilder::buildPackage(const juce::File& folder, const Description& description,
                                  const juce::RSAKey& privateKey, const juce::File& output, juce::StringArray* skipped)
{
    juce::MemoryBlock content;
    if (!buildContent(folder, description, content, skipped))
        return false;

    const auto package = signAndWrap(content, description.product, description.type, privateKey);
    if (package.isEmpty())
        return false;
    output.getParentDirectory().createDirectory();
    return SafeFileWriter::replaceWithData(output, package.getData(), package.getSize());
}
