#include "content/UserAttributes.h"

#include "content/SafeFileWriter.h"
#include "content/SettingsFolderLock.h"
#include "content/UntrustedText.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr juce::int64 maxSetFileBytes = 16 * 1024 * 1024;
}

ContentSource::UserAttributes::UserAttributes(const juce::String& setName, const juce::File& setFile, bool isEnabled)
    : name(setName), file(setFile), enabled(isEnabled)
{
}

ContentSource::UserAttributes::~UserAttributes()
{
    cancelPendingUpdate();
}

void ContentSource::UserAttributes::add(const juce::String& itemName)
{
    if (enabled && names.insert(itemName).second)
        edit(itemName, true);
}

void ContentSource::UserAttributes::remove(const juce::String& itemName)
{
    if (enabled && names.erase(itemName) != 0)
        edit(itemName, false);
}

void ContentSource::UserAttributes::set(const juce::String& itemName, bool shouldContain)
{
    if (shouldContain)
        add(itemName);
    else
        remove(itemName);
}

void ContentSource::UserAttributes::rename(const juce::String& oldName, const juce::String& newName)
{
    if (!enabled || oldName == newName || names.erase(oldName) == 0)
        return;
    names.insert(newName);
    if (file != juce::File())
        pendingEdits.emplace_back(oldName, false);
    edit(newName, true);
}

void ContentSource::UserAttributes::edit(const juce::String& itemName, bool added)
{
    if (file != juce::File())
        pendingEdits.emplace_back(itemName, added);
    if (prunesToLastNames && added)
        lastItemNames.insert(itemName);
    changed();
}

void ContentSource::UserAttributes::applyPendingEdits(NameSet& target) const
{
    for (const auto& [itemName, added] : pendingEdits)
    {
        if (added)
            target.insert(itemName);
        else
            target.erase(itemName);
    }
}

void ContentSource::UserAttributes::load(const juce::StringArray& itemNames)
{
    if (!enabled)
        return;

    if (file != juce::File())
    {
        // Stamped before reading: a write that lands while reading counts as a change.
        readStamp = FolderListing::stampOfFile(file);
        names = readFile();
        applyPendingEdits(names);
    }

    if (!itemNames.isEmpty())
        prune(itemNames);
}

bool ContentSource::UserAttributes::reloadIfChanged()
{
    if (!enabled || file == juce::File() || FolderListing::stampOfFile(file) == readStamp)
        return false;
    readStamp = FolderListing::stampOfFile(file);
    names = readFile();
    applyPendingEdits(names);
    pruneToLastNames();
    return true;
}

ContentSource::UserAttributes::NameSet ContentSource::UserAttributes::readFile() const
{
    NameSet read;
    if (const auto text = UntrustedText::fromFile(file, maxSetFileBytes); text.isNotEmpty())
        if (const auto xml = UntrustedText::parseXml(text))
            readTree(juce::ValueTree::fromXml(*xml), read);
    return read;
}

void ContentSource::UserAttributes::readTree(const juce::ValueTree& tree, NameSet& target)
{
    if (!tree.hasType("UserAttributes"))
        return;
    for (const auto& child : tree)
        if (child.hasType("item"))
            target.insert(child.getProperty("name").toString());
}

juce::StringArray ContentSource::UserAttributes::sorted(const NameSet& set)
{
    std::vector<juce::String> ordered(set.begin(), set.end());
    // Natural order ignoring case, and a fixed order for names differing only
    // in case, so that the same set always writes the same file.
    std::sort(ordered.begin(), ordered.end(),
              [](const juce::String& a, const juce::String& b)
              {
                  const auto natural = a.compareNatural(b);
                  return natural != 0 ? natural < 0 : a.compare(b) < 0;
              });
    juce::StringArray result;
    result.ensureStorageAllocated((int) ordered.size());
    for (auto& itemName : ordered)
        result.add(std::move(itemName));
    return result;
}

juce::ValueTree ContentSource::UserAttributes::makeTree(const NameSet& set) const
{
    juce::ValueTree tree("UserAttributes");
    tree.setProperty("name", name, nullptr);
    for (const auto& itemName : sorted(set))
    {
        juce::ValueTree item("item");
        item.setProperty("name", itemName, nullptr);
        tree.appendChild(item, nullptr);
    }
    return tree;
}

juce::ValueTree ContentSource::UserAttributes::toValueTree() const
{
    return makeTree(names);
}

void ContentSource::UserAttributes::fromValueTree(const juce::ValueTree& tree, const juce::StringArray& itemNames)
{
    if (!enabled)
        return;
    names.clear();
    readTree(tree, names);
    if (!itemNames.isEmpty())
        prune(itemNames);
}

void ContentSource::UserAttributes::prune(const juce::StringArray& itemNames)
{
    lastItemNames = NameSet(itemNames.begin(), itemNames.end());
    prunesToLastNames = true;
    pruneToLastNames();
}

void ContentSource::UserAttributes::pruneToLastNames()
{
    if (!prunesToLastNames)
        return;
    for (auto i = names.begin(); i != names.end();)
        i = lastItemNames.count(*i) == 0 ? names.erase(i) : std::next(i);
}

bool ContentSource::UserAttributes::save()
{
    if (!enabled || file == juce::File())
        return false;

    const auto folder = file.getParentDirectory();
    folder.createDirectory();
    NameSet merged;
    {
        // Another instance may have written since this one read: its marks
        // stay, this instance's own edits go on top.
        const SettingsFolderLock lock(folder);
        merged = readFile();
        applyPendingEdits(merged);
        if (!SafeFileWriter::replaceWithText(file, makeTree(merged).toXmlString()))
            return false;
        readStamp = FolderListing::stampOfFile(file);
    }
    pendingEdits.clear();
    unsaved = false;
    names = std::move(merged);
    pruneToLastNames();
    return true;
}

juce::StringArray ContentSource::UserAttributes::getNames() const
{
    return sorted(names);
}

void ContentSource::UserAttributes::changed()
{
    if (file != juce::File())
        unsaved = true;
    triggerAsyncUpdate();
}

void ContentSource::UserAttributes::handleAsyncUpdate()
{
    if (file != juce::File())
        save();
    if (onChanged)
        onChanged();
}
