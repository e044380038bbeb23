#include "HostSandbox.h"
#include "support/ChildOutput.h"

#include <gtest/gtest.h>

#include <set>

// The LV2 bundle against the LV2 schemas, as checked by sord_validate (the
// validator of the LV2 project): every class and property the bundle uses
// must be defined and used within its domain and range.
namespace mirelund::test
{
namespace
{
/** The LV2 specifications and the ontologies they build on (the bundles of
    the LV2 development package); plug-in bundles installed beside them are
    not part of the schemas. */
juce::StringArray lv2SchemaFiles()
{
    juce::StringArray files;
    for (const auto& bundle : juce::File (MIRELUND_LV2_SCHEMA_DIR).findChildFiles (juce::File::findDirectories, false, "*.lv2"))
    {
        const auto manifest = bundle.getChildFile ("manifest.ttl").loadFileAsString();
        // Schema bundles declare themselves with LV2's own class names.
        if (! manifest.contains ("lv2:Specification") && ! manifest.contains ("owl:Ontology"))
            continue;
        for (const auto& ttl : bundle.findChildFiles (juce::File::findFiles, false, "*.ttl"))
            files.add (ttl.getFullPathName());
    }
    files.sort (false);
    return files;
}

TEST (Lv2Bundle, ValidatesAgainstTheLv2Schemas)
{
    const auto bundle = juce::File (MIRELUND_LV2_BUNDLE);
    ASSERT_TRUE (bundle.getChildFile ("manifest.ttl").existsAsFile());
    ASSERT_TRUE (bundle.getChildFile ("dsp.ttl").existsAsFile());

    auto schemas = lv2SchemaFiles();
    ASSERT_TRUE (schemas.contains (MIRELUND_LV2_SCHEMA_DIR "/core.lv2/lv2core.ttl")) << "lv2-dev is not installed";

    juce::StringArray command { MIRELUND_SORD_VALIDATE };
    command.addArray (schemas);
    command.add (bundle.getChildFile ("manifest.ttl").getFullPathName());
    command.add (bundle.getChildFile ("dsp.ttl").getFullPathName());

    juce::ChildProcess validator;
    ASSERT_TRUE (validator.start (command));
    const auto run = mirelund::test::readChildOutputWithin (validator);
    const auto& output = run.text;
    ASSERT_FALSE (run.timedOut) << output;
    ASSERT_TRUE (validator.waitForProcessToFinish (60000));
    EXPECT_EQ (validator.getExitCode(), 0u) << output;
    EXPECT_TRUE (output.contains ("Found 0 errors")) << output;
    EXPECT_FALSE (output.contains ("error:") || output.contains ("warning:")) << output;
}
// What LV2 hosts read from the description: the plug-in's class, the
// maintainer with the vendor's homepage and address exactly as the build
// sets them (left out when not set), a version, the items of every switch
// and enumeration, and no empty labels or IRIs.
TEST (Lv2Bundle, DescribesClassMaintainerVersionAndItems)
{
    const auto bundle = juce::File (MIRELUND_LV2_BUNDLE);
    const auto dsp = bundle.getChildFile ("dsp.ttl").loadFileAsString();
    const auto manifest = bundle.getChildFile ("manifest.ttl").loadFileAsString();
    ASSERT_TRUE (dsp.isNotEmpty());

    EXPECT_TRUE (dsp.contains ("a lv2:Plugin , lv2:FlangerPlugin , doap:Project ;"));
    EXPECT_TRUE (dsp.contains ("foaf:name \"T7R Group Audio Software\""));
    const juce::String homepage (MIRELUND_VENDOR_HOMEPAGE), email (MIRELUND_VENDOR_EMAIL);
    EXPECT_EQ (dsp.contains ("doap:homepage <" + homepage + ">"), homepage.isNotEmpty()) << homepage;
    EXPECT_EQ (dsp.contains ("foaf:homepage <" + homepage + ">"), homepage.isNotEmpty()) << homepage;
    EXPECT_EQ (dsp.contains ("foaf:mbox <mailto:" + email + ">"), email.isNotEmpty()) << email;
    EXPECT_EQ (dsp.contains ("homepage"), homepage.isNotEmpty());
    EXPECT_EQ (dsp.contains ("foaf:mbox"), email.isNotEmpty());
    EXPECT_FALSE (dsp.contains (".invalid"));
    EXPECT_TRUE (dsp.contains ("doap:revision \"" + juce::String (MIRELUND_PROJECT_VERSION) + "\"")) << MIRELUND_PROJECT_VERSION;
    for (const auto* text : { "<>", "\"\"" })
    {
        EXPECT_FALSE (dsp.contains (text)) << text;
        EXPECT_FALSE (manifest.contains (text)) << text;
    }

    struct Items
    {
        const char* parameter;
        juce::StringArray labels;
    };
    const Items lists[] = { { "plug:p1\n", { "Off", "On" } },
                            { "plug:p19\n", { "Mistress", "Linear", "Concave" } },
                            { "plug:p20\n", { "16", "32", "64", "128", "256", "512" } },
                            { "plug:p22\n", { "Off", "Low", "Mistress" } } };
    for (const auto& list : lists)
    {
        const auto block = dsp.fromFirstOccurrenceOf (list.parameter, false, false).upToFirstOccurrenceOf (" .\n", false, false);
        ASSERT_TRUE (block.contains ("lv2:scalePoint")) << list.parameter;
        int position = 0;
        for (const auto& label : list.labels)
        {
            const int found = block.indexOf (position, "rdfs:label \"" + label + "\"");
            EXPECT_GT (found, position) << list.parameter << label;
            position = juce::jmax (position, found);
        }
    }
    // Continuous parameters have no items.
    EXPECT_FALSE (dsp.fromFirstOccurrenceOf ("plug:p0\n", false, false).upToFirstOccurrenceOf (" .\n", false, false).contains ("scalePoint"));
}

// Hosts show a property as a toggle only when it is typed atom:Bool (Ardour
// and jalv read no other mark on properties): the six switches are, every
// other parameter stays a float.
TEST (Lv2Bundle, SwitchesAreBooleanPropertiesAndTheRestFloats)
{
    const auto dsp = juce::File (MIRELUND_LV2_BUNDLE).getChildFile ("dsp.ttl").loadFileAsString();
    const std::set<int> switches { 1, 5, 10, 13, 16, 25 };
    for (int index = 0; index < 28; ++index)
    {
        const auto block = dsp.fromFirstOccurrenceOf ("plug:p" + juce::String (index) + "\n", false, false)
                               .upToFirstOccurrenceOf (" .\n", false, false);
        ASSERT_TRUE (block.contains ("a lv2:Parameter")) << index;
        const auto* expected = switches.count (index) > 0 ? "rdfs:range atom:Bool ;" : "rdfs:range atom:Float ;";
        EXPECT_TRUE (block.contains (expected)) << index << ": " << block;
    }
}
} // namespace
} // namespace mirelund::test
