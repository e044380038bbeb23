/*
 * Tests FloatParameter and the curved subclasses from CommonFloatParameters. They check how bounds
 * and defaults are ordered and clamped, where each setter lands in value and normalised value,
 * when listeners hear of a change, how value texts read back, what a clone keeps, and how the
 * volume, attack/decay and frequency curves map normalised positions. The parameterised suites
 * pair a lambda that applies a setter or builds a parameter with the numbers it must produce.
 */
#include "ParameterTestSupport.h"

#include "parameters/CommonFloatParameters.h"
#include "parameters/FloatParameter.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cmath>

using mirelund::test::RecordingListener;

TEST (FloatParameter, ReversedBoundsBehaveAsOrderedRange)
{
    // Minimum 1 and maximum 0 become a 0 to 1 range, so the default 0.5 sits halfway and
    // normalises to 0.5.
    FloatParameter p (1, "p", 1.0f, 0.0f, 0.5f);
    EXPECT_EQ (p.getMinimum(), 0.0f);
    EXPECT_EQ (p.getMaximum(), 1.0f);
    EXPECT_FLOAT_EQ (p.getValue(), 0.5f);
    EXPECT_FLOAT_EQ (p.getNormalisedValue(), 0.5f);
}

TEST (FloatParameter, DefaultOutsideRangeIsClamped)
{
    // The default 25 lies above the maximum 10 and is clamped to it, giving normalised 1.
    FloatParameter p (1, "p", -10.0f, 10.0f, 25.0f);
    EXPECT_EQ (p.getValue(), 10.0f);
    EXPECT_EQ (p.getNormalisedValue(), 1.0f);
}

// apply changes a freshly made parameter; value and normalised are what the parameter must then
// report, and what labels the failure.
struct FloatSetCase
{
    const char* what;
    void (*apply) (FloatParameter&);
    float value;
    float normalised;
};

class FloatSetters : public ::testing::TestWithParam<FloatSetCase>
{
};

// Range [-10, 30]: every setter lands on a clamped value and a matching normalised value.
TEST_P (FloatSetters, LandOnClampedValue)
{
    const auto& c = GetParam();
    // The range -10 to 30 is 40 wide, and the default 0 normalises to (0 + 10) / 40 = 0.25. For
    // example, 20 gives 30 / 40 = 0.75, the text 12.5 gives 22.5 / 40 = 0.5625, and setIntValue
    // (10) gives 0.5.
    FloatParameter p (1, "p", -10.0f, 30.0f, 0.0f);
    c.apply (p);
    EXPECT_FLOAT_EQ (p.getValue(), c.value) << c.what;
    EXPECT_FLOAT_EQ (p.getNormalisedValue(), c.normalised) << c.what;
}

// Out-of-range values and normalised inputs land on the nearest end, and a bool picks an end. The
// last two cases expect the default 0 and 0.25 to stay unchanged.
INSTANTIATE_TEST_SUITE_P (
    ParameterFloatSetters, FloatSetters,
    ::testing::Values (
        FloatSetCase { "value inside", [] (FloatParameter& p) { p.setValue (20.0f, true); }, 20.0f, 0.75f },
        FloatSetCase { "value above", [] (FloatParameter& p) { p.setValue (99.0f, true); }, 30.0f, 1.0f },
        FloatSetCase { "value below", [] (FloatParameter& p) { p.setValue (-99.0f, true); }, -10.0f, 0.0f },
        FloatSetCase { "normalised 1.5 acts as 1", [] (FloatParameter& p) { p.setNormalisedValue (1.5f, true); }, 30.0f, 1.0f },
        FloatSetCase { "normalised -1 acts as 0", [] (FloatParameter& p) { p.setNormalisedValue (-1.0f, true); }, -10.0f, 0.0f },
        FloatSetCase { "int", [] (FloatParameter& p) { p.setIntValue (10, true); }, 10.0f, 0.5f },
        FloatSetCase { "bool true", [] (FloatParameter& p) { p.setBoolValue (true, true); }, 30.0f, 1.0f },
        FloatSetCase { "bool false", [] (FloatParameter& p) { p.setBoolValue (false, true); }, -10.0f, 0.0f },
        FloatSetCase { "text with number", [] (FloatParameter& p) { p.setValueFromText ("12.5", true); }, 12.5f, 0.5625f },
        FloatSetCase { "text without number", [] (FloatParameter& p) { p.setValueFromText ("abc", true); }, 0.0f, 0.25f },
        FloatSetCase { "NaN keeps value", [] (FloatParameter& p) { p.setValue (std::nanf (""), true); }, 0.0f, 0.25f }));

