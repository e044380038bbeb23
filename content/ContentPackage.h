#pragma once

#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>
#include <juce_data_structures/juce_data_structures.h>

/** A signed content package (".t7rpkg" presets, ".t7rskin" skins).

    The file is a ZIP archive with the entries "content", a complete inner
    ZIP archive stored as one entry, "signature", its signature for the
    package's product and kind (see PackageSignature), and "hash", the older
    signature kept for the layout's sake. The inner archive holds the items
    and resources by exact entry name, and "__desc__", an XML description.

    Every reader says which product and kind of package it expects: a package
    opens only when its signature is valid for exactly that product and kind
    and its description names them, so a skin package never opens as presets
    and the other way round.

    Packages come from outside: anything that is not a well-formed, correctly
    signed package of bounded size opens as an invalid package with no
    entries, never a crash; getProblem says why. Entry reads are bounded too. */
class ContentPackage
{
  public:
    /** Largest package file and largest inner archive accepted. */
    static constexpr juce::int64 maxPackageBytes = 512 * 1024 * 1024;
    /** The inner archive is stored, so it is about as large as the package;
        one that inflates far beyond that is a zip bomb and is refused. */
    static constexpr juce::int64 maxContentExpansion = 64;
    /** Largest single entry read by readEntry unless the caller asks for less. */
    static constexpr juce::int64 maxEntryBytes = 64 * 1024 * 1024;

    /** The "type" of preset packages (".t7rpkg") in their description. */
    static constexpr const char* presetsType = "presets";
    /** The "type" of skin packages (".t7rskin") in their description. */
    static constexpr const char* skinType = "skin";

    /** What a reader expects: the product the package is for and its kind
        (the description's "product" and "type"). */
    struct Kind
    {
        juce::String product, type;

        /** A preset package of the product. */
        static Kind presets(const juce::String& productName) { return {productName, presetsType}; }
        /** A skin package of the product. */
        static Kind skin(const juce::String& productName) { return {productName, skinType}; }
    };

    /** Opens and verifies the file with the public key; it must be a regular
        file and a package of the expected kind. */
    ContentPackage(const juce::File& file, const juce::RSAKey& publicKey, const Kind& expected);
    /** Opens and verifies package bytes held in memory (tests, fuzzing). */
    ContentPackage(const juce::MemoryBlock& packageBytes, const juce::RSAKey& publicKey, const Kind& expected);
    ~ContentPackage();

    /** True when the package was found, complete, correctly signed and of the expected kind. */
    bool isValid() const noexcept { return inner != nullptr; }
    /** Why the package was refused, in a few words for messages; empty when valid. */
    const juce::String& getProblem() const noexcept { return problem; }

    /** Entry names in archive order, without "__desc__". */
    juce::StringArray getEntryNames() const;
    /** True for an exact (case-sensitive) entry name; never for "__desc__". */
    bool hasEntry(const juce::String& entryName) const;
    /** A stream over the entry, or null (unknown name, "__desc__", invalid package). */
    std::unique_ptr<juce::InputStream> createEntryStream(const juce::String& entryName) const;
    /** Reads the whole entry; false when missing, unreadable or above maxBytes. */
    bool readEntry(const juce::String& entryName, juce::MemoryBlock& destination,
                   juce::int64 maxBytes = maxEntryBytes) const;
    /** Entries whose names match the wildcard ignoring case, at most maxResults. */
    juce::StringArray findEntries(const juce::String& wildcard, int maxResults) const;

    const juce::String& getProduct() const noexcept { return product; }
    const juce::String& getModule() const noexcept { return module; }
    const juce::String& getType() const noexcept { return type; }
    const juce::String& getName() const noexcept { return name; }
    const juce::String& getAuthor() const noexcept { return author; }
    const juce::String& getOrganization() const noexcept { return organization; }
    int getRevision() const noexcept { return revision; }
    const juce::ValueTree& getExtraData() const noexcept { return extraData; }

    /** The name of the description entry inside the inner archive. */
    static const char* const descriptionEntryName;

  private:
    void openFrom(std::unique_ptr<juce::InputStream> packageStream, const juce::RSAKey& publicKey,
                  const Kind& expected);
    bool readDescription(juce::ZipFile& archive);
    const juce::ZipFile::ZipEntry* findEntry(const juce::String& entryName) const;

    std::unique_ptr<juce::ZipFile> outer;
    juce::MemoryBlock contentBytes;
    std::unique_ptr<juce::ZipFile> inner;

    juce::String problem;
    juce::String product, module, type, name, author, organization;
    int revision = 0;
    juce::ValueTree extraData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ContentPackage)
};
