// Broken definition documents (fixtures in tests/data/parameters): each gives
// what the reader's failure rules promise, and never a crash.

#include "ParameterTestSupport.h"

#include "parameters/EnumParameter.h"
#include "parameters/FloatParameter.h"
#include "parameters/IntParameter.h"

#include <gtest/gtest.h>

#include <cmath>

using mirelund::test::DefinitionManager;
using mirelund::test::numCommonParameters;
using mirelund::test::parameterTestData;

namespace
{
/** Every parameter answers every reading with finite numbers, and its texts can be made. */
void expectUsable (ParameterManager& manager)
{
    // Each parameter is read through every getter, then driven to both ends of its normalised
    // range without notification, so a broken range must still give finite values at 1 and 0, not
    // only at its default.
    for (int i = 0; i < manager.getNumParameters(); ++i)
    {
        auto* p = manager.getParameterAt (i);
        ASSERT_NE (p, nullptr);
        EXPECT_TRUE (std::isfinite (p->getValue())) << p->getName();
        const auto n = p->getNormalisedValue();
        EXPECT_TRUE (n >= 0.0f && n <= 1.0f) << p->getName() << " " << n;
        juce::ignoreUnused (p->getText(), p->getValueText(), p->getIntValue(), p->getBoolValue());
        p->setNormalisedValue (1.0f, false);
        p->setNormalisedValue (0.0f, false);
        EXPECT_TRUE (std::isfinite (p->getValue())) << p->getName();
    }
}

// One fixture: its file in the parameter test data, the application name the reader must report,
// and the definition indexes expected after the common parameters.
struct FailureCase
{
    const char* file;
    const char* applicationName;
    std::vector<int> definitionIndexes; // indexes read from the document, in order
};

class BrokenDefinitions : public ::testing::TestWithParam<FailureCase>
{
};
} // namespace

TEST_P (BrokenDefinitions, YieldWhatCouldBeRead)
{
    const auto& c = GetParam();
    const auto file = parameterTestData (c.file);
    ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();

    DefinitionManager manager (file);
    EXPECT_EQ (manager->getApplicationName(), c.applicationName);
    // The common parameters come first, so the document's definitions sit from position
    // numCommonParameters onward. Asserting the count first keeps the loop below from reading past
    // the end.
    ASSERT_EQ (manager->getNumParameters(), numCommonParameters + (int) c.definitionIndexes.size());
    for (size_t i = 0; i < c.definitionIndexes.size(); ++i)
        EXPECT_EQ (manager->getParameterAt (numCommonParameters + (int) i)->getIndex(), c.definitionIndexes[i]);
    expectUsable (*manager);
}

// The name generator makes each file name a legal test name with its dots replaced, e.g.
// "empty.xml" runs as empty_xml, since GoogleTest accepts only letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P (
    ParameterFixtures, BrokenDefinitions,
    ::testing::Values (FailureCase { "empty.xml", "", {} },
                       FailureCase { "malformed.xml", "", {} },
                       FailureCase { "truncated.xml", "", {} },
                       FailureCase { "wrong_root.xml", "WrongRoot", {} },
                       FailureCase { "duplicates.xml", "Duplicates", { 0, 2, 4 } },
                       FailureCase { "unknown_types.xml", "Unknown", { 8, 9, 10 } },
                       FailureCase { "absurd_ranges.xml", "Absurd", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2147483647 } }),
    [] (const auto& info) { return juce::File::createLegalFileName (info.param.file).replace (".", "_").toStdString(); });

TEST (BrokenDefinitions, DuplicatesKeepTheFirstOfEach)
{
    DefinitionManager manager (parameterTestData ("duplicates.xml"));
    EXPECT_FLOAT_EQ (manager->getParameter ("Gain")->getValue(), 0.25f);
    EXPECT_EQ (manager->getParameter ("Other Gain"), nullptr);
    EXPECT_EQ (manager->getParameter ("Mix Again"), nullptr);
    EXPECT_EQ (manager->getNameOf (100000), "Preset Name"); // common parameters win over the document
    EXPECT_EQ (manager->getParameter ("Shadow Preset Name"), nullptr);

    // The group's range covers only the child that was actually added.
    bool found = false;
    // found keeps the loop from passing without checking anything when no group is named "Late".
    for (const auto& g : manager->getGroups())
        if (g.name == "Late")
        {
            found = true;
            EXPECT_EQ (g.start, 4);
            EXPECT_EQ (g.end, 5);
        }
    EXPECT_TRUE (found);
}

// The definitions at indexes 8, 9 and 10, listed for this file in the suite above, are each
// checked once more here through a different reading: value text, format and concrete type.
TEST (BrokenDefinitions, UnknownTypesAreSkippedAndTheRestIsRead)
{
    DefinitionManager manager (parameterTestData ("unknown_types.xml"));
    EXPECT_EQ (manager->getValueText (8), "4");
    EXPECT_EQ (manager->getParameter (9)->getFormat(), 0);
    // dynamic_cast yields nullptr unless the object is an IntParameter or derives from one, so
    // this fails if the reader made any other type.
    EXPECT_NE (dynamic_cast<IntParameter*> (manager->getParameter (10)), nullptr); // subtype ignored off float
}

TEST (BrokenDefinitions, AbsurdRangesAreHeldSafely)
{
    DefinitionManager manager (parameterTestData ("absurd_ranges.xml"));

    // The range must read -5 to 5, with the value at its top end, 5. FloatParameter's own
    // constructor applies the same ordering to reversed bounds.
    auto* inverted = dynamic_cast<FloatParameter*> (manager->getParameter ("Inverted Float"));
    ASSERT_NE (inverted, nullptr);
    EXPECT_EQ (inverted->getMinimum(), -5.0f);
    EXPECT_EQ (inverted->getMaximum(), 5.0f);
    EXPECT_EQ (inverted->getValue(), 5.0f);

    auto* nanFloat = dynamic_cast<FloatParameter*> (manager->getParameter ("NaN Float"));
    ASSERT_NE (nanFloat, nullptr);
    // This parameter is expected to report the plain range 0 to 1.
    EXPECT_EQ (nanFloat->getMinimum(), 0.0f);
    EXPECT_EQ (nanFloat->getMaximum(), 1.0f);

    auto* huge = dynamic_cast<FloatParameter*> (manager->getParameter ("Huge Float"));
    ASSERT_NE (huge, nullptr);
    // Halfway through its range the value must be finite. The 1e30 tolerance only bounds its size
    // and does not demand an exact midpoint.
    huge->setNormalisedValue (0.5f, false);
    EXPECT_TRUE (std::isfinite (huge->getValue()));
    EXPECT_NEAR (huge->getValue(), 0.0f, 1.0e30f);

    EXPECT_EQ (manager->getParameter ("Infinite Value")->getValue(), 1.0f);
    EXPECT_EQ (manager->getParameter ("Zero Width")->getText(), "+3.0");
    EXPECT_EQ (manager->getValueText (6), "C-0");  // unparsable note
    EXPECT_EQ (manager->getValueText (5), "");     // enumeration without items
    EXPECT_EQ (manager->getValueText (10), "5");   // "RANDOM" clamped into [5, 5]
    EXPECT_EQ (manager->getValueText (2147483647), "true");
}