TEST (FloatParameter, NormalisedQuarterKeepsGivenNormalisedValue)
{
    // setNormalisedValue stores the normalised value given, not a recomputed one.
    FloatParameter p (1, "p", -10.0f, 30.0f, 30.0f);
    // 0.25 maps to -10 + 0.25 × 40 = 0. The normalised value is compared exactly, so a recomputed
    // 0.25 carrying rounding error would fail.
    p.setNormalisedValue (0.25f, true);
    EXPECT_FLOAT_EQ (p.getValue(), 0.0f);
    EXPECT_EQ (p.getNormalisedValue(), 0.25f);
}

TEST (FloatParameter, SettingCurrentValueChangesNothingAndNotifiesNobody)
{
    FloatParameter p (1, "p", 0.0f, 1.0f, 0.3f);
    // Moving off the default first, without notification, means the repeated sets below reuse a
    // value that setNormalisedValue stored.
    p.setNormalisedValue (0.4f, false);
    const auto normalisedBefore = p.getNormalisedValue();
    RecordingListener sync, async;
    p.addSyncListener (&sync);
    p.addAsyncListener (&async);

    p.setValue (p.getValue(), true);
    p.setNormalisedValue (p.getNormalisedValue(), true);
    // Draining here lets any message posted to the async listener arrive before its events are
    // checked.
    mirelund::test::drainMessageLoop();

    EXPECT_EQ (p.getNormalisedValue(), normalisedBefore);
    EXPECT_TRUE (sync.events().empty());
    EXPECT_TRUE (async.events().empty());
}

TEST (FloatParameter, ReadingsAndTexts)
{
    FloatParameter p (1, "p", -5.0f, 5.0f, -2.7f);
    EXPECT_EQ (p.getIntValue(), -2);    // truncated toward zero
    EXPECT_FALSE (p.getBoolValue());    // normalised 0.23 < 0.5
    EXPECT_EQ (p.getValueText(), "-2.7");
    EXPECT_TRUE (p.getValueAsVar().isDouble());
    // 1234567 is clamped to the maximum 5, whose text is "5" and whose normalised value 1 reads as
    // true.
    p.setValue (1234567.0f, false);
    EXPECT_EQ (p.getValueText(), "5");
    EXPECT_TRUE (p.getBoolValue());

    // Six significant digits would store 1.23457e+06 and lose the value.
    FloatParameter wide (2, "wide", 0.0f, 2000000.0f, 1234567.0f);
    EXPECT_EQ (wide.getValueText(), "1234567");
}

