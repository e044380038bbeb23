#include "content/PackageSignature.h"

namespace
{
// RSAKey keeps its two numbers private; its text form is "part1,part2" in hex.
juce::BigInteger modulusOf(const juce::RSAKey& key)
{
    juce::BigInteger modulus;
    modulus.parseString(key.toString().fromFirstOccurrenceOf(",", false, false), 16);
    return modulus;
}

bool isHexNumber(const juce::String& text)
{
    return text.isNotEmpty() && text.containsOnly("0123456789abcdefABCDEF");
}
} // namespace

juce::String PackageSignature::digestOf(const juce::MemoryBlock& content)
{
    // JUCE's MD5 copies from the block's data pointer, which is null when empty.
    if (content.isEmpty())
        return "d41d8cd98f00b204e9800998ecf8427e";
    return juce::MD5(content).toHexString();
}

bool PackageSignature::verify(const juce::MemoryBlock& content, const juce::String& signatureText,
                              const juce::RSAKey& publicKey)
{
    const auto text = signatureText.trim();
    if (!publicKey.isValid() || !isHexNumber(text))
        return false;

    const auto modulus = modulusOf(publicKey);
    // A hex digit more than the modulus has can only be a value at or above it.
    if (modulus.isZero() || text.length() > modulus.getHighestBit() / 4 + 2)
        return false;

    juce::BigInteger value;
    value.parseString(text, 16);
    // applyToValue would split larger values into blocks; a valid signature
    // is a single block, strictly between 0 and the modulus.
    if (value.isZero() || value.compareAbsolute(modulus) >= 0)
        return false;

    if (!publicKey.applyToValue(value))
        return false;

    return value.toString(16, 32) == digestOf(content);
}
