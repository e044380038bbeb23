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

    /** True when both halves are present and share the modulus. */
    bool isValid() const;

    /** A fresh key pair with a modulus of the given size, from the operating
        system's random source (std::random_device), primes checked with
        Miller-Rabin. */
    static SigningKeyPair generate(int modulusBits);

    /** Reads a key file; an invalid pair when missing or malformed. */
    static SigningKeyPair load(const juce::File& file);
    /** Writes the key file with owner-only permissions; false on failure. */
    bool save(const juce::File& file) const;
};

/** The C++ source that compiles the public key into the program
    (PackageSignature::getPackagePublicKey). */
juce::String makePublicKeySource(const juce::RSAKey& publicKey);
