/*
 * Opens a signed preset package. It is an outer ZIP holding a content entry, a hash entry and a
 * signature entry; the content is itself a ZIP with a description entry. The constructors reject
 * missing, irregular, empty or oversized input. openFrom reads the signature and content under
 * byte limits, verifies the signature for the expected product and type, then parses the
 * description and checks that it names the same product and type. On any failure, problem holds
 * the reason and outer and inner stay null, so every entry accessor finds nothing. Entry lookups
 * are exact-case and never expose the description entry.
 */
#include "content/ContentPackage.h"

#include "content/PackageSignature.h"
#include "content/RegularFile.h"
#include "content/UntrustedText.h"

// This entry is hidden from getEntryNames, findEntry and everything built on them.
const char* const ContentPackage::descriptionEntryName = "__desc__";

namespace
{
// Reads a ZIP entry completely, refusing it as soon as it yields more than
// the limit: the sizes in a hostile archive's directory cannot be trusted.
bool readBounded(juce::ZipFile& archive, int entryIndex, juce::MemoryBlock& destination, juce::int64 limit)
{
    // Resetting first means every failure path leaves destination empty.
    destination.reset();
    std::unique_ptr<juce::InputStream> stream(archive.createStreamForEntry(entryIndex));
    if (stream == nullptr)
        return false;

    juce::MemoryOutputStream out(destination, false);
    juce::HeapBlock<char> buffer(16384);
    juce::int64 total = 0;
    for (;;)
    {
        // Reads 16 KiB chunks and checks the running total before appending, so destination never
        // holds more than limit bytes.
        const auto numRead = stream->read(buffer.get(), 16384);
        if (numRead <= 0)
            break;
        total += numRead;
        if (total > limit)
        {
            destination.reset();
            return false;
        }
        out.write(buffer.get(), (size_t) numRead);
    }
    out.flush();
    return true;
}
} // namespace

ContentPackage::ContentPackage(const juce::File& file, const juce::RSAKey& publicKey, const Kind& expected)
{
    // The checks run in this order, so only the first problem found is reported.
    if (!file.exists())
        problem = "the file does not exist";
    else if (!RegularFile::isRegularFile(file, true))
        problem = "not a regular file";
    else if (file.getSize() > maxPackageBytes)
        problem = "the file is too large";
    else if (auto stream = RegularFile::openForReading(file))
        openFrom(std::move(stream), publicKey, expected);
    else
        problem = "the file cannot be read";
}

ContentPackage::ContentPackage(const juce::MemoryBlock& packageBytes, const juce::RSAKey& publicKey,
                               const Kind& expected)
{
    // An empty block is no package (and JUCE copies empty blocks through a null pointer).
    if (packageBytes.getSize() == 0 || (juce::int64) packageBytes.getSize() > maxPackageBytes)
        problem = "not a package";
    else
        openFrom(std::make_unique<juce::MemoryInputStream>(packageBytes, true), publicKey, expected);
}

ContentPackage::~ContentPackage() = default;

void ContentPackage::openFrom(std::unique_ptr<juce::InputStream> packageStream, const juce::RSAKey& publicKey,
                              const Kind& expected)
{
    // The length is checked here as well so the file path and the memory path share one size rule.
    const auto packageSize = packageStream->getTotalLength();
    if (packageSize <= 0 || packageSize > maxPackageBytes)
    {
        problem = "not a package";
        return;
    }

    // The ZipFile takes ownership of the stream, hence the release.
    auto archive = std::make_unique<juce::ZipFile>(packageStream.release(), true);
    const auto contentIndex = archive->getIndexOfFileName("content");
    const auto signatureIndex = archive->getIndexOfFileName(PackageSignature::entryName);
    // The hash entry must be present even though only the signature is verified.
    if (contentIndex < 0 || archive->getIndexOfFileName("hash") < 0)
    {
        problem = "not a package";
        return;
    }
    // No falling back to "hash" alone: that would let anyone strip the
    // signature and leave the weaker one.
    juce::MemoryBlock signatureBytes;
    if (signatureIndex < 0 || !readBounded(*archive, signatureIndex, signatureBytes, 64 * 1024))
    {
        problem = "the package is not signed";
        return;
    }
    // For a package of P bytes the content may expand to P times maxContentExpansion plus 1 MiB,
    // but never past maxPackageBytes.
    const auto contentLimit = juce::jmin(maxPackageBytes, packageSize * maxContentExpansion + 1024 * 1024);
    if (!readBounded(*archive, contentIndex, contentBytes, contentLimit))
    {
        problem = "the content cannot be read";
        return;
    }

    if (!PackageSignature::verify(contentBytes, expected.product, expected.type,
                                  UntrustedText::fromBlock(signatureBytes), publicKey))
    {
        contentBytes.reset();
        // The message tells a key below minimumKeyBits apart from a signature that does not match.
        problem = PackageSignature::keyBits(publicKey) < PackageSignature::minimumKeyBits
                      ? "the verifying key is too weak"
                      : "the signature does not match (damaged, altered, or not a " + expected.product + " " +
                            expected.type + " package)";
        return;
    }

    // The inner stream refers to contentBytes without copying, so contentBytes must outlive inner.
    auto innerArchive = std::make_unique<juce::ZipFile>(new juce::MemoryInputStream(contentBytes, false), true);
    if (!readDescription(*innerArchive) || product != expected.product || type != expected.type)
    {
        contentBytes.reset();
        // Clearing every field means a rejected package exposes no partly read description.
        product = module = type = name = author = organization = {};
        revision = 0;
        extraData = {};
        problem = "the description does not name a " + expected.product + " " + expected.type + " package";
        return;
    }

    // outer and inner are set only after every check passes, so a non-null inner marks a usable
    // package.
    outer = std::move(archive);
    inner = std::move(innerArchive);
}

