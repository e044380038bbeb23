// Build step: makes sure the package signing key pair exists and writes the
// source that compiles its public half into the content library.
//
//   mirelund_keygen generate-if-missing <key file> <public key source>
//   mirelund_keygen existing <key file> <public key source>
//
// The key file's content is never printed.
#include "content/PackageSignature.h"
#include "tools/package/SigningKeyPair.h"

#include <iostream>

int main(int argc, char* argv[])
{
    if (argc != 4)
    {
        std::cerr << "usage: mirelund_keygen generate-if-missing|existing <key file> <public key source>\n";
        return 2;
    }

    const juce::String mode(argv[1]);
    const auto keyFile = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[2]));
    const auto sourceFile = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[3]));

    auto pair = SigningKeyPair::load(keyFile);
    if (!pair.isValid())
    {
        // Anything at the key's path that is not a valid key (a damaged or
        // too small key, a dangling link) is left for a person to look at.
        if (mode != "generate-if-missing" || keyFile.exists() || keyFile.isSymbolicLink())
        {
            std::cerr << "mirelund_keygen: no valid signing key pair (RSA, at least "
                      << PackageSignature::minimumKeyBits << " bits) in " << keyFile.getFullPathName() << "\n";
            return 1;
        }
        std::cout << "mirelund_keygen: NEW package signing key pair in " << keyFile.getFullPathName()
                  << "\n  Packages signed with any earlier key will not open in this build.\n";
        pair = SigningKeyPair::generate(PackageSignature::minimumKeyBits);
        if (!keyFile.getParentDirectory().createDirectory() || !pair.save(keyFile))
        {
            std::cerr << "mirelund_keygen: cannot create " << keyFile.getFullPathName() << "\n";
            return 1;
        }
    }
    std::cout << "mirelund_keygen: packages are signed with the key " << publicKeyFingerprint(pair.publicKey) << "\n";

    // Always rewritten, so the build sees it as fresh.
    if (!sourceFile.getParentDirectory().createDirectory() ||
        !sourceFile.replaceWithText(makePublicKeySource(pair.publicKey)))
    {
        std::cerr << "mirelund_keygen: cannot write " << sourceFile.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
