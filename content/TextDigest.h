#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <string_view>

/** A digest of a text's UTF-8 bytes. A settings file shared by several
    instances is compared by content, not by its time stamps, before this
    instance relies on what it last read or wrote: two writes within one tick
    of the file system's clock can leave equal stamps, and reading the bytes
    costs far less than parsing them again. */
inline size_t textDigest(const juce::String& text)
{
    return std::hash<std::string_view>{}(std::string_view(text.toRawUTF8(), text.getNumBytesAsUTF8()));
}
