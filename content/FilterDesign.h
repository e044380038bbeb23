#pragma once

#include <juce_core/juce_core.h>

#include <unordered_set>

/** A named group of tags in the browser's filter design. The empty name
    marks the unassigned group. */
struct TagGroup
{
    /** 1: an item must carry every switched-on tag ("All"); 0: any one ("Any"). */
    int mode = 0;
    juce::String name;
    juce::StringArray tags;

    bool operator==(const TagGroup& other) const
    {
        return mode == other.mode && name == other.name && tags == other.tags;
    }
    bool operator!=(const TagGroup& other) const { return !operator==(other); }
};

/** An arrangement of tags into groups; also the shape of the filter state
    (the switched-on tags per group) handed to content queries.

    Invariants kept by addGroup: group names unique ignoring case, every tag
    in at most one group (case-sensitive), the unassigned group last. */
struct FilterDesign
{
    juce::String name;
    juce::Array<TagGroup> groups;

    /** Designs are equal when their groups are; the names are not compared. */
    bool operator==(const FilterDesign& other) const { return groups == other.groups; }
    bool operator!=(const FilterDesign& other) const { return !operator==(other); }

    /** The group insertion rule: refused (false) when the name is taken
        (ignoring case) or a tag is already in the design; appended, or
        inserted before a trailing unassigned group. */
    bool addGroup(const TagGroup& group);
    /** Index of the group with that name ignoring case, or -1. */
    int indexOfGroup(const juce::String& groupName) const;
    /** True when some group holds the tag (case-sensitive). Looks through
        every group: for many tags, ask tagSet() once instead. */
    bool containsTag(const juce::String& tag) const;
    /** Every tag of every group, for lookups. */
    std::unordered_set<juce::String> tagSet() const;
    /** Every tag of every group, in group order. */
    juce::StringArray getAllTags() const;

    /** Tag list text as typed or stored: plain "A|B" or grouped "G:A|B;H:C". */
    static juce::StringArray parseTagList(const juce::String& text);

    // Limits for designs read from outside. A real design has a few dozen
    // groups and a few hundred tags; anything past these is damaged or
    // hostile, and is cut rather than allowed to swamp the browser.
    static constexpr int maxGroups = 256;
    static constexpr int maxTags = 4096;
    static constexpr int maxNameLength = 256;
    static constexpr int maxFileBytes = 1024 * 1024;
    static constexpr int maxNesting = 16;

    /** Reads a "Filter" element; any other root (or null) gives an empty
        design. Groups breaking the invariants are dropped whole, as are
        groups with an over-long name; empty tags, tags longer than
        maxNameLength and repeats of a tag within a group are dropped, and
        reading stops at maxGroups groups or maxTags tags. */
    static FilterDesign fromXml(const juce::XmlElement* element);
    /** Reads the text of a filter file as fromXml does; text that is too
        large, nested too deeply, declares a document type or is not XML
        gives an empty design without being parsed. */
    static FilterDesign fromText(const juce::String& text);
    /** The filter file element: "Filter" with one "group" per group. */
    std::unique_ptr<juce::XmlElement> toXml() const;

    /** A missing, unreadable or malformed file gives an empty design. */
    static FilterDesign loadFromFile(const juce::File& file);
    /** Writes the whole file (CR LF, UTF-8 declaration); a failure keeps the old file. */
    bool saveToFile(const juce::File& file) const;
};
