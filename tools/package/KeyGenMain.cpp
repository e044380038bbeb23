// Build step: makes sure the package signing key pair exists and writes the
// source that compiles its public half into the content library.
//
//   mirelund_keygen generate-if-missing <key file> <public key source>
//   mirelund_keygen existing <key file> <public key source>
//
// The key file's content is never printed.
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
        if (mode != "generate-if-missing" || keyFile.exists())
        {
            std::cerr << "mirelund_keygen: no valid signing key pair in " << keyFile.getFullPathName() << "\n";
            return 1;
        }
        std::cout << "Generating a package signing key pair in " << keyFile.getFullPathName() << "\n";
        pair = SigningKeyPair::generate(2048);
        if (!pair.save(keyFile))
        {
            std::cerr << "mirelund_keygen: cannot write " << keyFile.getFullPathName() << "\n";
            return 1;
        }
    }

    // Always rewritten, so the build sees it as fresh.
    if (!sourceFile.getParentDirectory().createDirectory() ||
        !sourceFile.replaceWithText(makePublicKeySource(pair.publicKey)))
    {
        std::cerr << "mirelund_keygen: cannot write " << sourceFile.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
