#pragma once

#include "../TestFolders.h"

#include "parameters/ParameterManager.h"
#include "plugin/Mirelund.h"
#include "plugin/PluginAudioProcessor.h"

#include <memory>

namespace mirelund::test
{
/** One plug-in instance on throw-away folders, created the way a host
    creates it (through the processor, so the whole start-up order runs). */
struct Instance
{
    explicit Instance (const FolderRoots& roots) : processor (std::make_unique<Mirelund> (roots)) {}
    /** An instance of a test subclass of the product. */
    explicit Instance (std::unique_ptr<BasePlugin> plugin) : processor (std::move (plugin)) {}

    BasePlugin& plugin() const { return processor.getPlugin(); }
    ParameterManager& manager() const { return processor.getPlugin().getParameterManager(); }
    Parameter& parameter (const juce::String& name) const
    {
        auto* p = manager().getParameter (name);
        jassert (p != nullptr);
        return *p;
    }
    juce::String text (const juce::String& name) const { return parameter (name).getValueText(); }
    void set (const juce::String& name, const juce::String& value) { parameter (name).setValueFromText (value, true); }

    /** The host chunk, as a host saves it. */
    juce::MemoryBlock chunk()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }
    void restore (const juce::MemoryBlock& block)
    {
        processor.setStateInformation (block.getData(), (int) block.getSize());
    }
    /** The whole state as text: equal texts mean an untouched state. */
    juce::String stateText() const { return plugin().createStateXml (false)->toString(); }

    mutable PluginAudioProcessor processor;
};

/** The document inside a chunk made by copyXmlToBinary. */
inline std::unique_ptr<juce::XmlElement> documentOf (const juce::MemoryBlock& chunk)
{
    return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
}

/** A chunk holding the document, as a host would hand it back. */
inline juce::MemoryBlock chunkOf (const juce::XmlElement& document)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (document, block);
    return block;
}
} // namespace mirelund::test
