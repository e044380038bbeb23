#pragma once

#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>

/** The signature of content packages: RSA with PKCS#1 v1.5 padding over a
    SHA-256 digest (RFC 8017, RSASSA-PKCS1-v1_5).

    The digest covers the product and the kind the package is for as well as
    the content bytes, so a signed package of one kind or product never
    verifies as another. Keys below minimumKeyBits are refused everywhere:
    small moduli are factored in minutes.

    The package also keeps the older "hash" entry (the MD5 digest of the
    content raised to the private exponent) so the container layout stays
    what it always was; readers never rely on it. */
namespace PackageSignature
{
/** Smallest RSA modulus, in bits, that is generated, loaded or trusted. */
constexpr int minimumKeyBits = 2048;

/** The outer archive entry holding the signature, beside "hash". */
extern const char* const entryName;

/** The public key packages are checked with. It comes from the key pair the
    build signs its packages with (a generated source in the build tree). */
juce::RSAKey getPackagePublicKey();

/** The key's modulus. RSAKey keeps it private; its text form carries it. */
juce::BigInteger modulusOf(const juce::RSAKey& key);

/** The number of bits of the key's modulus; 0 for an invalid key. */
int keyBits(const juce::RSAKey& key);

/** The SHA-256 digest that is signed: of a fixed label, the product, the
    kind (each with its length) and the SHA-256 digest of the content. */
juce::MemoryBlock digestOf(const juce::MemoryBlock& content, const juce::String& product, const juce::String& kind);

/** The padded message for a modulus of modulusBytes bytes, as a number:
    0x00 0x01 0xff.. 0x00, the DER prefix naming SHA-256, the digest. */
juce::BigInteger encode(const juce::MemoryBlock& digest, int modulusBytes);

/** True when the signature text (hexadecimal, surrounding whitespace
    allowed) is a valid signature of the content for that product and kind
    under the public key. Malformed text, a value outside (0, n) and keys
    below minimumKeyBits fail. */
bool verify(const juce::MemoryBlock& content, const juce::String& product, const juce::String& kind,
            const juce::String& signatureText, const juce::RSAKey& publicKey);

/** The 32 lowercase hexadecimal digits of the MD5 digest of the bytes: what
    the "hash" entry signs. */
juce::String legacyDigestOf(const juce::MemoryBlock& content);
} // namespace PackageSignature