bool ContentPackage::readDescription(juce::ZipFile& archive)
{
    // The false argument makes the lookup match the name's case exactly.
    const auto index = archive.getIndexOfFileName(descriptionEntryName, false);
    juce::MemoryBlock bytes;
    if (index < 0 || !readBounded(archive, index, bytes, 1024 * 1024))
        return false;

    const auto xml = UntrustedText::parseXml(UntrustedText::fromBlock(bytes));
    if (xml == nullptr)
        return false;
    const auto tree = juce::ValueTree::fromXml(*xml);
    if (!tree.isValid())
        return false;

    product = tree.getProperty("product").toString();
    module = tree.getProperty("module").toString();
    type = tree.getProperty("type").toString();
    name = tree.getProperty("name").toString();
    author = tree.getProperty("author").toString();
    organization = tree.getProperty("organization").toString();
    // A missing revision property converts to 0.
    revision = (int) tree.getProperty("revision");

    const auto extra = tree.getChildWithName("ExtraData");
    // Only the first child of ExtraData is kept; an empty or absent ExtraData leaves extraData
    // unset.
    if (extra.isValid() && extra.getNumChildren() > 0)
        extraData = extra.getChild(0);
    return true;
}

const juce::ZipFile::ZipEntry* ContentPackage::findEntry(const juce::String& entryName) const
{
    if (inner == nullptr || entryName == descriptionEntryName)
        return nullptr;
    // getEntry(name) ignores case by default; entries are addressed exactly.
    return inner->getEntry(entryName, false);
}

juce::StringArray ContentPackage::getEntryNames() const
{
    juce::StringArray names;
    if (inner == nullptr)
        return names;
    for (int i = 0; i < inner->getNumEntries(); ++i)
        if (const auto* entry = inner->getEntry(i); entry != nullptr && entry->filename != descriptionEntryName)
            names.add(entry->filename);
    return names;
}

bool ContentPackage::hasEntry(const juce::String& entryName) const
{
    return findEntry(entryName) != nullptr;
}

std::unique_ptr<juce::InputStream> ContentPackage::createEntryStream(const juce::String& entryName) const
{
    if (const auto* entry = findEntry(entryName))
        return std::unique_ptr<juce::InputStream>(inner->createStreamForEntry(*entry));
    return nullptr;
}

bool ContentPackage::readEntry(const juce::String& entryName, juce::MemoryBlock& destination,
                               juce::int64 maxBytes) const
{
    destination.reset();
    const auto* entry = findEntry(entryName);
    if (entry == nullptr)
        return false;
    // readBounded takes an index, so the entry is looked up again by its exact filename.
    return readBounded(*inner, inner->getIndexOfFileName(entry->filename, false), destination, maxBytes);
}

juce::StringArray ContentPackage::findEntries(const juce::String& wildcard, int maxResults) const
{
    juce::StringArray matches;
    for (const auto& entryName : getEntryNames())
    {
        // A maxResults of zero or less returns an empty list.
        if (matches.size() >= maxResults)
            break;
        // The wildcard match ignores case, unlike findEntry, which matches names exactly.
        if (entryName.matchesWildcard(wildcard, true))
            matches.add(entryName);
    }
    return matches;
}
