/*
 * Lists a signed package's entries as items and rereads an entry whenever an item is loaded,
 * exported or shown as text. scan keeps entries whose file name carries the item extension and a
 * safe item name, and has the subclass parse each one's header. It records which entry holds each
 * item in entryByItem, which the other methods look items up through. scan does this work once
 * unless forced.
 */
#include "content/PackageContent.h"

#include "content/Preset.h"
#include "content/SafeFileWriter.h"
#include "content/UntrustedText.h"

PackageContent::PackageContent(PresetSlotHost& slotHost, const juce::String& sourceName, int slot,
                               const juce::File& packageFile, const juce::String& itemExtension,
                               const juce::File& settingsFolder, const juce::RSAKey& publicKey,
                               const ContentPackage::Kind& packageKind)
    : ContentSource(slotHost, sourceName, slot, true, true, true, settingsFolder),
      package(packageFile, publicKey, packageKind),
      extension(itemExtension)
{
}

juce::File PackageContent::findFactoryPackage(const juce::File& factoryFolder)
{
    if (factoryFolder == juce::File() || !factoryFolder.isDirectory())
        return {};

    // The preferred name wins even when other factory packages sit beside it.
    const auto preferred = factoryFolder.getChildFile("Presets.t7rpkg");
    if (preferred.existsAsFile())
        return preferred;

    auto candidates = factoryFolder.findChildFiles(juce::File::findFiles, false, "*Factory*.t7rpkg");
    // Sorted, so the same folder always picks the same package, whatever order the directory lists
    // them in.
    candidates.sort();
    return candidates.isEmpty() ? juce::File() : candidates.getFirst();
}

void PackageContent::scan(bool force)
{
    if (scanned && !force)
        return;

    // A forced rescan starts from nothing, so entries gone from the package leave no items or tags
    // behind.
    items.clearQuick();
    builtInTags.clear();
    entryByItem.clear();

    for (const auto& entryName : package.getEntryNames())
    {
        // Only the part after the last "/" and before the last "." names the
        // item, so folder names (even "../") never reach a file path.
        const auto fileName = entryName.fromLastOccurrenceOf("/", false, false);
        // The length check refuses a file named just the extension, which would give an empty item
        // name.
        if (!fileName.endsWith(extension) || fileName.length() <= extension.length())
            continue;
        // The extension must be exactly the text from the last dot on, so cutting at that dot
        // below removes it and nothing more.
        if (fileName.fromLastOccurrenceOf(".", true, false) != extension)
            continue;

        const auto itemName = fileName.upToLastOccurrenceOf(".", false, false);
        // When two entries give the same item name, the first in archive order is kept.
        if (!isSafeItemName(itemName) || findItem(itemName) != nullptr)
            continue;

        auto stream = package.createEntryStream(entryName);
        if (stream == nullptr)
            continue;

        const auto item = createItemFromStream(*stream, itemName);
        if (!item)
            continue;
        for (const auto& tag : item->tags)
            builtInTags.addIfNotAlreadyThere(tag);
        entryByItem.set(itemName, entryName);
        items.add(*item);
    }

    sortItems();
    rememberOwnTags();
    scanned = true;
}

juce::String PackageContent::getEntryNameOf(const juce::String& itemName) const
{
    return entryByItem.getValue(itemName, {});
}

bool PackageContent::loadItem(const ContentItem& item)
{
    const auto entryName = getEntryNameOf(item.name);
    if (entryName.isEmpty())
        return false;
    auto stream = package.createEntryStream(entryName);
    return stream != nullptr && loadStream(*stream, item.name);
}

juce::File PackageContent::exportItem(const juce::String& itemName, const juce::File& destinationFolder)
{
    const auto* item = findItem(itemName);
    const auto entryName = item != nullptr ? getEntryNameOf(item->name) : juce::String();
    // The name is checked again because it becomes part of a file path here.
    if (entryName.isEmpty() || destinationFolder == juce::File() || !isSafeItemName(item->name))
        return {};

    juce::MemoryBlock bytes;
    if (!package.readEntry(entryName, bytes, Preset::maxPresetFileBytes))
        return {};

    const auto sourceFolder = destinationFolder.getChildFile(getName());
    const auto destination = sourceFolder.getChildFile(item->name + extension);
    // Written into a folder named after the source, which is created first if it does not exist
    // yet.
    if (!sourceFolder.createDirectory() ||
        !SafeFileWriter::replaceWithData(destination, bytes.getData(), bytes.getSize()))
        return {};
    return destination;
}

juce::String PackageContent::getItemText(const juce::String& itemName)
{
    const auto* item = findItem(itemName);
    juce::MemoryBlock bytes;
    if (item == nullptr || !package.readEntry(getEntryNameOf(item->name), bytes, Preset::maxPresetFileBytes))
        return {};
    return UntrustedText::fromBlock(bytes);
}
