/*
 * Keeps a named set of item names, either held only in state or mirrored to an XML file that
 * several instances share. Each edit updates names at once and, when there is a file, is queued in
 * pendingEdits; changed() then schedules one asynchronous save for the whole burst. save()
 * re-reads the file under the folder lock, applies the queued edits onto fileNames and fileOrder,
 * writes the result and then calls onChanged. A content digest lets readFileIfChanged skip parsing
 * when the text is unchanged. Pruning narrows only the shown names; the file's names are left
 * alone.
 */
#include "content/UserAttributes.h"

#include "content/SafeFileWriter.h"
#include "content/SettingsFolderLock.h"
#include "content/SettingsXmlWriter.h"
#include "content/TextDigest.h"
#include "content/UntrustedText.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace
{
// Serves as both the reading limit and the size check on each write, 16 × 1024 × 1024 = 16,777,216
// bytes, so a file this set writes can always be read back.
constexpr juce::int64 maxSetFileBytes = 16 * 1024 * 1024;

/** The item names of a "UserAttributes" element, in its order, each once. */
template <typename Element, typename NameOf>
std::vector<juce::String> readNames(const Element& root, NameOf&& nameOf, std::unordered_set<juce::String>& seen)
{
    // seen is the caller's own set, so it is filled as a side effect. A repeated name keeps its
    // first position: items A, B, A give the order [A, B] and the set {A, B}.
    std::vector<juce::String> ordered;
    for (const auto& child : root)
        if (const auto itemName = nameOf(child); itemName.has_value() && seen.insert(*itemName).second)
            ordered.push_back(*itemName);
    return ordered;
}

/** More edits than this re-sort the whole order instead of one insert each. */
constexpr size_t maxIncrementalEdits = 64;
} // namespace

ContentSource::UserAttributes::UserAttributes(const juce::String& setName, const juce::File& setFile, bool isEnabled)
    : name(setName), file(setFile), enabled(isEnabled)
{
}

ContentSource::UserAttributes::~UserAttributes()
{
    // A change that is still waiting for its asynchronous save when the set is destroyed is not
    // written here.
    cancelPendingUpdate();
}

void ContentSource::UserAttributes::add(const juce::String& itemName)
{
    // A name already in the set adds nothing, so it is not queued and does not trigger a save.
    if (enabled && names.insert(itemName).second)
    {
        // While the order is not built, it is left alone; getOrder() rebuilds it from names when
        // it is next asked for.
        if (orderHoldsNames)
            order.insert(itemName);
        edit(itemName, true);
    }
}

void ContentSource::UserAttributes::remove(const juce::String& itemName)
{
    if (enabled && names.erase(itemName) != 0)
    {
        if (orderHoldsNames)
            order.erase(itemName);
        edit(itemName, false);
    }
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
    if (orderHoldsNames)
    {
        order.erase(oldName);
        order.insert(newName);
    }
    // The removal of the old name is queued directly rather than through edit(), so that one
    // rename calls changed() only once, through the addition of the new name.
    if (file != juce::File())
        pendingEdits.emplace_back(oldName, false);
    edit(newName, true);
}

void ContentSource::UserAttributes::edit(const juce::String& itemName, bool added)
{
    if (file != juce::File())
        pendingEdits.emplace_back(itemName, added);
    // A name added while pruning is active joins the kept names, so the next pruneToLastNames()
    // does not drop it just because it is not in the listed items.
    if (prunesToLastNames && added)
        lastItemNames.insert(itemName);
    changed();
}

void ContentSource::UserAttributes::applyPendingEdits(NameSet& target) const
{
    // Edits are applied in the order they were made, so the last one for a name wins: adding X and
    // then removing X leaves X out.
    for (const auto& [itemName, added] : pendingEdits)
    {
        if (added)
            target.insert(itemName);
        else
            target.erase(itemName);
    }
}

