// mirelund_package: builds, signs and verifies content packages.
//
//   mirelund_package build <folder> <output> --key <key file> [--product P] [--module M]
//                    [--type T] [--name N] [--author A] [--organization O] [--revision R]
//   mirelund_package verify <package> (--key <key file> | --public-key <e,n>) [--product P] [--type T]
//   mirelund_package genkey <key file> [--bits N]
//
// verify expects the product "Mirelund" and the type the file name implies
// (".t7rskin": skin, otherwise presets) unless told otherwise.
//
// The key file format is described in SigningKeyPair.h; private keys are never printed.
#include "content/ContentPackage.h"
#include "content/PackageSignature.h"
#include "tools/package/PackageBuilder.h"
#include "tools/package/SigningKeyPair.h"

#include <iostream>

namespace
{
// Relative paths are resolved against the current working directory, and absolute paths are kept
// as given.
juce::File fileArgument(const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile(path);
}

// Uses the first occurrence of the name, and whatever argument follows it is the value, even
// another flag; when the name is missing or is the last argument, the fallback is returned.
juce::String option(const juce::StringArray& args, const juce::String& name, const juce::String& fallback = {})
{
    const auto index = args.indexOf(name);
    return index >= 0 && index + 1 < args.size() ? args[index + 1] : fallback;
}

int usage()
{
    std::cerr << "usage:\n"
                 "  mirelund_package build <folder> <output> --key <key file> [--product P] [--module M]\n"
                 "                   [--type T] [--name N] [--author A] [--organization O] [--revision R]\n"
                 "  mirelund_package verify <package> (--key <key file> | --public-key <e,n>) [--product P] [--type T]\n"
                 "  mirelund_package genkey <key file> [--bits N]\n";
    // Exit code 2 marks wrong arguments, and 1 marks every failure after parsing.
    return 2;
}

int build(const juce::StringArray& args)
{
    // args[0] is the command itself, so the folder and the output are at indices 1 and 2.
    if (args.size() < 3 || option(args, "--key").isEmpty())
        return usage();

    const auto pair = SigningKeyPair::load(fileArgument(option(args, "--key")));
    if (!pair.isValid())
    {
        std::cerr << "mirelund_package: no valid signing key pair in " << option(args, "--key") << "\n";
        return 1;
    }

    PackageBuilder::Description description;
    description.product = option(args, "--product", "Mirelund");
    description.module = option(args, "--module", "Presets");
    description.type = option(args, "--type", "presets");
    description.name = option(args, "--name", "Factory");
    description.author = option(args, "--author", "T7R Group");
    description.organization = option(args, "--organization", "T7R Group");
    // A non-numeric revision parses as 0.
    description.revision = option(args, "--revision", "1").getIntValue();

    const auto output = fileArgument(args[2]);
    juce::StringArray skipped;
    // The skipped paths are printed whether or not the build succeeded.
    const auto built = PackageBuilder::buildPackage(fileArgument(args[1]), description, pair.privateKey, output, &skipped);
    for (const auto& path : skipped)
        std::cerr << "mirelund_package: not packed (not a regular file): " << path << "\n";
    if (!built)
    {
        std::cerr << "mirelund_package: cannot build " << output.getFullPathName() << "\n";
        return 1;
    }

    // Never ship a package that the matching public key does not open.
    ContentPackage check(output, pair.publicKey, {description.product, description.type});
    if (!check.isValid())
    {
        std::cerr << "mirelund_package: the built package does not verify: " << check.getProblem() << "\n";
        return 1;
    }
    std::cout << "Built " << output.getFullPathName() << " (" << check.getEntryNames().size() << " entries)\n";
    return 0;
}

int verify(const juce::StringArray& args)
{
    if (args.size() < 2)
        return usage();

    juce::RSAKey publicKey;
    // When both are given, --public-key takes precedence over --key; its value is the "e,n" text
    // form of juce::RSAKey.
    if (option(args, "--public-key").isNotEmpty())
        publicKey = juce::RSAKey(option(args, "--public-key"));
    else if (option(args, "--key").isNotEmpty())
        publicKey = SigningKeyPair::load(fileArgument(option(args, "--key"))).publicKey;
    else
        return usage();

    const auto file = fileArgument(args[1]);
    // The type follows the extension unless --type is given: "x.t7rskin" means skin, and any other
    // name means presets.
    const auto impliedType = file.hasFileExtension(".t7rskin") ? ContentPackage::skinType : ContentPackage::presetsType;
    const ContentPackage::Kind kind{option(args, "--product", "Mirelund"), option(args, "--type", impliedType)};
    ContentPackage package(file, publicKey, kind);
    if (!package.isValid())
    {
        std::cerr << "INVALID: " << args[1] << ": " << package.getProblem() << "\n";
        return 1;
    }

    std::cout << "OK: " << package.getName() << " (" << package.getProduct() << " " << package.getModule()
              << ", revision " << package.getRevision() << ")\n";
    for (const auto& entry : package.getEntryNames())
        std::cout << "  " << entry << "\n";
    return 0;
}

int generateKey(const juce::StringArray& args)
{
    if (args.size() < 2)
        return usage();

    const auto keyFile = fileArgument(args[1]);
    // Any existing path is refused, so a key is never replaced by this command.
    if (keyFile.exists())
    {
        std::cerr << "mirelund_package: " << keyFile.getFullPathName() << " exists; not replacing a key\n";
        return 1;
    }

    // The default is the minimum size; non-numeric text parses as 0 and fails the range check.
    const auto bits = option(args, "--bits", juce::String(PackageSignature::minimumKeyBits)).getIntValue();
    if (bits < PackageSignature::minimumKeyBits || bits > SigningKeyPair::maximumKeyBits)
    {
        std::cerr << "mirelund_package: key size must be " << PackageSignature::minimumKeyBits << " to "
                  << SigningKeyPair::maximumKeyBits << " bits\n";
        return 1;
    }
    if (!SigningKeyPair::generate(bits).save(keyFile))
    {
        std::cerr << "mirelund_package: cannot write " << keyFile.getFullPathName() << "\n";
        return 1;
    }
    std::cout << "Wrote a " << bits << "-bit signing key pair to " << keyFile.getFullPathName() << "\n";
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));

    // The first argument selects the command, and each handler receives the full list, including
    // the command name.
    if (args.isEmpty())
        return usage();
    if (args[0] == "build")
        return build(args);
    if (args[0] == "verify")
        return verify(args);
    if (args[0] == "genkey")
        return generateKey(args);
    return usage();
}
