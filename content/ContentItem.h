#pragma once

#include <juce_core/juce_core.h>

class ContentSource;

/** One item (a preset) of a content source, held by value in the source's
    item list. Its identity is (source, name) with the name compared ignoring
    case. The item-level operations forward to the source and update this
    copy when the source reports success. */
struct ContentItem
{
    ContentSource* source = nullptr;
    juce::String name;
    juce::StringArray tags;
    juce::String author, desc;
    bool pinned = false;
    bool favourite = false;

    /** Natural order ignoring case (digit runs compare as numbers); on equal
        names items of read-only sources come first. */
    static int compare(const ContentItem& a, const ContentItem& b);

    /** Sorts the list into item order, stably. A list made of a sorted run
        followed by a sorted or short rest (one source's items after
        another's, a previous scan's order with new files behind it) costs a
        pass and a merge instead of a full sort: natural comparison is slow
        enough that sorting thousands of items each time shows. */
    static void sortList(juce::Array<ContentItem>& items);

    /** Sorting helper for juce::Array::sort. */
    struct Comparator
    {
        static int compareElements(const ContentItem& a, const ContentItem& b) { return compare(a, b); }
    };

    /** Applies the item to the plug-in's preset slot. */
    bool load();
    bool rename(const juce::String& newName);
    /** Deletes the item's file; the item must not be used afterwards. */
    bool remove();
    bool setTags(const juce::StringArray& newTags);
    bool setAuthor(const juce::String& newAuthor);
    bool setDescription(const juce::String& newDescription);
    void setPinned(bool shouldBePinned);
    void togglePinned();
    void setFavourite(bool shouldBeFavourite);
    void toggleFavourite();
};
