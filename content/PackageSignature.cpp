#include "content/PackageSignature.h"

const char* const PackageSignature::entryName = "signature";

namespace
{
bool isHexNumber(const juce::String& text)
{
    return text.isNotEmpty() && text.containsOnly("0123456789abcdefABCDEF");
}

juce::MemoryBlock sha256Of(const void* data, size_t numBytes)
{
    // JUCE's digest classes read from the data pointer even when the size is 0.
    static const char nothing = 0;
    const juce::SHA256 digest(numBytes > 0 ? data : &nothing, numBytes);
    return digest.getRawData();
}

void appendWithLength(juce::MemoryOutputStream& out, const juce::String& text)
{
    out.writeIntBigEndian((int) text.getNumBytesAsUTF8());
    out.write(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// DER encoding of DigestInfo's algorithm part for SHA-256 (RFC 8017, 9.2 note 1).
const juce::uint8 sha256Prefix[] = {0x30, 0x31, 0x30, 0x0d, 0x06, 0x09, 0x60, 0x86, 0x48, 0x01,
                                    0x65, 0x03, 0x04, 0x02, 0x01, 0x05, 0x00, 0x04, 0x20};
} // namespace

juce::BigInteger PackageSignature::modulusOf(const juce::RSAKey& key)
{
    juce::BigInteger modulus;
    if (key.isValid())
        modulus.parseString(key.toString().fromFirstOccurrenceOf(",", false, false), 16);
    return modulus;
}

int PackageSignature::keyBits(const juce::RSAKey& key)
{
    return modulusOf(key).getHighestBit() + 1;
}

juce::MemoryBlock PackageSignature::digestOf(const juce::MemoryBlock& content, const juce::String& product,
                                             const juce::String& kind)
{
    const auto contentDigest = sha256Of(content.getData(), content.getSize());
    juce::MemoryBlock message;
    {
        juce::MemoryOutputStream out(message, false);
        appendWithLength(out, "content package signature 1");
        appendWithLength(out, product);
        appendWithLength(out, kind);
        out.write(contentDigest.getData(), contentDigest.getSize());
    }
    return sha256Of(message.getData(), message.getSize());
}

juce::BigInteger PackageSignature::encode(const juce::MemoryBlock& digest, int modulusBytes)
{
    const auto tailBytes = (int) sizeof(sha256Prefix) + (int) digest.getSize();
    if (digest.getSize() != 32 || modulusBytes < tailBytes + 11)
        return {};

    // Big-endian bytes of the padded message, then loaded as a number.
    juce::MemoryBlock padded((size_t) modulusBytes, true);
    auto* bytes = static_cast<juce::uint8*>(padded.getData());
    bytes[1] = 0x01;
    const auto separator = modulusBytes - tailBytes - 1;
    for (int i = 2; i < separator; ++i)
        bytes[i] = 0xff;
    std::memcpy(bytes + separator + 1, sha256Prefix, sizeof(sha256Prefix));
    std::memcpy(bytes + separator + 1 + sizeof(sha256Prefix), digest.getData(), digest.getSize());

    juce::BigInteger value;
    for (int i = 0; i < modulusBytes; ++i)
        value.setBitRangeAsInt((modulusBytes - 1 - i) * 8, 8, bytes[i]);
    return value;
}

bool PackageSignature::verify(const juce::MemoryBlock& content, const juce::String& product, const juce::String& kind,
                              const juce::String& signatureText, const juce::RSAKey& publicKey)
{
    const auto text = signatureText.trim();
    const auto modulus = modulusOf(publicKey);
    const auto bits = modulus.getHighestBit() + 1;
    if (bits < minimumKeyBits || !isHexNumber(text))
        return false;

    // A hex digit more than the modulus has can only be a value at or above it.
    const auto modulusBytes = (bits + 7) / 8;
    if (text.length() > modulusBytes * 2)
        return false;

    juce::BigInteger value;
    value.parseString(text, 16);
    // applyToValue would split larger values into blocks; a valid signature
    // is a single block, strictly between 0 and the modulus.
    if (value.isZero() || value.compareAbsolute(modulus) >= 0)
        return false;
    if (!publicKey.applyToValue(value))
        return false;

    // The whole padded message is rebuilt and compared, never parsed.
    const auto expected = encode(digestOf(content, product, kind), modulusBytes);
    return !expected.isZero() && value == expected;
}

juce::String PackageSignature::legacyDigestOf(const juce::MemoryBlock& content)
{
    // JUCE's MD5 copies from the block's data pointer, which is null when empty.
    if (content.isEmpty())
        return "d41d8cd98f00b204e9800998ecf8427e";
    return juce::MD5(content).toHexString();
}
