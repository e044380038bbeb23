#pragma once

#include "content/ContentSource.h"

/** Finding a preset by name across the plug-in's sources for a slot: the
    user's source first, so a user preset shadows a factory preset of the
    same name (ignoring case). Either source may be null. */
namespace ContentLookup
{
/** The user source when it has the item, otherwise the factory source. */
inline ContentSource* findSourceOfItem(ContentSource* userSource, ContentSource* factorySource,
                                       const juce::String& itemName)
{
    if (userSource != nullptr && userSource->findItem(itemName) != nullptr)
        return userSource;
    return factorySource;
}

/** The item from the source findSourceOfItem picks, or null. */
inline ContentItem* findItemByName(ContentSource* userSource, ContentSource* factorySource,
                                   const juce::String& itemName)
{
    auto* source = findSourceOfItem(userSource, factorySource, itemName);
    return source != nullptr ? source->findItem(itemName) : nullptr;
}

/** Loads the item from the source findSourceOfItem picks; false when none has it. */
inline bool loadPresetByName(ContentSource* userSource, ContentSource* factorySource, const juce::String& itemName)
{
    auto* source = findSourceOfItem(userSource, factorySource, itemName);
    return source != nullptr && source->loadItemByName(itemName);
}
} // namespace ContentLookup
