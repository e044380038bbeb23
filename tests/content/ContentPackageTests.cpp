#include "ContentTestSupport.h"

#include "content/PackageSignature.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace mirelund::test;

namespace
{
const juce::String description = "<Description product=\"Mirelund\" module=\"Presets\" type=\"presets\" "
                                 "name=\"Factory\" author=\"T7R Group\" organization=\"T7R Group\" revision=\"7\">"
                                 "<ExtraData><Theme colour=\"dark\"/></ExtraData></Description>";

juce::MemoryBlock sampleContent()
{
    return makeArchive({{"Sweep.mrprs2", "<Preset/>"},
                        {"Folder/Deep.mrprs2", "<Preset/>"},
                        {"__desc__", description},
                        {"image.png", "png"}});
}

TEST(ContentPackage, SignedPackageOpensWithEntriesInOrderAndItsDescription)
{
    const ContentPackage package(makePackage(sampleContent()), testKeys().publicKey);
    ASSERT_TRUE(package.isValid());
    EXPECT_EQ(package.getEntryNames(), juce::StringArray({"Sweep.mrprs2", "Folder/Deep.mrprs2", "image.png"}));
    EXPECT_TRUE(package.hasEntry("image.png"));
    EXPECT_FALSE(package.hasEntry("IMAGE.png")) << "entry names are exact";
    EXPECT_FALSE(package.hasEntry("__desc__"));
    EXPECT_EQ(package.createEntryStream("__desc__"), nullptr);
    EXPECT_EQ(package.findEntries("*.MRPRS2", 1), juce::StringArray({"Sweep.mrprs2"}));

    EXPECT_EQ(package.getProduct(), "Mirelund");
    EXPECT_EQ(package.getModule(), "Presets");
    EXPECT_EQ(package.getType(), "presets");
    EXPECT_EQ(package.getName(), "Factory");
    EXPECT_EQ(package.getAuthor(), "T7R Group");
    EXPECT_EQ(package.getOrganization(), "T7R Group");
    EXPECT_EQ(package.getRevision(), 7);
    EXPECT_EQ(package.getExtraData().getType().toString(), "Theme");

    juce::MemoryBlock bytes;
    ASSERT_TRUE(package.readEntry("image.png", bytes));
    EXPECT_EQ(bytes.toString(), "png");
    EXPECT_FALSE(package.readEntry("image.png", bytes, 2)) << "entries above the caller's bound are refused";
}

TEST(ContentPackage, AlteredContentOrAnotherKeyIsRefused)
{
    auto content = sampleContent();
    const auto signature = PackageBuilder::sign(content, testKeys().privateKey);
    static_cast<char*>(content.getData())[content.getSize() / 2] ^= 0x01;
    EXPECT_FALSE(ContentPackage(PackageBuilder::wrap(content, signature), testKeys().publicKey).isValid());

    const auto otherKeys = SigningKeyPair::generate(512);
    EXPECT_FALSE(ContentPackage(makePackage(sampleContent()), otherKeys.publicKey).isValid());
    EXPECT_FALSE(ContentPackage(makePackage(sampleContent()), juce::RSAKey()).isValid());
}

TEST(ContentPackage, MalformedSignaturesAreRefused)
{
    const auto content = sampleContent();
    const auto good = PackageBuilder::sign(content, testKeys().privateKey);
    const auto modulus = testKeys().publicKey.toString().fromFirstOccurrenceOf(",", false, false);
    for (const auto& hash : {juce::String(), juce::String("0"), juce::String("xyz"), juce::String("-") + good,
                             good + "0", modulus, juce::String::repeatedString("f", 5000)})
        EXPECT_FALSE(PackageSignature::verify(content, hash, testKeys().publicKey)) << hash.substring(0, 40);

    EXPECT_TRUE(PackageSignature::verify(content, "  " + good.toUpperCase() + "\r\n", testKeys().publicKey));

    EXPECT_EQ(PackageSignature::digestOf(juce::MemoryBlock("abc", 3)), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(ContentPackage, TruncatedForeignAndIncompleteFilesAreRefused)
{
    const auto package = makePackage(sampleContent());
    for (auto size :
         {(size_t) 0, (size_t) 1, (size_t) 22, package.getSize() / 3, package.getSize() / 2, package.getSize() - 40})
        EXPECT_FALSE(ContentPackage(juce::MemoryBlock(package.getData(), size), testKeys().publicKey).isValid())
            << size;

    juce::MemoryBlock noise(4096);
    juce::Random random(42);
    random.fillBitsRandomly(noise.getData(), noise.getSize());
    EXPECT_FALSE(ContentPackage(noise, testKeys().publicKey).isValid());

    // A plain zip holding "content" but no "hash".
    EXPECT_FALSE(ContentPackage(makeArchive({{"content", "x"}}), testKeys().publicKey).isValid());

    // Correctly signed bytes that are not a zip archive inside.
    EXPECT_TRUE(
        ContentPackage(makePackage(juce::MemoryBlock("not a zip", 9)), testKeys().publicKey).getEntryNames().isEmpty());

    EXPECT_FALSE(ContentPackage(juce::File("/nonexistent/Presets.t7rpkg"), testKeys().publicKey).isValid());
}

TEST(ContentPackage, ZipBombsAreRefusedInsteadOfExpanded)
{
    // A signed inner archive inflated from a tiny compressed "content" entry.
    juce::MemoryBlock zeros(20 * 1024 * 1024, true);
    juce::ZipFile::Builder builder;
    builder.addEntry(new juce::MemoryInputStream(zeros, false), 9, "content", juce::Time(2020, 0, 1, 0, 0));
    const auto signature = PackageBuilder::sign(zeros, testKeys().privateKey);
    builder.addEntry(new juce::MemoryInputStream(signature.toRawUTF8(), signature.getNumBytesAsUTF8(), true), 0, "hash",
                     juce::Time(2020, 0, 1, 0, 0));
    juce::MemoryBlock bomb;
    {
        juce::MemoryOutputStream out(bomb, false);
        builder.writeToStream(out, nullptr);
    }
    ASSERT_LT(bomb.getSize(), (size_t) 1024 * 1024);
    EXPECT_FALSE(ContentPackage(bomb, testKeys().publicKey).isValid());

    // A preset entry far larger than any preset: its reader refuses it unread.
    const auto huge = "<Preset author=\"x\">" + juce::String::repeatedString(" ", 5 * 1024 * 1024) + "</Preset>";
    const ContentPackage package(makePackage(makeArchive({{"Bomb.mrprs2", huge}})), testKeys().publicKey);
    ASSERT_TRUE(package.isValid());
    juce::MemoryBlock bytes;
    EXPECT_FALSE(package.readEntry("Bomb.mrprs2", bytes, Preset::maxPresetFileBytes));
    TestPresetHost host;
    auto stream = package.createEntryStream("Bomb.mrprs2");
    EXPECT_TRUE(Preset(*stream, host.manager, true, "Bomb").getAuthor().isEmpty());
}

TEST(ContentPackage, BuilderPacksAFolderReproducibly)
{
    TemporaryFolder temp;
    temp.folder.getChildFile("src/Sub/B.mrprs2").create();
    temp.folder.getChildFile("src/Sub/B.mrprs2").replaceWithText("<Preset/>");
    temp.folder.getChildFile("src/A.mrprs2").replaceWithText("<Preset author=\"x\"/>");
    temp.folder.getChildFile("src/.hidden").replaceWithText("secret");
    temp.folder.getChildFile("src/Empty.txt").create();

    PackageBuilder::Description desc;
    desc.name = "Test";
    desc.revision = 3;
    const auto first = temp.folder.getChildFile("one.t7rpkg");
    const auto second = temp.folder.getChildFile("two.t7rpkg");
    ASSERT_TRUE(PackageBuilder::buildPackage(temp.folder.getChildFile("src"), desc, testKeys().privateKey, first));
    ASSERT_TRUE(PackageBuilder::buildPackage(temp.folder.getChildFile("src"), desc, testKeys().privateKey, second));

    juce::MemoryBlock a, b;
    first.loadFileAsData(a);
    second.loadFileAsData(b);
    EXPECT_EQ(a, b);

    const ContentPackage package(first, testKeys().publicKey);
    ASSERT_TRUE(package.isValid());
    EXPECT_EQ(package.getEntryNames(), juce::StringArray({"A.mrprs2", "Empty.txt", "Sub/B.mrprs2"}));
    EXPECT_EQ(package.getName(), "Test");
    EXPECT_EQ(package.getRevision(), 3);
}

TEST(SigningKeyPair, KeyFileRoundTripsAndIsPrivate)
{
    TemporaryFolder temp;
    const auto file = temp.folder.getChildFile("keys/SigningKey.txt");
    ASSERT_TRUE(testKeys().save(file));
    const auto loaded = SigningKeyPair::load(file);
    ASSERT_TRUE(loaded.isValid());
    EXPECT_EQ(loaded.publicKey, testKeys().publicKey);
    EXPECT_EQ(loaded.privateKey, testKeys().privateKey);

    struct stat info;
    ASSERT_EQ(::stat(file.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);

    file.replaceWithText("public=zz,1\nprivate=1,2\n");
    EXPECT_FALSE(SigningKeyPair::load(file).isValid());
}
} // namespace