TEST (FloatParameter, ValueTextReadsBackToTheSameValue)
{
    // Texts that six digits already reproduce keep their familiar form, so
    // stored presets and states do not change...
    for (const auto& [v, text] : { std::pair { 0.024f, "0.024" }, { 0.5f, "0.5" }, { 0.0f, "0" }, { 1.0f, "1" } })
    {
        FloatParameter p (1, "p", 0.0f, 1.0f, v);
        EXPECT_EQ (p.getValueText(), juce::String (text));
    }

    // ...and every other value comes back bit for bit (host automation lands
    // anywhere on the float grid).
    juce::Random random (1234);
    // The seed 1234 makes the 20000 draws the same on every run.
    FloatParameter p (1, "p", 0.0f, 1.0f, 0.0f);
    FloatParameter restored (2, "restored", 0.0f, 1.0f, 0.0f);
    for (int i = 0; i < 20000; ++i)
    {
        p.setNormalisedValue (random.nextFloat(), false);
        restored.setValueFromText (p.getValueText(), false);
        // ASSERT stops at the first value whose text does not read back and prints that text,
        // rather than reporting thousands of failures.
        ASSERT_EQ (restored.getValue(), p.getValue()) << p.getValueText();
    }
}

TEST (FloatParameter, SilentSetterChangesValueWithoutNotification)
{
    FloatParameter p (1, "p", 0.0f, 1.0f, 0.0f);
    RecordingListener sync;
    p.addSyncListener (&sync);
    p.setValue (0.7f, false);
    EXPECT_FLOAT_EQ (p.getValue(), 0.7f);
    EXPECT_TRUE (sync.events().empty());
}

TEST (FloatParameter, ValueFromOtherParameterUsesItsRealValue)
{
    FloatParameter source (1, "src", 0.0f, 100.0f, 42.0f);
    FloatParameter target (2, "dst", 0.0f, 10.0f, 0.0f);
    target.setValueFrom (source, true);
    EXPECT_EQ (target.getValue(), 10.0f); // 42 clamped, not the normalised 0.42
}

TEST (FloatParameter, CloneReportsSameValueAndNormalisedValue)
{
    CommonFloatParameters::OutputVolume original (5, "vol", -96.0f, 12.0f, 0.0f);
    original.setUnit ("dB");
    original.setAutomatable (true);
    original.setFormat (5);
    original.setNormalisedValue (0.3f, false);

    // Because it is compared exactly, the copy's normalised value must be carried over as stored,
    // not recomputed from the value through the curve.
    const auto copy = original.clone (6, "vol copy");
    ASSERT_NE (dynamic_cast<CommonFloatParameters::OutputVolume*> (copy.get()), nullptr);
    EXPECT_EQ (copy->getIndex(), 6);
    EXPECT_EQ (copy->getName(), "vol copy");
    EXPECT_EQ (copy->getValue(), original.getValue());
    EXPECT_EQ (copy->getNormalisedValue(), original.getNormalisedValue());
    EXPECT_EQ (copy->getUnit(), "dB");
    EXPECT_TRUE (copy->isAutomatable());
    EXPECT_EQ (copy->getFormat(), 5);
}

//==============================================================================
struct CurveCase
{
    const char* what;
    // make builds a fresh parameter for each case. The tolerance is set per case because the
    // expected values differ in scale, from 1e-6 on a 2 to 6 range to 0.1 at 22 kHz.
    std::function<std::unique_ptr<FloatParameter>()> make;
    float normalised;
    float expectedValue;
    float tolerance;
};

class FloatCurves : public ::testing::TestWithParam<CurveCase>
{
};

TEST_P (FloatCurves, MapEndsAndMiddleAndRoundTrip)
{
    const auto& c = GetParam();
    const auto p = c.make();
    EXPECT_NEAR (p->fromNormalised (c.normalised), c.expectedValue, c.tolerance) << c.what;
    // Only the -320 dB case lies at or below -300, so for it the mapping back from value to
    // normalised is not checked.
    if (c.expectedValue > -300.0f)
    {
        EXPECT_NEAR (p->toNormalised (c.expectedValue), c.normalised, 1.0e-5f) << c.what;
    }
}

