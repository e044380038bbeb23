#pragma once

#include "content/ContentPackage.h"
#include "content/ContentSource.h"

#include <optional>

/** A read-only content source over a signed package file. The package stays
    open for the life of the source; an unverifiable or unreadable package
    gives a source without items. Users may still tag items (kept apart, in
    the user-tagging store), mark favourites and pin items. */
class PackageContent : public ContentSource
{
  public:
    PackageContent(PresetSlotHost& host, const juce::String& name, int presetSlot, const juce::File& packageFile,
                   const juce::String& extension, const juce::File& settingsFolder, const juce::RSAKey& publicKey,
                   const ContentPackage::Kind& packageKind);

    /** The factory package in a folder: "Presets.t7rpkg", else the first file
        matching "*Factory*.t7rpkg"; an empty File when neither exists. */
    static juce::File findFactoryPackage(const juce::File& factoryFolder);

    juce::StringArray getBuiltInTags() const override { return builtInTags; }
    /** Walks the package entries in archive order, taking those with the item extension. */
    void scan(bool force) override;
    bool loadItem(const ContentItem& item) override;
    /** Writes the entry's bytes to folder/(source name)/(item name + extension). */
    juce::File exportItem(const juce::String& itemName, const juce::File& folder) override;
    juce::String getItemText(const juce::String& itemName) override;

    const ContentPackage& getPackage() const noexcept { return package; }
    /** The archive entry holding the item, or the empty text. */
    juce::String getEntryNameOf(const juce::String& itemName) const;

  protected:
    /** An item from the stream's header, named as given; nothing when the
        reader refuses the entry. */
    virtual std::optional<ContentItem> createItemFromStream(juce::InputStream& stream,
                                                            const juce::String& itemName) = 0;
    /** Reads the whole item from the stream and applies it to the slot. */
    virtual bool loadStream(juce::InputStream& stream, const juce::String& itemName) = 0;

  private:
    ContentPackage package;
    const juce::String extension;
    bool scanned = false;
    juce::StringArray builtInTags;
    juce::StringPairArray entryByItem;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PackageContent)
};
