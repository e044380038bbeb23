#pragma once

#include "content/ScanIndexFormat.h"

#include <juce_core/juce_core.h>

/** What a folder source's last scans read from its item files' headers,
    kept in memory and in a file of its own, so that a scan reads only the
    files that are new or changed since: a folder of thousands of presets is
    listed in milliseconds where reading every header takes a large fraction
    of a second.

    A record is used only while its file's stamp (size, modification and
    change times, inode) is exactly the one it was read under. Files changed
    too recently to be told apart from a change in the same clock tick (see
    settleTimeNs) are not recorded and are read again by every scan until
    they have settled. The preset files are always what counts: the index
    file is outside input, checked on reading (ScanIndexFormat), and a
    missing, damaged or foreign one is just rebuilt.

    Message thread only, like its source. */
class ScanIndex
{
  public:
    using Record = ScanIndexFormat::Record;

    /** Files modified within this time before a scan are not recorded: some
        file systems keep times to one or two seconds only, so a later change
        inside the same tick would leave the stamp as it was. */
    static constexpr juce::int64 settleTimeNs = 3'000'000'000;

    /** indexFile may be an empty File: then nothing is kept between instances. */
    ScanIndex(const juce::File& indexFile, const ScanIndexFormat::Subject& subject);

    /** Reads the index file the first time it is called; later calls do nothing. */
    void loadOnce();
    /** The position of the listed file's record when its stamp still
        matches, or -1 (no record, or the file changed since). */
    int findUnchanged(const FolderListing::Entry& entry) const;
    /** The record's position in the order it was stored in (the previous
        scan's item order), or -1 without a record. */
    int positionOf(const juce::String& fileName) const;
    /** The record at a position given by positionOf. */
    const Record& getRecord(int position) const { return records.getReference(position); }
    /** Drops the file's record: the source is about to change, move or delete the file. */
    void forget(const juce::String& fileName);

    /** Replaces the records by a scan's (in item order), leaving out those
        whose files changed less than settleTimeNs before scanStartNs, and
        rewrites the file when the records differ from what it holds. */
    void update(juce::Array<Record> scanned, juce::int64 scanStartNs);

    int size() const noexcept { return records.size(); }
    const juce::File& getFile() const noexcept { return file; }

  private:
    void rebuildPositions();
    bool sameAsStored(const juce::Array<Record>& candidate) const;
    void save();

    const juce::File file;
    const ScanIndexFormat::Subject subject;
    bool loaded = false;
    bool storedMatchesRecords = false;
    juce::Array<Record> records;
    juce::HashMap<juce::String, int> positionByName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ScanIndex)
};
