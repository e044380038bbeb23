#pragma once

#include <juce_core/juce_core.h>

/** The product's identity texts, as the About box, the host and file names
    need them. The framework asks for them through this interface so that the
    plug-in shell stays product-neutral; the product class answers. */
class ProductIdentity
{
public:
    virtual ~ProductIdentity() = default;

    /** The product name; also the folder name and the name of state and map documents. */
    virtual juce::String getProductName() const = 0;
    /** The two-letter product code; its lower-case form prefixes the MIDI map file extension. */
    virtual juce::String getProductCode() const { return "XX"; }
    /** The one-line description shown to users and hosts. */
    virtual juce::String getDescription() const { return {}; }
    /** The version text, e.g. "1.3.2". */
    virtual juce::String getVersion() const { return {}; }
    /** The date the build was made. */
    virtual juce::String getBuildDate() const { return {}; }
    /** The build id; a folder of that name inside a data folder overrides it for this build. */
    virtual juce::String getBuildId() const { return {}; }
    /** The source branch of the build. */
    virtual juce::String getBuildBranch() const { return {}; }
    /** The first copyright year. */
    virtual juce::String getFirstYear() const { return {}; }
    /** The binary's architecture as shown in the About box. */
    virtual juce::String getArchitecture() const { return {}; }
};