// Worked numbers: linear 2 to 6 at 0.5 is 4. The volume curve puts 0 dB at 0.5 and 12.0412 dB,
// which is 20·log10 (4), at 1, inside its 12.1 maximum. Attack runs 1, 20, 500 and frequency runs
// 2, about 2000, 22000 across normalised 0, 0.5, 1.
INSTANTIATE_TEST_SUITE_P (
    ParameterFloatCurves, FloatCurves,
    ::testing::Values (
        CurveCase { "linear middle", [] { return std::make_unique<FloatParameter> (1, "l", 2.0f, 6.0f, 2.0f); }, 0.5f, 4.0f, 1e-6f },
        CurveCase { "volume 0.5 is 0 dB", [] { return std::make_unique<CommonFloatParameters::OutputVolume> (1, "v", -320.0f, 12.1f, 0.0f); }, 0.5f, 0.0f, 1e-5f },
        CurveCase { "volume 1 is +12.04 dB", [] { return std::make_unique<CommonFloatParameters::OutputVolume> (1, "v", -320.0f, 12.1f, 0.0f); }, 1.0f, 12.0412f, 1e-3f },
        CurveCase { "volume 0 is -320 dB", [] { return std::make_unique<CommonFloatParameters::OutputVolume> (1, "v", -320.0f, 12.1f, 0.0f); }, 0.0f, -320.0f, 0.0f },
        CurveCase { "attack 0 is 1", [] { return std::make_unique<CommonFloatParameters::AttDec1To500> (1, "a", 1.0f, 500.0f, 1.0f); }, 0.0f, 1.0f, 1e-5f },
        CurveCase { "attack 1 is 500", [] { return std::make_unique<CommonFloatParameters::AttDec1To500> (1, "a", 1.0f, 500.0f, 1.0f); }, 1.0f, 500.0f, 1e-2f },
        CurveCase { "attack middle", [] { return std::make_unique<CommonFloatParameters::AttDec1To500> (1, "a", 1.0f, 500.0f, 1.0f); }, 0.5f, 20.0f, 1e-3f },
        CurveCase { "freq 0 is 2 Hz", [] { return std::make_unique<CommonFloatParameters::Freq2To22kHz> (1, "f", 2.0f, 22000.0f, 2.0f); }, 0.0f, 2.0f, 1e-5f },
        CurveCase { "freq 1 is 22 kHz", [] { return std::make_unique<CommonFloatParameters::Freq2To22kHz> (1, "f", 2.0f, 22000.0f, 2.0f); }, 1.0f, 22000.0f, 1e-1f },
        CurveCase { "freq middle", [] { return std::make_unique<CommonFloatParameters::Freq2To22kHz> (1, "f", 2.0f, 22000.0f, 2.0f); }, 0.5f, 2000.005f, 5e-2f }));

TEST (CommonFloatParameters, CurveDefaultsSetOwnNormalisedValue)
{
    // The curve's own mapping of the default, not the linear one.
    CommonFloatParameters::OutputVolume volume (1, "v", -96.0f, 12.0f, 0.0f);
    // A linear mapping of 0 on -96 to 12 would give 96 / 108 ≈ 0.889, but the curve gives 0.5.
    EXPECT_NEAR (volume.getNormalisedValue(), 0.5f, 1e-6f);

    CommonFloatParameters::Freq2To22kHz freq (2, "f", 2.0f, 22000.0f, 22000.0f);
    EXPECT_NEAR (freq.getNormalisedValue(), 1.0f, 1e-6f);

    // The range stays the definition's: the curve maps into it and is clamped there.
    volume.setNormalisedValue (1.0f, false);
    // Normalised 1 would be about 12.04 dB on the curve, so the maximum 12 clamps it.
    EXPECT_EQ (volume.getValue(), 12.0f);
    volume.setNormalisedValue (0.25f, false);
    // 0.25 gives about -12.04 dB, 20·log10 (0.25), which lies inside -96 to 12 and so is not
    // clamped, while the stored normalised value stays exactly 0.25.
    EXPECT_NEAR (volume.getValue(), -12.0412f, 1e-3f);
    EXPECT_EQ (volume.getNormalisedValue(), 0.25f);
}
