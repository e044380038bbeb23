/*
 * Checks how the switch parameters read and show text and numbers, and how StringParameter turns
 * text into numbers and back. makeSwitch builds the BoolParameter subclass picked by Kind. The
 * parameterised suite runs each text through two paths: the constructor's default text, and
 * setValueFromText on an existing parameter. The plain tests check each kind's on/off display
 * text, clone, the numeric setters, copying a value from another parameter type, and
 * StringParameter's numeric readings and change notification.
 */
#include "ParameterTestSupport.h"

#include "parameters/BoolParameter.h"
#include "parameters/FloatParameter.h"
#include "parameters/StringParameter.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Picks which switch class makeSwitch builds; boolean stands for the base BoolParameter.
enum class Kind
{
    boolean,
    logic,
    state,
    answer
};

// Every switch gets id 1 and name "s". Kind::boolean breaks out of the switch to the base-class
// return, so any value not listed there also yields a plain BoolParameter.
std::unique_ptr<BoolParameter> makeSwitch (Kind kind, const juce::String& defaultText)
{
    switch (kind)
    {
        case Kind::logic: return std::make_unique<LogicParameter> (1, "s", defaultText);
        case Kind::state: return std::make_unique<StateParameter> (1, "s", defaultText);
        case Kind::answer: return std::make_unique<AnswerParameter> (1, "s", defaultText);
        case Kind::boolean: break;
    }
    return std::make_unique<BoolParameter> (1, "s", defaultText);
}

// One text rule. startsOn is the state set before the setter is tried. In every listed case it is
// the opposite of expectedOn, so a setter that ignored the text would fail.
struct SwitchTextCase
{
    Kind kind;
    const char* text;
    bool startsOn;
    bool expectedOn;
};
} // namespace

class SwitchTextRules : public ::testing::TestWithParam<SwitchTextCase>
{
};

// Each text is applied both as the constructor's default and through the
// setter from the opposite state, so both paths use the class's own rules.
TEST_P (SwitchTextRules, ReadTheirWords)
{
    const auto& c = GetParam();
    // First path: the text is the constructor's default.
    EXPECT_EQ (makeSwitch (c.kind, c.text)->getBoolValue(), c.expectedOn) << "default " << c.text;

    // The parameter starts from "false" and is then forced to startsOn without notification, so
    // only the text can move it to expectedOn.
    auto p = makeSwitch (c.kind, "false");
    p->setBoolValue (c.startsOn, false);
    // The notifying form is used here, which is why the message loop is drained before p is
    // destroyed.
    p->setValueFromText (c.text, true);
    EXPECT_EQ (p->getBoolValue(), c.expectedOn) << "setter " << c.text;
    mirelund::test::drainMessageLoop();
}

// The cases show the differences between kinds. The base class and the answer kind are
// case-sensitive ("True", "YES" read as off). The state kind accepts any case ("oN"). Bare numbers
// are read as normalised values against 0.5, so 0.7 is on and 0.49 is off. Every kind also accepts
// the other kinds' words, such as "yes", "on", "true" and "1".
INSTANTIATE_TEST_SUITE_P (
    ParameterSwitchTextRules, SwitchTextRules,
    ::testing::Values (SwitchTextCase { Kind::boolean, "true", false, true }, SwitchTextCase { Kind::boolean, "on", false, true },
                       SwitchTextCase { Kind::boolean, "yes", false, true }, SwitchTextCase { Kind::boolean, "1", false, true },
                       SwitchTextCase { Kind::boolean, "no", true, false }, SwitchTextCase { Kind::boolean, "off", true, false },
                       SwitchTextCase { Kind::boolean, "ON", true, false },   // not a keyword: parses as 0
                       SwitchTextCase { Kind::boolean, "True", true, false }, // case-sensitive
                       SwitchTextCase { Kind::boolean, "0.7", false, true },  // normalised number
                       SwitchTextCase { Kind::boolean, "0.49", true, false },
                       SwitchTextCase { Kind::state, "ON", false, true }, SwitchTextCase { Kind::state, "Off", true, false },
                       SwitchTextCase { Kind::state, "oN", false, true }, SwitchTextCase { Kind::state, "yes", false, true },
                       SwitchTextCase { Kind::state, "0.2", true, false }, SwitchTextCase { Kind::logic, "1", false, true },
                       SwitchTextCase { Kind::logic, "0", true, false }, SwitchTextCase { Kind::logic, "true", false, true },
                       SwitchTextCase { Kind::answer, "yes", false, true }, SwitchTextCase { Kind::answer, "no", true, false },
                       SwitchTextCase { Kind::answer, "YES", true, false }, SwitchTextCase { Kind::answer, "on", false, true }));

