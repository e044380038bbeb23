#include "support/ChildOutput.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

// What each built plug-in binary offers the process that loads it: its
// format's entry points and nothing else. Any other exported symbol is one
// the dynamic loader may bind to another binary's copy (another of
// Mirelund's formats, another JUCE plug-in), and a unique symbol is bound
// across the whole process whatever the loading flags.
namespace mirelund::test
{
namespace
{
struct ExportCase
{
    const char* formatName;
    const char* binary;
    std::vector<juce::String> entryPoints;
};

std::ostream& operator<< (std::ostream& stream, const ExportCase& exports)
{
    return stream << exports.formatName;
}

/** The output of a binutils tool run on the binary; empty when it failed. */
juce::String runTool (const juce::String& tool, const juce::String& options, const juce::String& binary)
{
    juce::StringArray command { tool };
    command.addTokens (options, false);
    command.add (binary);
    juce::ChildProcess process;
    if (! process.start (command))
        return {};
    const auto run = mirelund::test::readChildOutputWithin (process);
    if (run.timedOut || ! process.waitForProcessToFinish (60000))
        return {};
    return process.getExitCode() == 0 ? run.text : juce::String();
}

class ExportedSymbols : public ::testing::TestWithParam<ExportCase>
{
};
} // namespace

TEST_P (ExportedSymbols, AreTheFormatsEntryPointsOnly)
{
    const auto& expected = GetParam();
    ASSERT_TRUE (juce::File (expected.binary).existsAsFile()) << expected.binary;

    // "nm -D --defined-only": one "<address> <type> <name>" line per defined dynamic symbol.
    const auto table = runTool (MIRELUND_NM, "-D --defined-only", expected.binary);
    ASSERT_TRUE (table.isNotEmpty()) << "nm could not read " << expected.binary;
    juce::StringArray exported;
    for (const auto& line : juce::StringArray::fromLines (table))
    {
        const auto fields = juce::StringArray::fromTokens (line, " ", "");
        if (fields.size() == 3)
            exported.add (fields[2]);
    }
    exported.sort (false);
    juce::StringArray wanted;
    for (const auto& name : expected.entryPoints)
        wanted.add (name);
    wanted.sort (false);
    EXPECT_EQ (exported.joinIntoString (" "), wanted.joinIntoString (" "));

    // No STB_GNU_UNIQUE symbol in any of its symbol tables.
    const auto symbols = runTool (MIRELUND_READELF, "-W --syms --dyn-syms", expected.binary);
    ASSERT_TRUE (symbols.isNotEmpty()) << "readelf could not read " << expected.binary;
    juce::StringArray unique;
    for (const auto& line : juce::StringArray::fromLines (symbols))
        for (const auto& field : juce::StringArray::fromTokens (line, " ", ""))
            if (field.contains ("UNIQUE")) // GNU readelf's binding column
                unique.addIfNotAlreadyThere (line.trim());
    EXPECT_TRUE (unique.isEmpty()) << unique.joinIntoString ("\n");
}

INSTANTIATE_TEST_SUITE_P (BuiltBinaries, ExportedSymbols,
                          ::testing::Values (ExportCase { "VST2", MIRELUND_VST2_BINARY, { "VSTPluginMain", "main" } },
                                             ExportCase { "VST3", MIRELUND_VST3_BINARY,
                                                          { "GetPluginFactory", "ModuleEntry", "ModuleExit" } },
                                             ExportCase { "LV2", MIRELUND_LV2_BINARY,
                                                          { "lv2_descriptor", "lv2ui_descriptor" } }),
                          [] (const ::testing::TestParamInfo<ExportCase>& info) { return info.param.formatName; });
} // namespace mirelund::test
