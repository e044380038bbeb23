/*
 * Serves each resource lookup from one ContentPackage that getPackage creates on first use and
 * checks with the stored public key. It is built from the in-memory bytes when there is no path,
 * and otherwise from the absolute path. getImage caches decoded images by name and charges the
 * skin's pixel budget from the PNG header before decoding. loadText caps reads at the layout size
 * limit, and loadLayout parses that text with the required root tag.
 */
#include "skin/PackageSkin.h"

#include "content/ContentPackage.h"
#include "content/PackageSignature.h"
#include "content/UntrustedText.h"
#include "skin/LayoutDocument.h"
#include "skin/SkinFormat.h"
#include "skin/SkinImageDecoder.h"

namespace
{
// More layouts than any skin holds; the list is only ever scanned.
constexpr int maxLayouts = 1000;
} // namespace

PackageSkin::PackageSkin (const juce::String& path, ParameterManager* manager)
    : PackageSkin (path, manager, PackageSignature::getPackagePublicKey())
{
}

PackageSkin::PackageSkin (const juce::String& path, ParameterManager* manager, const juce::RSAKey& key)
    : Skin (manager), packagePath (path), publicKey (key)
{
}

PackageSkin::PackageSkin (const juce::MemoryBlock& bytes, ParameterManager* manager, const juce::RSAKey& key)
    : Skin (manager), packageBytes (bytes), publicKey (key)
{
}

PackageSkin::~PackageSkin() = default;

ContentPackage& PackageSkin::getPackage()
{
    // A relative or empty path names no file: nothing is opened relative to
    // whatever the host's working folder happens to be.
    if (package == nullptr && packagePath.isEmpty() && packageBytes.getSize() > 0)
        package = std::make_unique<ContentPackage> (packageBytes, publicKey,
                                                    ContentPackage::Kind::skin (SkinFormat::productName));
    // Empty bytes with no path also end here, with a default File.
    if (package == nullptr)
        package = std::make_unique<ContentPackage> (
            juce::File::isAbsolutePath (packagePath) ? juce::File (packagePath) : juce::File(), publicKey,
            ContentPackage::Kind::skin (SkinFormat::productName));
    return *package;
}

bool PackageSkin::isPackageValid()
{
    return getPackage().isValid();
}

juce::Image PackageSkin::getImage (const juce::String& name)
{
    // Hits include names remembered as null, so imageLookups counts only misses: three calls for
    // one decodable name give 1 lookup and 1 decode.
    if (images.contains (name))
        return images[name];

    ++imageLookups;
    auto& p = getPackage();
    // An absent entry is not cached and is searched for again on the next call.
    if (! p.hasEntry (name))
        return {};

    juce::MemoryBlock bytes;
    p.readEntry (name, bytes);
    // The skin's total is charged from the size the header announces, before
    // anything is allocated for the pixels (an image over its own limit is
    // refused by the decoder unread and costs nothing).
    int width = 0, height = 0;
    // Only a readable header within the decoder's limits is charged, 1000 × 1000 as 1,000,000
    // pixels. A refused charge caches a null image, while other headers go straight to the
    // decoder.
    if (SkinImageDecoder::readPngSize (bytes.getData(), bytes.getSize(), width, height) && width > 0 && height > 0
        && width <= SkinImageDecoder::maxSide && height <= SkinImageDecoder::maxSide
        && (juce::int64) width * height <= SkinImageDecoder::maxPixels
        && ! chargeDecodedPixels ((juce::int64) width * height))
    {
        images.set (name, {});
        return {};
    }
    // Counts decode attempts, including those that yield a null image.
    ++imagesDecoded;
    images.set (name, SkinImageDecoder::decode (bytes));
    return images[name];
}

bool PackageSkin::hasResource (const juce::String& name)
{
    for (const auto& entry : getPackage().getEntryNames())
        if (entry.equalsIgnoreCase (name))
            return true;
    return false;
}

juce::String PackageSkin::loadText (const juce::String& name)
{
    juce::MemoryBlock bytes;
    if (! getPackage().readEntry (name, bytes, LayoutDocument::maxLayoutBytes))
        return {};
    return UntrustedText::fromBlock (bytes);
}

juce::StringArray PackageSkin::getLayoutNames()
{
    return getPackage().findEntries (SkinFormat::layoutWildcard, maxLayouts);
}

juce::ValueTree PackageSkin::loadLayout (const juce::String& name)
{
    const auto layouts = getLayoutNames();
    if (layouts.isEmpty())
        return {};
    // A given name must match a listed layout exactly; only an empty name falls back to the first.
    if (name.isNotEmpty() && ! layouts.contains (name))
        return {};
    return LayoutDocument::parse (loadText (name.isEmpty() ? layouts[0] : name), SkinFormat::layoutRootTag);
}

void PackageSkin::readResource (const juce::String& name, juce::MemoryBlock& destination)
{
    juce::MemoryBlock bytes;
    // A failed read leaves the destination as it was; a successful one appends rather than
    // replaces.
    if (getPackage().readEntry (name, bytes))
        destination.append (bytes.getData(), bytes.getSize());
}

juce::int64 PackageSkin::getDecodedImageBytes() const
{
    juce::int64 total = 0;
    // Counts four bytes per pixel of each valid image, so 100 × 50 gives 20,000; null entries add
    // nothing.
    for (juce::HashMap<juce::String, juce::Image>::Iterator i (images); i.next();)
        if (i.getValue().isValid())
            total += (juce::int64) i.getValue().getWidth() * i.getValue().getHeight() * 4;
    return total;
}
