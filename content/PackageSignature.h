#pragma once

#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>

/** The signature of content packages: the "hash" entry holds a hexadecimal
    number s with s^e mod n equal to the MD5 digest of the "content" entry,
    (e, n) being the public key compiled into the program. */
namespace PackageSignature
{
/** The public key packages are checked with. It comes from the key pair the
    build signs its packages with (a generated source in the build tree). */
juce::RSAKey getPackagePublicKey();

/** The 32 lowercase hexadecimal digits of the MD5 digest of the bytes. */
juce::String digestOf(const juce::MemoryBlock& content);

/** True when the signature text (hexadecimal, surrounding whitespace
    allowed) verifies the content under the public key. Malformed text, a
    zero signature or one not below the modulus fail. */
bool verify(const juce::MemoryBlock& content, const juce::String& signatureText, const juce::RSAKey& publicKey);
} // namespace PackageSignature
