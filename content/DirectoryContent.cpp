#include "content/DirectoryContent.h"

#include "content/Preset.h"
#include "content/RegularFile.h"
#include "content/SafeFileWriter.h"
#include "content/UntrustedText.h"

DirectoryContent::DirectoryContent(PresetSlotHost& slotHost, const juce::String& sourceName, int slot,
                                   const juce::File& itemFolder, const juce::String& itemExtension,
                                   const juce::File& settingsFolder)
    : ContentSource(slotHost, sourceName, slot, false, true, true, settingsFolder), folder(itemFolder),
      extension(itemExtension)
{
}

void DirectoryContent::scan(bool force)
{
    if (scanned && !force)
        return;

    items.clearQuick();
    if (folder != juce::File())
        for (const auto& file :
             folder.findChildFiles(juce::File::findFiles | juce::File::ignoreHiddenFiles, false, "*" + extension))
            if (isSafeItemName(file.getFileNameWithoutExtension()))
                items.add(createItemFromFile(file));

    sortItems();
    scanned = true;
}

juce::File DirectoryContent::getItemFile(const juce::String& itemName) const
{
    if (folder == juce::File() || !isSafeItemName(itemName))
        return {};
    return folder.getChildFile(itemName + extension);
}

bool DirectoryContent::loadItem(const ContentItem& item)
{
    const auto file = getItemFile(item.name);
    return file.existsAsFile() && loadFile(file);
}

bool DirectoryContent::loadText(const juce::String& xmlText)
{
    return loadFromText(xmlText);
}

bool DirectoryContent::writeItemTags(const juce::String& itemName, const juce::StringArray& tags)
{
    const auto file = getItemFile(itemName);
    return file.existsAsFile() && writeTags(file, tags);
}

bool DirectoryContent::writeItemAuthor(const juce::String& itemName, const juce::String& author)
{
    const auto file = getItemFile(itemName);
    return file.existsAsFile() && writeAuthor(file, author);
}

bool DirectoryContent::writeItemDescription(const juce::String& itemName, const juce::String& description)
{
    const auto file = getItemFile(itemName);
    return file.existsAsFile() && writeDescription(file, description);
}

bool DirectoryContent::renameItemFile(const juce::String& oldName, const juce::String& newName)
{
    if (oldName == newName)
        return false;

    const auto oldFile = getItemFile(oldName);
    const auto newFile = getItemFile(newName);
    if (!oldFile.existsAsFile() || newFile == juce::File())
        return false;

    // A name that differs only in letter case is the same file on
    // case-insensitive file systems; any other existing file is kept.
    if (!oldName.equalsIgnoreCase(newName) && newFile.exists())
        return false;

    return oldFile.moveFileTo(newFile);
}

bool DirectoryContent::deleteItemFile(const ContentItem& item)
{
    const auto file = getItemFile(item.name);
    return file.existsAsFile() && file.deleteFile();
}

bool DirectoryContent::createItemFromCurrent(const juce::String& itemName)
{
    const auto file = getItemFile(itemName);
    if (file == juce::File() || file.exists())
        return false;

    folder.createDirectory();
    if (!writeCurrentTo(file))
        return false;

    items.add(createItemFromFile(file));
    return true;
}

bool DirectoryContent::overwriteItemFromCurrent(const juce::String& itemName)
{
    const auto file = getItemFile(itemName);
    if (!file.existsAsFile() || !writeCurrentTo(file))
        return false;

    refreshItemFromFile(itemName);
    return true;
}

void DirectoryContent::refreshItemFromFile(const juce::String& itemName)
{
    auto* item = findItem(itemName);
    if (item == nullptr)
        return;

    const auto fresh = createItemFromFile(getItemFile(itemName));
    item->name = fresh.name;
    item->tags = fresh.tags;
    item->author = fresh.author;
    item->desc = fresh.desc;
}

bool DirectoryContent::importItemFile(const juce::File& file, const juce::String& itemName)
{
    const auto destination = getItemFile(itemName);
    if (!file.existsAsFile() || destination == juce::File() || destination.exists() || findItem(itemName) != nullptr)
        return false;

    folder.createDirectory();
    auto item = importPreset(file, destination);
    if (!item.has_value())
        return false;

    items.add(*item);
    return true;
}

juce::File DirectoryContent::exportItem(const juce::String& itemName, const juce::File& destinationFolder)
{
    const auto file = getItemFile(itemName);
    if (!file.existsAsFile() || destinationFolder == juce::File())
        return {};

    const auto sourceFolder = destinationFolder.getChildFile(getName());
    const auto destination = sourceFolder.getChildFile(file.getFileName());
    if (!sourceFolder.createDirectory())
        return {};

    // Regular files only: a FIFO in the preset folder would block the copy.
    const auto in = RegularFile::openForReading(file);
    if (in == nullptr || !SafeFileWriter::replaceFromStream(destination, *in, Preset::maxPresetFileBytes))
        return {};
    return destination;
}

juce::String DirectoryContent::getItemText(const juce::String& itemName)
{
    return UntrustedText::fromFile(getItemFile(itemName), Preset::maxPresetFileBytes);
}
