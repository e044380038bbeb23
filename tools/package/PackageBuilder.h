#pragma once

#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>

/** Builds signed content packages (".t7rpkg", ".t7rskin") from a folder.

    The inner archive holds every regular file below the folder (hidden
    files skipped; symbolic links, FIFOs and devices never followed or
    packed, so a planted link cannot pull the signing key or any other file
    into a package) under its relative path with "/" separators, in sorted
    order, plus the "__desc__" description. The outer archive holds
    "content" (the inner archive, stored), "signature" (RSASSA-PKCS1-v1_5
    with SHA-256 over the content for the description's product and type)
    and "hash" (the older signature, kept for the layout). Entry times are
    fixed, so the same sources and key always give the same bytes. */
struct PackageBuilder
{
    /** The description written to "__desc__". */
    struct Description
    {
        juce::String product, module, type, name, author, organization;
        int revision = 1;
    };

    /** The "signature" text of content bytes for a product and kind under
        the private key; empty when the key is below the minimum size. */
    static juce::String sign(const juce::MemoryBlock& content, const juce::String& product, const juce::String& kind,
                             const juce::RSAKey& privateKey);

    /** The "hash" text: the MD5 digest raised to the private exponent. */
    static juce::String signLegacyHash(const juce::MemoryBlock& content, const juce::RSAKey& privateKey);

    /** The inner archive of a folder; false when the folder is missing or a
        file cannot be read. Paths that were not packed because they are not
        regular files or real folders are added to skipped, when given. */
    static bool buildContent(const juce::File& folder, const Description& description, juce::MemoryBlock& content,
                             juce::StringArray* skipped = nullptr);

    /** The complete package: "content" stored, then "signature" and "hash". */
    static juce::MemoryBlock wrap(const juce::MemoryBlock& content, const juce::String& signature,
                                  const juce::String& legacyHash);

    /** Signs content for a product and kind and wraps it; empty on failure. */
    static juce::MemoryBlock signAndWrap(const juce::MemoryBlock& content, const juce::String& product,
                                         const juce::String& kind, const juce::RSAKey& privateKey);

    /** Builds and signs the package of a folder into the output file
        (replaced whole); false on any failure. */
    static bool buildPackage(const juce::File& folder, const Description& description, const juce::RSAKey& privateKey,
                             const juce::File& output, juce::StringArray* skipped = nullptr);
};