bool ContentSource::UserAttributes::readFileIfChanged()
{
    // Stamped before reading: a write that lands while reading counts as a change.
    readStamp = FolderListing::stampOfFile(file);
    const auto text = UntrustedText::fromFile(file, maxSetFileBytes);
    const auto digest = textDigest(text);
    // When the digest matches, fileNames and fileOrder are still what the file holds, so nothing
    // is parsed.
    if (fileKnown && digest == readDigest)
        return false;
    readDigest = digest;
    fileKnown = true;
    fileNames.clear();
    std::vector<juce::String> ordered;
    // An empty text, a text that does not parse, or a root with another tag leaves the file's
    // names empty. This still counts as a change.
    if (text.isNotEmpty())
        if (const auto xml = UntrustedText::parseXml(text); xml != nullptr && xml->hasTagName("UserAttributes"))
            ordered = readNames(xml->getChildIterator(),
                                [](const juce::XmlElement* child)
                                {
                                    return child->hasTagName("item")
                                               ? std::optional<juce::String>(child->getStringAttribute("name"))
                                               : std::nullopt;
                                },
                                fileNames);
    fileOrder.assign(std::move(ordered));
    return true;
}

void ContentSource::UserAttributes::takeNamesFromFile()
{
    names = fileNames;
    // With no queued edits, the file's order is exactly the order of names. Otherwise names gets
    // the edits on top and the order is rebuilt lazily.
    if (pendingEdits.empty())
    {
        order = fileOrder;
        orderHoldsNames = true;
    }
    else
    {
        applyPendingEdits(names);
        orderHoldsNames = false;
    }
}

void ContentSource::UserAttributes::load(const juce::StringArray& itemNames)
{
    if (!enabled)
        return;

    if (file != juce::File())
    {
        // Nothing to do when neither the file nor the listed items changed:
        // the names already hold the file's with this set's edits on top.
        const auto sameItems = itemNames.isEmpty() ? !prunesToLastNames
                                                   : prunesToLastNames && itemNames == lastItemList;
        if (!readFileIfChanged() && sameItems)
            return;
        takeNamesFromFile();
    }

    if (!itemNames.isEmpty())
        prune(itemNames);
}

bool ContentSource::UserAttributes::reloadIfChanged()
{
    // Without a known file state, because nothing was read yet or the last write failed, the stamp
    // is not trusted and the file is read.
    if (!enabled || file == juce::File() || (fileKnown && FolderListing::stampOfFile(file) == readStamp))
        return false;
    // The result is ignored: a changed stamp with the same text still rebuilds names, which is
    // harmless.
    readFileIfChanged();
    takeNamesFromFile();
    pruneToLastNames();
    return true;
}

const NaturalNameOrder& ContentSource::UserAttributes::getOrder() const
{
    if (!orderHoldsNames)
    {
        // The names are rebuilt from the unordered set. The order is mutable so that this const
        // getter can fill it.
        order.assign(std::vector<juce::String>(names.begin(), names.end()));
        orderHoldsNames = true;
    }
    return order;
}

juce::ValueTree ContentSource::UserAttributes::toValueTree() const
{
    juce::ValueTree tree("UserAttributes");
    tree.setProperty("name", name, nullptr);
    for (const auto& itemName : getOrder().get())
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
    // The queued edits and the file are not touched: only the shown names are replaced.
    names.clear();
    std::vector<juce::String> ordered;
    if (tree.hasType("UserAttributes"))
    {
        names.reserve((size_t) tree.getNumChildren());
        ordered = readNames(tree,
                            [](const juce::ValueTree& child)
                            {
                                return child.hasType("item")
                                           ? std::optional<juce::String>(child.getProperty("name").toString())
                                           : std::nullopt;
                            },
                            names);
    }
    // A state is written in order: taking it costs one pass, not a sort.
    order.assign(std::move(ordered));
    // The order now matches names, so later edits can update it one insert at a time.
    orderHoldsNames = true;
    if (!itemNames.isEmpty())
        prune(itemNames);
}

