#pragma once

#include "content/DirectoryContent.h"
#include "content/PackageContent.h"
#include "content/PresetSlotHost.h"

namespace PresetsContentDetail
{
template <class PresetClass> ContentItem makeItem(ContentSource& source, const PresetClass& preset)
{
    ContentItem item;
    item.source = &source;
    item.name = preset.getName();
    item.tags = preset.getTags();
    item.author = preset.getAuthor();
    item.desc = preset.getDescription();
    return item;
}

/** True when the file holds a "Preset" root element (read header only). */
bool isPresetFile(const juce::File& file);

/** True when the item is the preset currently loaded in the slot (the name
    parameter's text, without the modified mark, names it). */
bool isCurrentPreset(PresetSlotHost& host, int slot, const juce::String& itemName);
} // namespace PresetsContentDetail

/** The user's preset folder as a content source, over the preset class
    (Preset or a product's subclass carrying extra data). */
template <class PresetClass> class PresetsDirectoryContent : public DirectoryContent
{
  public:
    using DirectoryContent::DirectoryContent;

  protected:
    std::optional<ContentItem> createItemFromFile(const juce::File& file) override
    {
        PresetClass preset(file, manager(), true);
        if (!preset.wasRead())
            return std::nullopt;
        return PresetsContentDetail::makeItem(*this, preset);
    }

    juce::String currentAsText() override { return current().toXmlText(manager()); }

    bool writeCurrentTo(const juce::File& file) override { return current().saveToFile(file, manager()); }

    std::optional<ContentItem> importPreset(const juce::File& source, const juce::File& destination) override
    {
        // Anything that is not a preset is refused rather than copied in as an empty one.
        if (!PresetsContentDetail::isPresetFile(source))
            return std::nullopt;

        PresetClass preset(source, manager(), false);
        if (!preset.wasRead())
            return std::nullopt;
        if (const auto version = getHost().getPresetSlotVersion(getPresetSlot()); version.isNotEmpty())
            preset.setVersion(version);
        if (!preset.saveToFile(destination, manager()))
            return std::nullopt;

        preset.setName(destination.getFileNameWithoutExtension());
        return PresetsContentDetail::makeItem(*this, preset);
    }

    // A preset the reader refuses is not loaded, whichever way it is asked for.
    bool loadFile(const juce::File& file) override
    {
        PresetClass preset(file, manager(), false);
        if (!preset.wasRead())
            return false;
        getHost().loadPresetIntoSlot(preset, getPresetSlot(), true);
        return true;
    }

    bool loadFromText(const juce::String& xmlText) override
    {
        PresetClass preset(xmlText, manager(), false, {});
        if (!preset.wasRead())
            return false;
        getHost().loadPresetIntoSlot(preset, getPresetSlot(), true);
        return true;
    }

    bool writeTags(const juce::File& file, const juce::StringArray& tags) override
    {
        return rewrite(file, [&](PresetClass& preset) { preset.setTags(tags); });
    }

    bool writeAuthor(const juce::File& file, const juce::String& author) override
    {
        return rewrite(file, [&](PresetClass& preset) { preset.setAuthor(author); });
    }

    bool writeDescription(const juce::File& file, const juce::String& description) override
    {
        return rewrite(file, [&](PresetClass& preset) { preset.setDescription(description); });
    }

  private:
    ParameterManager& manager() { return getHost().getParameterManager(); }

    PresetClass current()
    {
        PresetClass preset;
        getHost().fillPresetFromSlot(preset, getPresetSlot());
        return preset;
    }

    template <typename Change> bool rewrite(const juce::File& file, Change&& change)
    {
        if (!PresetsContentDetail::isPresetFile(file))
            return false;

        // The full document is read and written back around the change, so
        // whatever this version does not understand survives the edit.
        PresetClass preset(file, manager(), false);
        if (!preset.wasRead())
            return false;
        change(preset);
        if (!preset.saveToFile(file, manager()))
            return false;

        // The slot remembers the metadata of the preset it holds; editing
        // another item must not change what the next save writes.
        if (PresetsContentDetail::isCurrentPreset(getHost(), getPresetSlot(), preset.getName()))
            getHost().setPresetSlotMetadata(getPresetSlot(), preset.getTags(), preset.getAuthor(),
                                            preset.getDescription());
        return true;
    }
};

/** The signed factory package as a content source, over the preset class. */
template <class PresetClass> class PresetsPackageContent : public PackageContent
{
  public:
    using PackageContent::PackageContent;

  protected:
    std::optional<ContentItem> createItemFromStream(juce::InputStream& stream, const juce::String& itemName) override
    {
        PresetClass preset(stream, getHost().getParameterManager(), true, itemName);
        if (!preset.wasRead())
            return std::nullopt;
        return PresetsContentDetail::makeItem(*this, preset);
    }

    bool loadStream(juce::InputStream& stream, const juce::String& itemName) override
    {
        PresetClass preset(stream, getHost().getParameterManager(), false, itemName);
        if (!preset.wasRead())
            return false;
        getHost().loadPresetIntoSlot(preset, getPresetSlot(), true);
        return true;
    }
};