// Each kind is built from "true", which must read as on for all four kinds, before its on and off
// display texts are compared.
TEST (SwitchParameters, ValueTextsPerKind)
{
    const std::tuple<Kind, const char*, const char*> texts[] = { { Kind::boolean, "true", "false" },
                                                                  { Kind::logic, "1", "0" },
                                                                  { Kind::state, "On", "Off" },
                                                                  { Kind::answer, "yes", "no" } };
    for (const auto& [kind, onText, offText] : texts)
    {
        auto p = makeSwitch (kind, "true");
        EXPECT_EQ (p->getValueText(), onText);
        p->setBoolValue (false, false);
        EXPECT_EQ (p->getValueText(), offText);

        // The text round-trips through the class's own parser.
        auto copy = makeSwitch (kind, "false");
        copy->setValueFromText (onText, false);
        EXPECT_TRUE (copy->getBoolValue()) << onText;

        // The clone gets a new id and name but keeps the value. typeid on references to the
        // polymorphic Parameter compares dynamic types, so a clone that fell back to BoolParameter
        // would fail for the three subclasses.
        const auto clone = copy->clone (2, "clone");
        EXPECT_EQ (clone->getValueText(), onText);
        const Parameter& cloned = *clone;
        const Parameter& original = *copy;
        EXPECT_EQ (typeid (cloned), typeid (original));
    }
}

TEST (SwitchParameters, NumericSetters)
{
    BoolParameter p (1, "b", "false");
    // The steps run in order on one parameter, so each starts from the previous state. 1.5 is
    // clamped to on, -1 to off. Exactly 0.5 counts as on. Any non-zero plain value such as -3 is
    // on, 0 is off, and the integer 2 is on.
    const std::pair<std::function<void()>, bool> steps[] = {
        { [&] { p.setNormalisedValue (1.5f, false); }, true },
        { [&] { p.setNormalisedValue (-1.0f, false); }, false },
        { [&] { p.setNormalisedValue (0.5f, false); }, true },
        { [&] { p.setValue (-3.0f, false); }, true },
        { [&] { p.setValue (0.0f, false); }, false },
        { [&] { p.setIntValue (2, false); }, true },
    };
    for (const auto& [step, expected] : steps)
    {
        step();
        EXPECT_EQ (p.getBoolValue(), expected);
        // Whatever was written, every reading comes back as exactly 0 or 1.
        EXPECT_EQ (p.getValue(), expected ? 1.0f : 0.0f);
        EXPECT_EQ (p.getNormalisedValue(), expected ? 1.0f : 0.0f);
        EXPECT_EQ (p.getIntValue(), expected ? 1 : 0);
    }

    // Range 0 to 1 with a value of 0.8, so its normalised value is 0.8 as well.
    FloatParameter high (2, "f", 0.0f, 1.0f, 0.8f);
    p.setValueFrom (high, false);
    EXPECT_TRUE (p.getBoolValue()); // the other's switch reading (normalised >= 0.5)
}

//==============================================================================
TEST (StringParameter, TextAndNumericReadings)
{
    // Text that holds no number reads as 0 and as off.
    StringParameter p (100000, "Preset Name", "---");
    EXPECT_EQ (p.getValueText(), "---");
    EXPECT_EQ (p.getValue(), 0.0f);
    EXPECT_FALSE (p.getBoolValue());

    // Only the leading number of "2.75 dB" counts. The plain value is 2.75, the normalised value
    // is clamped to 1, the integer reading drops the fraction to 2, and the non-zero value reads
    // as on.
    p.setValueFromText ("2.75 dB", false);
    EXPECT_FLOAT_EQ (p.getValue(), 2.75f);
    EXPECT_EQ (p.getNormalisedValue(), 1.0f); // clamped
    EXPECT_EQ (p.getIntValue(), 2);
    EXPECT_TRUE (p.getBoolValue());

    // Each numeric setter rewrites the stored text in its own form: 0.25, -7, then "true". The var
    // stays a string throughout.
    p.setValue (0.25f, false);
    EXPECT_EQ (p.getValueText(), "0.25");
    p.setIntValue (-7, false);
    EXPECT_EQ (p.getValueText(), "-7");
    p.setBoolValue (true, false);
    EXPECT_EQ (p.getValueText(), "true");
    EXPECT_TRUE (p.getBoolValue());
    EXPECT_TRUE (p.getValueAsVar().isString());

    // The copy takes the switch's display text "true", not the constructor text "on".
    BoolParameter on (2, "b", "on");
    p.setValueFrom (on, false);
    EXPECT_EQ (p.getValueText(), "true");
}

// Writing the text the parameter already holds must not reach the sync listener; a new text
// notifies once.
TEST (StringParameter, NotifiesOnlyOnChange)
{
    StringParameter p (1, "s", "a");
    mirelund::test::RecordingListener sync;
    p.addSyncListener (&sync);
    p.setValueFromText ("a", true);
    EXPECT_EQ (sync.count ("changed"), 0);
    p.setValueFromText ("b", true);
    EXPECT_EQ (sync.count ("changed"), 1);
    mirelund::test::drainMessageLoop();
}
