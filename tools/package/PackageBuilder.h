#pragma once

#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>

/** Builds signed content packages (".t7rpkg", ".t7rskin") from a folder.

    The inner archive holds every regular file below the folder (hidden files
    skipped) under its relative path with "/" separators, in sorted order,
    plus the "__desc__" description; the outer archive holds "content" (the
    inner archive, stored) and "hash" (its signature). Entry times are fixed,
    so the same sources and key always give the same bytes. */
struct PackageBuilder
{
    /** The description written to "__desc__". */
    struct Description
    {
        juce::String product, module, type, name, author, organization;
        int revision = 1;
    };

    /** The signature text of content bytes under the private key: the MD5
        digest raised to the private exponent, in lowercase hexadecimal. */
    static juce::String sign(const juce::MemoryBlock& content, const juce::RSAKey& privateKey);

    /** The inner archive of a folder; false when the folder is missing or a file cannot be read. */
    static bool buildContent(const juce::File& folder, const Description& description, juce::MemoryBlock& content);

    /** The complete package: "content" stored, "hash" its signature. */
    static juce::MemoryBlock wrap(const juce::MemoryBlock& content, const juce::String& signature);

    /** Builds and signs the package of a folder into the output file
        (replaced whole); false on any failure. */
    static bool buildPackage(const juce::File& folder, const Description& description, const juce::RSAKey& privateKey,
                             const juce::File& output);
};
