/*
 * Turns a command-line value text into the exact text a parameter's setValueFromText will read, or
 * into an error naming what the parameter takes. Both check and describeAccepted branch on the
 * parameter's kind by dynamic_cast, testing the kinds in the same order, so a kind that also casts
 * to a later one is handled by the earlier branch in both. Where the parse rule lives inside the
 * parameter (note names, switch words), a scratch clone is set and read back, and the real
 * parameter is left untouched.
 */
#include "tools/render/ParameterTextCheck.h"

#include "parameters/BoolParameter.h"
#include "parameters/EnumParameter.h"
#include "parameters/FloatParameter.h"
#include "parameters/IntParameter.h"
#include "parameters/NoteParameter.h"
#include "parameters/StringParameter.h"

namespace
{
// A plain decimal number: sign, digits with at most one point, an optional
// exponent. strtod alone also takes hexadecimal ("0x1p-1"), "inf" and "nan",
// which the parameters' own text parsing reads as 0: such a value would pass
// the check and then be applied as 0.
bool isStrictNumber(const juce::String& text)
{
    const auto t = text.trim();
    auto* p = t.toRawUTF8();
    if (*p == '+' || *p == '-')
        ++p;
    int digits = 0;
    while (*p >= '0' && *p <= '9')
        ++p, ++digits;
    // Digits before and after the point both count, so "5", "5." and ".5" pass, while a lone "."
    // or a bare sign fails the digit test below.
    if (*p == '.')
        for (++p; *p >= '0' && *p <= '9'; ++p)
            ++digits;
    if (digits == 0)
        return false;
    if (*p == 'e' || *p == 'E')
    {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        // An exponent needs at least one digit, so "1e" and "1e+" are refused.
        if (!(*p >= '0' && *p <= '9'))
            return false;
        while (*p >= '0' && *p <= '9')
            ++p;
    }
    // Any trailing character is refused, and the finite test also refuses a well-formed text whose
    // value does not come out finite.
    return *p == 0 && std::isfinite(t.getDoubleValue());
}

bool isStrictInteger(const juce::String& text)
{
    const auto t = text.trim();
    const auto digits = t.startsWithChar('-') || t.startsWithChar('+') ? t.substring(1) : t;
    // At most nine digits keeps the value within int range (999999999 is below 2^31-1), so
    // getIntValue cannot overflow before the range check. A sign alone leaves no digits and fails.
    return digits.isNotEmpty() && digits.length() <= 9 && digits.containsOnly("0123456789");
}

juce::String formatLimit(float v)
{
    return juce::String(v);
}

ParameterTextCheck accepted(const juce::String& text)
{
    return {text, {}};
}

ParameterTextCheck refused(const Parameter& p, const juce::String& text)
{
    // The error repeats the trimmed text and ends with describeAccepted's wording, so the same
    // phrase appears in --list-params and in the message.
    return {{},
            "bad value \"" + text + "\" for \"" + p.getName() + "\": expected " +
                ParameterTextCheck::describeAccepted(p)};
}
} // namespace

juce::String ParameterTextCheck::describeAccepted(const Parameter& p)
{
    if (auto* e = dynamic_cast<const EnumParameter*>(&p))
        return e->getItems().joinIntoString("|");
    if (dynamic_cast<const NoteParameter*>(&p) != nullptr)
        return "a note name C-0 to G-H";
    if (auto* i = dynamic_cast<const IntParameter*>(&p))
        return "a whole number from " + juce::String(i->getMinimum()) + " to " + juce::String(i->getMaximum());
    if (auto* b = dynamic_cast<const BoolParameter*>(&p))
    {
        // Two clones yield the kind's own on and off words without changing p; the order is on
        // first, then off.
        auto on = b->clone(0, "probe");
        on->setBoolValue(true, false);
        auto off = b->clone(0, "probe");
        off->setBoolValue(false, false);
        return on->getValueText() + "|" + off->getValueText();
    }
    if (auto* f = dynamic_cast<const FloatParameter*>(&p))
        return "a number from " + formatLimit(f->getMinimum()) + " to " + formatLimit(f->getMaximum());
    return "any text";
}

ParameterTextCheck ParameterTextCheck::check(const Parameter& p, const juce::String& rawText)
{
    const auto text = rawText.trim();

    if (auto* e = dynamic_cast<const EnumParameter*>(&p))
    {
        // An exact match wins before a case-blind one, so items that differ only in case stay
        // reachable. Either way the item's own spelling is returned, e.g. "dotted" comes back as
        // "Dotted".
        for (auto& item : e->getItems())
            if (item == text)
                return accepted(item);
        for (auto& item : e->getItems())
            if (item.equalsIgnoreCase(text))
                return accepted(item);
        return refused(p, text);
    }
    if (dynamic_cast<const NoteParameter*>(&p) != nullptr)
    {
        // The note parser lives in the parameter: let a scratch copy read it.
        auto probe = p.clone(0, "probe");
        // setValueFromText reads anything, so acceptance rests on the round trip: only a name that
        // comes back unchanged from getValueText passes.
        probe->setValueFromText(text.toUpperCase(), false);
        if (probe->getValueText() == text.toUpperCase())
            return accepted(text.toUpperCase());
        return refused(p, text);
    }
    if (auto* i = dynamic_cast<const IntParameter*>(&p))
    {
        if (!isStrictInteger(text))
            return refused(p, text);
        // After the strict form check the value is printed again, so "+07" is handed on as "7".
        const auto v = text.getIntValue();
        if (v < i->getMinimum() || v > i->getMaximum())
            return refused(p, text);
        return accepted(juce::String(v));
    }
    if (auto* b = dynamic_cast<const BoolParameter*>(&p))
    {
        const auto t = text.toLowerCase();
        bool value;
        // Words are compared lower-cased, so "ON", "Yes" and "1" all mean on.
        if (t == "on" || t == "true" || t == "yes" || t == "1")
            value = true;
        else if (t == "off" || t == "false" || t == "no" || t == "0")
            value = false;
        else
            return refused(p, text);
        // Hand over the kind's own word, which its text rule reads exactly.
        auto probe = b->clone(0, "probe");
        probe->setBoolValue(value, false);
        return accepted(probe->getValueText());
    }
    if (auto* f = dynamic_cast<const FloatParameter*>(&p))
    {
        if (!isStrictNumber(text))
            return refused(p, text);
        const auto v = text.getFloatValue();
        if (v < f->getMinimum() || v > f->getMaximum())
            return refused(p, text);
        // The trimmed text itself is passed on rather than a re-printed float, so the parameter
        // reads the digits as typed.
        return accepted(text);
    }
    // Any other kind takes the untrimmed text, keeping leading and trailing spaces.
    return accepted(rawText);
}
