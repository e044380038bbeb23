#include "HostSandbox.h"

#include <gtest/gtest.h>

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
    const auto output = validator.readAllProcessOutput();
    validator.waitForProcessToFinish (60000);
    EXPECT_EQ (validator.getExitCode(), 0u) << output;
    EXPECT_TRUE (output.contains ("Found 0 errors")) << output;
    EXPECT_FALSE (output.contains ("error:") || output.contains ("warning:")) << output;
}
} // namespace
} // namespace mirelund::test
