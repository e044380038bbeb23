#pragma once

#include "plugin/BuildInfo.h"
#include "plugin/LumenrailEffect.h"

/** The product: the analog BBD stereo flanger. Supplies the parameter set,
    the flanger core, identity texts and its one sample of latency. */
class Mirelund : public LumenrailEffect
{
public:
    /** Environment variable that replaces the machine-wide data root for
        installations without root rights (see FolderRoots::fromSystem). */
    static constexpr const char* dataRootVariable = "MIRELUND_DATA_ROOT";

    /** A plug-in whose folders live under the given roots. */
    explicit Mirelund (const FolderRoots& folderRoots);
    /** A plug-in on the platform's folders, as a host creates it. */
    Mirelund();

    int getLatency() const override { return 1; }
    int getNumPresetParameters() const override { return 28; }
    bool needsTransportInfo() const override { return true; }
    std::unique_ptr<LumenrailEffectCore> createCore() override;
    /** The flanger's skinned editor. */
    BasePluginEditor* createEditorComponent() override;
    /** The compiled-in "Cords" default state. */
    const char* getDefaultStateData() const override;
    int getDefaultStateSize() const override;
    /** The factory library's presets, "- Init -" first. */
    juce::StringArray getFactoryProgramNames() const override;

    juce::String getProductName() const override { return "Mirelund"; }
    juce::String getProductCode() const override { return "MR"; }
    juce::String getDescription() const override { return "Analog BBD Stereo Flanger"; }
    juce::String getVersion() const override { return BuildInfo::getVersion(); }
    juce::String getBuildDate() const override { return BuildInfo::getBuildDate(); }
    juce::String getBuildId() const override { return BuildInfo::getBuildId(); }
    juce::String getBuildBranch() const override { return "master"; }
    juce::String getFirstYear() const override { return "2013"; }
    juce::String getArchitecture() const override { return "64bit"; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mirelund)
};
