#pragma once

#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>

/** The package signing key pair and its key file.

    Key file format (UTF-8 text, one entry per line, "#" starts a comment):

        public=<e>,<n>
        private=<d>,<n>

    with e, d and n as lowercase hexadecimal numbers (juce::RSAKey's text
    form). The private half is a secret: the file is created readable by its
    owner only and its content is never printed. */
struct SigningKeyPair
{
    juce::RSAKey publicKey, privateKey;

    /** Largest modulus generate accepts (larger keys are slow for nothing). */
    static constexpr int maximumKeyBits = 8192;

    /** True when both halves are present, share the modulus, and the modulus
        has at least PackageSignature::minimumKeyBits bits. */
    bool isValid() const;

    /** A fresh key pair with a modulus of the given size, from the operating
        system's random source (std::random_device), primes checked with
        Miller-Rabin. An invalid pair for sizes below
        PackageSignature::minimumKeyBits or above maximumKeyBits. */
    static SigningKeyPair generate(int modulusBits);

    /** Reads a key file (a regular file of at most 64 KiB); an invalid pair
        when missing, malformed or below the minimum key size. */
    static SigningKeyPair load(const juce::File& file);
    /** Creates the key file with owner-only permissions; false on failure,
        and when anything (a file, a link) already has the name. */
    bool save(const juce::File& file) const;
};

/** The C++ source that compiles the public key into the program
    (PackageSignature::getPackagePublicKey). */
juce::String makePublicKeySource(const juce::RSAKey& publicKey);

/** A short, printable name of a public key (the first 16 hexadecimal digits
    of the SHA-256 digest of its text form): tells keys apart in build logs
    without showing anything secret. */
juce::String publicKeyFingerprint(const juce::RSAKey& publicKey);
