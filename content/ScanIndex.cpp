#include "content/ScanIndex.h"

#include "content/RegularFile.h"
#include "content/SafeFileWriter.h"

ScanIndex::ScanIndex(const juce::File& indexFile, const ScanIndexFormat::Subject& indexSubject)
    : file(indexFile), subject(indexSubject)
{
}

void ScanIndex::loadOnce()
{
    if (loaded)
        return;
    loaded = true;

    // A link in the settings folder must not make the index another file,
    // nor a FIFO there stall the scan: regular files only, no links.
    juce::MemoryBlock bytes;
    if (file == juce::File() || !RegularFile::read(file, bytes, ScanIndexFormat::maxFileBytes, false)
        || !ScanIndexFormat::read(bytes, subject, records))
        records.clearQuick();

    storedMatchesRecords = !records.isEmpty();
    rebuildPositions();
}

int ScanIndex::findUnchanged(const FolderListing::Entry& entry) const
{
    const auto position = positionOf(entry.fileName);
    return position >= 0 && records.getReference(position).stamp == entry.stamp ? position : -1;
}

int ScanIndex::positionOf(const juce::String& fileName) const
{
    // Stored one up: the map's "not found" (0) then needs no second lookup.
    return positionByName[fileName] - 1;
}

void ScanIndex::forget(const juce::String& fileName)
{
    const auto position = positionOf(fileName);
    if (position < 0)
        return;
    records.remove(position);
    rebuildPositions();
    storedMatchesRecords = false;
}

void ScanIndex::update(juce::Array<Record> scanned, juce::int64 scanStartNs)
{
    scanned.removeIf([scanStartNs](const Record& record)
                     { return record.stamp.modifiedNs > scanStartNs - settleTimeNs; });

    const auto unchanged = storedMatchesRecords && sameAsStored(scanned);
    records = std::move(scanned);
    rebuildPositions();
    if (!unchanged)
        save();
}

bool ScanIndex::sameAsStored(const juce::Array<Record>& candidate) const
{
    if (candidate.size() != records.size())
        return false;
    for (int i = 0; i < candidate.size(); ++i)
    {
        const auto& a = candidate.getReference(i);
        const auto& b = records.getReference(i);
        if (a.fileName != b.fileName || a.stamp != b.stamp)
            return false;
    }
    return true;
}

void ScanIndex::rebuildPositions()
{
    positionByName.clear();
    for (int i = 0; i < records.size(); ++i)
        positionByName.set(records.getReference(i).fileName, i + 1);
}

void ScanIndex::save()
{
    storedMatchesRecords = false;
    if (file == juce::File())
        return;

    // Without records there is nothing worth keeping, and a stale file must
    // not outlive the files it described.
    if (records.isEmpty())
    {
        if (RegularFile::isRegularFile(file, false))
            file.deleteFile();
        return;
    }

    const auto bytes = ScanIndexFormat::write(subject, records);
    if ((juce::int64) bytes.getSize() > ScanIndexFormat::maxFileBytes)
        return;
    file.getParentDirectory().createDirectory();
    storedMatchesRecords = SafeFileWriter::replaceWithData(file, bytes.getData(), bytes.getSize());
}
