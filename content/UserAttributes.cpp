#include "content/UserAttributes.h"

#include "content/SafeFileWriter.h"
#include "content/UntrustedText.h"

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
    if (enabled && names.addIfNotAlreadyThere(itemName))
        changed();
}

void ContentSource::UserAttributes::remove(const juce::String& itemName)
{
    if (!enabled || !names.contains(itemName))
        return;
    names.removeString(itemName);
    changed();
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
    if (!enabled || !names.contains(oldName))
        return;
    names.removeString(oldName);
    names.addIfNotAlreadyThere(newName);
    changed();
}

void ContentSource::UserAttributes::load(const juce::StringArray& itemNames)
{
    if (!enabled)
        return;

    // Names whose save failed would be lost by reading the old file over them.
    if (file != juce::File() && !unsaved)
    {
        names.clear();
        if (const auto text = UntrustedText::fromFile(file, 16 * 1024 * 1024); text.isNotEmpty())
            if (const auto xml = UntrustedText::parseXml(text))
                readTree(juce::ValueTree::fromXml(*xml));
    }

    if (!itemNames.isEmpty())
        prune(itemNames);
}

void ContentSource::UserAttributes::readTree(const juce::ValueTree& tree)
{
    if (!tree.hasType("UserAttributes"))
        return;
    for (const auto& child : tree)
        if (child.hasType("item"))
            names.addIfNotAlreadyThere(child.getProperty("name").toString());
}

juce::ValueTree ContentSource::UserAttributes::toValueTree() const
{
    juce::ValueTree tree("UserAttributes");
    tree.setProperty("name", name, nullptr);
    for (const auto& itemName : getNames())
    {
        juce::ValueTree item("item");
        item.setProperty("name", itemName, nullptr);
        tree.appendChild(item, nullptr);
    }
    return tree;
}

void ContentSource::UserAttributes::fromValueTree(const juce::ValueTree& tree, const juce::StringArray& itemNames)
{
    if (!enabled)
        return;
    names.clear();
    readTree(tree);
    if (!itemNames.isEmpty())
        prune(itemNames);
}

void ContentSource::UserAttributes::prune(const juce::StringArray& itemNames)
{
    for (int i = names.size(); --i >= 0;)
        if (!itemNames.contains(names[i]))
            names.remove(i);
}

bool ContentSource::UserAttributes::save()
{
    if (!enabled || file == juce::File())
        return false;

    file.getParentDirectory().createDirectory();
    if (!SafeFileWriter::replaceWithText(file, toValueTree().toXmlString()))
        return false;
    unsaved = false;
    return true;
}

juce::StringArray ContentSource::UserAttributes::getNames() const
{
    auto sorted = names;
    sorted.sortNatural();
    return sorted;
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
