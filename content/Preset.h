#pragma once

#include "parameters/PresetValues.h"

#include <juce_core/juce_core.h>

class Parameter;
class ParameterManager;

/** A named set of parameter values with descriptive metadata.

    In memory the values are (parameter index, value text) entries; in XML the
    parameters are named, so a preset survives index and range changes and
    stays readable. Files do not store the name: it is the file name. Products
    may derive to carry extra data through the readExtraData/writeExtraData
    hooks; the content sources are templates over the preset class. */
class Preset : public PresetValues
{
  public:
    /** One stored value: the parameter's index and its plain value text. */
    struct Entry
    {
        int index = 0;
        juce::String value;
    };

    /** Orders entries by ascending index. */
    struct Comparator
    {
        static int compareElements(const Entry& a, const Entry& b) noexcept { return a.index - b.index; }
    };

    Preset() = default;
    Preset(const Preset&) = default;
    Preset& operator=(const Preset&) = default;
    /** Reads the file (see loadFromFile). */
    Preset(const juce::File& file, const ParameterManager& manager, bool headerOnly);
    /** Parses the XML text, then takes the given name. */
    Preset(const juce::String& xmlText, const ParameterManager& manager, bool headerOnly, const juce::String& name);
    /** Reads the whole stream as text (bounded by maxPresetFileBytes), then as the text constructor. */
    Preset(juce::InputStream& stream, const ParameterManager& manager, bool headerOnly, const juce::String& name);
    ~Preset() override = default;

    /** Preset files larger than this are refused unread: no real preset comes near it. */
    static constexpr juce::int64 maxPresetFileBytes = 4 * 1024 * 1024;

    /** Parses the file (only the root's attributes when headerOnly) and takes
        the file name without extension as the name. An unreadable file leaves
        the preset without entries. */
    virtual void loadFromFile(const juce::File& file, const ParameterManager& manager, bool headerOnly);
    /** Writes the preset without its name, replacing the file through a
        temporary file so a failed save keeps the previous one. A preset read
        from a file keeps what this version does not understand (unknown
        parameters, elements, attributes). Nothing is written, and false comes
        back, when the new file would be refused by the reader (too large
        after escaping, for example). */
    virtual bool saveToFile(const juce::File& file, const ParameterManager& manager) const;
    /** Hook for derived presets: the "ExtraData" element of a full read. */
    virtual void readExtraData(const juce::XmlElement& extraData);
    /** Hook for derived presets: children added here are written in "ExtraData". */
    virtual void writeExtraData(juce::XmlElement& extraData) const;
    /** Hook called after every full (not header-only) read. */
    virtual void presetLoaded(const ParameterManager& manager);

    /** Clears the entries, then reads a "Preset" element (tag case ignored);
        null or another root leaves only the entries cleared and wasRead false. */
    void readFromXml(const juce::XmlElement* element, const ParameterManager& manager, bool headerOnly);
    /** Builds the XML form; the name attribute only when asked (plug-in state).
        Built over the document a full read came from, so that content this
        version does not know survives. */
    std::unique_ptr<juce::XmlElement> createXml(const ParameterManager& manager, bool withName) const;
    /** The file text: XML declaration, CR LF line ends, no name. */
    juce::String toXmlText(const ParameterManager& manager) const;
    /** Parses XML text into this preset (the name is kept). A full read keeps
        the document for later rewrites. */
    void loadFromText(const juce::String& xmlText, const ParameterManager& manager, bool headerOnly);

    /** Appends the parameter's current value text; null is ignored. */
    void addParameter(const Parameter* parameter);
    /** Removes every entry (metadata is kept). */
    void clear();
    /** Stable sort of the entries by index. */
    void sortByIndex();

    /** True when the last read found a preset document; false after a file the
        reader refused (damaged, hostile, too large) or of another kind. */
    bool wasRead() const noexcept { return readOk; }

    const juce::Array<Entry>& getEntries() const noexcept { return entries; }
    const juce::SparseSet<int>& getIndexes() const noexcept { return indexes; }

    const juce::String& getName() const noexcept { return name; }
    void setName(const juce::String& newName) { name = newName; }
    const juce::StringArray& getTags() const noexcept { return tags; }
    void setTags(const juce::StringArray& newTags) { tags = newTags; }
    const juce::String& getAuthor() const noexcept { return author; }
    void setAuthor(const juce::String& newAuthor) { author = newAuthor; }
    const juce::String& getDescription() const noexcept { return desc; }
    void setDescription(const juce::String& newDescription) { desc = newDescription; }
    const juce::String& getApplication() const noexcept { return application; }
    void setApplication(const juce::String& newApplication) { application = newApplication; }
    const juce::String& getCategory() const noexcept { return category; }
    void setCategory(const juce::String& newCategory) { category = newCategory; }
    const juce::String& getVersion() const noexcept { return version; }
    void setVersion(const juce::String& newVersion) { version = newVersion; }
    /** 3 unless a valid rating (1 to 5) was read or set. */
    int getRating() const noexcept { return rating; }
    bool hasRatingValue() const noexcept { return hasRating; }
    /** Ratings outside 1 to 5 are ignored. */
    void setRating(int newRating);

    // PresetValues: how the parameter manager loads and fills presets.
    int getNumValues() const override { return entries.size(); }
    int getValueIndex(int i) const override;
    juce::String getValueText(int i) const override;
    void clearValues() override { clear(); }
    void addValue(int index, const juce::String& text) override;
    void sortValuesByIndex() override { sortByIndex(); }

  private:
    void readParameters(const juce::XmlElement& root, const ParameterManager& manager);
    void writeParameters(juce::XmlElement& root, const ParameterManager& manager) const;

    juce::Array<Entry> entries;
    juce::SparseSet<int> indexes;
    juce::String name;
    juce::StringArray tags;
    juce::String author, desc, application, category;
    int rating = 3;
    bool hasRating = false;
    juce::String version;
    bool readOk = false;
    // The document of the last full read (shared: presets are copied freely
    // and the document is never changed).
    std::shared_ptr<const juce::XmlElement> document;

    JUCE_LEAK_DETECTOR(Preset)
};