void ContentSource::UserAttributes::prune(const juce::StringArray& itemNames)
{
    // A refresh prunes to the same list again and again: the set is built once.
    if (!prunesToLastNames || itemNames != lastItemList)
    {
        lastItemNames = NameSet(itemNames.begin(), itemNames.end());
        lastItemList = itemNames;
    }
    prunesToLastNames = true;
    pruneToLastNames();
}

void ContentSource::UserAttributes::pruneToLastNames()
{
    if (!prunesToLastNames)
        return;
    auto removedAny = false;
    // Only names missing from the last item list are dropped. The order is trimmed when it is
    // built; otherwise it is rebuilt later.
    for (auto i = names.begin(); i != names.end();)
    {
        if (lastItemNames.count(*i) == 0)
        {
            i = names.erase(i);
            removedAny = true;
        }
        else
        {
            ++i;
        }
    }
    if (removedAny && orderHoldsNames)
        order.eraseIf([this](const juce::String& itemName) { return names.count(itemName) == 0; });
}

bool ContentSource::UserAttributes::save()
{
    if (!enabled || file == juce::File())
        return false;

    const auto folder = file.getParentDirectory();
    folder.createDirectory();
    {
        // Another instance may have written since this one read: its marks
        // stay, this instance's own edits go on top. Holding what this set
        // last read or wrote, the file is not parsed again.
        const SettingsFolderLock lock(folder);
        // This is remembered so that, after the write, names can be rebuilt from the merged file,
        // which may hold marks from other instances.
        const auto fileChanged = readFileIfChanged();

        // For example, 64 edits are inserted one at a time, while 65 edits lead to a single
        // reassignment from fileNames.
        const auto incremental = pendingEdits.size() <= maxIncrementalEdits;
        for (const auto& [itemName, added] : pendingEdits)
        {
            // An edit that the file already reflects leaves the order untouched, so a name is
            // never inserted or erased twice.
            const auto changedHere = added ? fileNames.insert(itemName).second : fileNames.erase(itemName) != 0;
            if (changedHere && incremental)
            {
                if (added)
                    fileOrder.insert(itemName);
                else
                    fileOrder.erase(itemName);
            }
        }
        if (!incremental)
            fileOrder.assign(std::vector<juce::String>(fileNames.begin(), fileNames.end()));

        SettingsXmlWriter writer("UserAttributes", {{"name", name}});
        for (const auto& itemName : fileOrder.get())
            writer.addChild("item", {{"name", itemName}});

        // Checked against the reader's own limits: escaping can grow the text
        // past them, and an unreadable file would lose every mark.
        const auto written = writer.finish();
        if (SafeFileWriter::replaceWithXml(file, written, {maxSetFileBytes}).failed())
        {
            fileKnown = false; // what is held now is not what the file holds
            return false;
        }
        // The stamp and the digest come from the text just written, so the next read treats this
        // set's own write as unchanged.
        readStamp = FolderListing::stampOfFile(file);
        readDigest = textDigest(written);
        pendingEdits.clear();
        unsaved = false;
        // When the file had not changed, names already equal the file's names plus the edits just
        // written, so they are not rebuilt.
        if (fileChanged)
        {
            takeNamesFromFile();
            pruneToLastNames();
        }
    }
    return true;
}

juce::StringArray ContentSource::UserAttributes::getNames() const
{
    const auto& ordered = getOrder().get();
    juce::StringArray result;
    result.ensureStorageAllocated((int) ordered.size());
    for (const auto& itemName : ordered)
        result.add(itemName);
    return result;
}

void ContentSource::UserAttributes::changed()
{
    // A set without a file never counts as unsaved, but it still notifies listeners.
    if (file != juce::File())
        unsaved = true;
    triggerAsyncUpdate();
}

void ContentSource::UserAttributes::handleAsyncUpdate()
{
    // Repeated triggers collapse into one callback, and onChanged runs whether or not the save
    // succeeded.
    if (file != juce::File())
        save();
    if (onChanged)
        onChanged();
}
