#pragma once

#include "skin/Skin.h"

#include <juce_cryptography/juce_cryptography.h>

class ContentPackage;

/** A skin whose resources are the entries of a signed skin package
    (".t7rskin", the container of content packages).

    The package is opened on first use, once: a missing, malformed or
    unverifiable file leaves a skin without resources, whose every lookup
    finds nothing and whose editor panel is null. Entries are found by exact
    name, except hasResource, which ignores case. Images are decoded once and
    cached by name; fonts are cached by Skin. */
class PackageSkin : public Skin
{
public:
    /** Stores the path and the manager; opens nothing yet. Packages are
        checked with the public key compiled into the program. */
    PackageSkin (const juce::String& packagePath, ParameterManager* parameterManager);
    /** The same with another public key (tests, tools). */
    PackageSkin (const juce::String& packagePath, ParameterManager* parameterManager, const juce::RSAKey& publicKey);
    /** A skin over package bytes held in memory (tests, fuzzing); the path stays empty. */
    PackageSkin (const juce::MemoryBlock& packageBytes, ParameterManager* parameterManager,
                 const juce::RSAKey& publicKey);
    ~PackageSkin() override;

    /** The cached or newly decoded image of an entry (exact name); a null image
        when the entry is absent (looked for again next time) or does not decode
        (remembered as null). */
    juce::Image getImage (const juce::String& name) override;
    /** True when an entry has this name ignoring case ("__desc__" excepted). */
    bool hasResource (const juce::String& name) override;
    /** The whole entry as text, or the empty text. */
    juce::String loadText (const juce::String& name) override;
    /** The layout entry of that exact name, or the first layout for an empty
        name; invalid when there is none, it is not XML or its root is not
        "PluginEditor". */
    juce::ValueTree loadLayout (const juce::String& name) override;
    /** Appends the whole entry; nothing when it is absent. */
    void readResource (const juce::String& name, juce::MemoryBlock& destination) override;

    const juce::String& getPackagePath() const noexcept { return packagePath; }
    /** Opens the package if needed; true when it verified. */
    bool isPackageValid();
    /** The layout entries in archive order. */
    juce::StringArray getLayoutNames();

    /** How many image entries were looked up and how many were decoded
        (cache statistics for tests and benchmarks). */
    int getNumImageLookups() const noexcept { return imageLookups; }
    int getNumImagesDecoded() const noexcept { return imagesDecoded; }
    /** Bytes of the decoded images held in the cache (each name once). */
    juce::int64 getDecodedImageBytes() const;

private:
    ContentPackage& getPackage();

    juce::String packagePath;
    juce::MemoryBlock packageBytes;
    juce::RSAKey publicKey;
    std::unique_ptr<ContentPackage> package;
    juce::HashMap<juce::String, juce::Image> images { 101 };
    int imageLookups = 0;
    int imagesDecoded = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PackageSkin)
};
