/*
 * Checks how content packages are signed, wrapped, opened and refused, and how the signing keys
 * behave. PackageBuilder signs an inner zip archive with the test private key for a product and a
 * type, then wraps it in an outer archive. ContentPackage opens that archive under a public key
 * and an expected kind, and must refuse altered bytes, other keys, other kinds, bad framing and
 * oversized contents. Some tests build outer archives by hand to put entries where the builder
 * never would. PackageSignature's digest, padding and verification are tested directly.
 * SigningKeyPair is tested for its key-size minimum, exclusive key-file creation and file
 * permissions, using POSIX links, pipes and device nodes.
 */
#include "ContentTestSupport.h"

#include "content/PackageSignature.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace mirelund::test;

namespace
{
// Stored as the "__desc__" entry. Its attributes are what the first test reads back through the
// getters, and the first child of ExtraData is what getExtraData returns.
const juce::String description = "<Description product=\"Mirelund\" module=\"Presets\" type=\"presets\" "
                                 "name=\"Factory\" author=\"T7R Group\" organization=\"T7R Group\" revision=\"7\">"
                                 "<ExtraData><Theme colour=\"dark\"/></ExtraData></Description>";

juce::MemoryBlock sampleContent()
{
    // A top-level preset, a nested one, the description and a non-preset file. The first test
    // expects this order in getEntryNames, without "__desc__".
    return makeArchive({{"Sweep.mrprs2", "<Preset/>"},
                        {"Folder/Deep.mrprs2", "<Preset/>"},
                        {"__desc__", description},
                        {"image.png", "png"}});
}

TEST(ContentPackage, SignedPackageOpensWithEntriesInOrderAndItsDescription)
{
    const ContentPackage package(makePackage(sampleContent()), testKeys().publicKey, testKind());
    ASSERT_TRUE(package.isValid()) << package.getProblem();
    EXPECT_EQ(package.getEntryNames(), juce::StringArray({"Sweep.mrprs2", "Folder/Deep.mrprs2", "image.png"}));
    EXPECT_TRUE(package.hasEntry("image.png"));
    // hasEntry matches names exactly, and the description entry is hidden from both lookups and
    // streams.
    EXPECT_FALSE(package.hasEntry("IMAGE.png")) << "entry names are exact";
    EXPECT_FALSE(package.hasEntry("__desc__"));
    EXPECT_EQ(package.createEntryStream("__desc__"), nullptr);
    // The wildcard matches regardless of case. With the argument 1 only the top-level entry comes
    // back, not the one under Folder.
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
    // The entry holds three bytes, so a bound of 2 makes readEntry fail.
    EXPECT_FALSE(package.readEntry("image.png", bytes, 2)) << "entries above the caller's bound are refused";
}

// Rebuilds a package's outer archive from (entry name, bytes) pairs.
juce::MemoryBlock outerArchive(const std::vector<std::pair<juce::String, juce::MemoryBlock>>& entries)
{
    // Writes each pair uncompressed (level 0) with a fixed time. This builds outer archives with
    // entry sets that PackageBuilder would not produce.
    juce::ZipFile::Builder builder;
    for (const auto& [entryName, bytes] : entries)
        builder.addEntry(new juce::MemoryInputStream(bytes.getData(), bytes.getSize(), true), 0, entryName,
                         juce::Time(2020, 0, 1, 0, 0));
    juce::MemoryBlock archive;
    juce::MemoryOutputStream out(archive, false);
    builder.writeToStream(out, nullptr);
    out.flush();
    return archive;
}

juce::MemoryBlock textBlock(const juce::String& text)
{
    // Copies the string's UTF-8 bytes without a terminator, the form a signature or hash entry
    // holds as text.
    return juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

TEST(ContentPackage, TamperedOrWronglySignedPackagesAreRefused)
{
    const auto content = sampleContent();
    auto altered = content;
    // Flips the lowest bit of one byte in the middle. Signatures made over the original content
    // then no longer match these bytes.
    static_cast<char*>(altered.getData())[altered.getSize() / 2] ^= 0x01;
    const auto otherContent = makeArchive({{"Other.mrprs2", "<Preset/>"}, {"__desc__", description}});

    const auto& keys = testKeys().privateKey;
    // The new signature covers the content together with the product and type. The legacy hash
    // takes only the content and the key.
    const auto signature = PackageBuilder::sign(content, "Mirelund", "presets", keys);
    const auto hash = PackageBuilder::signLegacyHash(content, keys);
    ASSERT_TRUE(signature.isNotEmpty());
    ASSERT_TRUE(hash.isNotEmpty());

    struct Case
    {
        const char* what;
        juce::MemoryBlock package;
    };
    // Each case breaks exactly one requirement. The cases cover altered bytes, a missing or
    // misplaced signature entry, a signature of other content, the wrong type or product, another
    // key, and a prefixed signature string. A package holding only the legacy hash is refused.
    const Case cases[] = {
        {"content altered after signing", PackageBuilder::wrap(altered, signature, hash)},
        {"content altered, both signatures of the altered bytes by another key",
         PackageBuilder::signAndWrap(altered, "Mirelund", "presets", otherTestKeys().privateKey)},
        {"only the old hash entry",
         outerArchive({{"content", content}, {"hash", textBlock(hash)}})},
        {"valid hash, signature of other content",
         PackageBuilder::wrap(content, PackageBuilder::sign(otherContent, "Mirelund", "presets", keys), hash)},
        {"the hash in the signature's place",
         outerArchive({{"content", content}, {"signature", textBlock(hash)}, {"hash", textBlock(hash)}})},
        {"signed for skins", PackageBuilder::wrap(content, PackageBuilder::sign(content, "Mirelund", "skin", keys), hash)},
        {"signed for another product",
         PackageBuilder::wrap(content, PackageBuilder::sign(content, "Other", "presets", keys), hash)},
        {"signed by another key", PackageBuilder::signAndWrap(content, "Mirelund", "presets", otherTestKeys().privateKey)},
        {"signature with a sign-flipping prefix", PackageBuilder::wrap(content, "-" + signature, hash)},
    };
    for (const auto& c : cases)
    {
        // A refused package must list no entries and must state a problem.
        const ContentPackage package(c.package, testKeys().publicKey, testKind());
        EXPECT_FALSE(package.isValid()) << c.what;
        EXPECT_TRUE(package.getEntryNames().isEmpty()) << c.what;
        EXPECT_TRUE(package.getProblem().isNotEmpty()) << c.what;
    }

    // The same signature and hash over unaltered content do open, so each case above fails only
    // because of its own change. A default-constructed key opens nothing.
    const ContentPackage good(PackageBuilder::wrap(content, signature, hash), testKeys().publicKey, testKind());
    EXPECT_TRUE(good.isValid()) << good.getProblem();
    EXPECT_FALSE(ContentPackage(makePackage(content), juce::RSAKey(), testKind()).isValid());
}

TEST(ContentPackage, OpensOnlyAsTheKindAndProductItWasMadeFor)
{
    struct Case
    {
        ContentPackage::Kind made, expected;
        bool opens;
    };
    const auto presets = ContentPackage::Kind::presets("Mirelund");
    const auto skin = ContentPackage::Kind::skin("Mirelund");
    const auto otherPresets = ContentPackage::Kind::presets("Other");
    const Case cases[] = {
        {presets, presets, true},  {skin, skin, true},       {otherPresets, otherPresets, true},
        {presets, skin, false},    {skin, presets, false},   {otherPresets, presets, false},
        {presets, otherPresets, false},
    };
    for (const auto& c : cases)
    {
        // Each package is signed for c.made and its description names the same kind. Only the kind
        // the reader expects varies between cases.
        const auto package =
            makePackage(makeArchive({{"A.mrprs2", "<Preset/>"}, {"__desc__", descriptionFor(c.made)}}), c.made);
        EXPECT_EQ(ContentPackage(package, testKeys().publicKey, c.expected).isValid(), c.opens)
            << c.made.product << " " << c.made.type << " read as " << c.expected.product << " " << c.expected.type;
    }

    // Signed for presets, but the description says it is a skin (or names no kind at all).
    for (const auto& desc : {descriptionFor(skin), juce::String("<Description product=\"Mirelund\"/>")})
    {
        // The signature is for presets, but the description names a skin or no type at all. The
        // package is refused, so the reader compares the signed kind with the description as well.
        const ContentPackage package(makePackage(makeArchive({{"__desc__", desc}}), presets), testKeys().publicKey,
                                     presets);
        EXPECT_FALSE(package.isValid()) << desc;
    }
    // Signed with the default kind but missing "__desc__" altogether.
    EXPECT_FALSE(ContentPackage(makePackage(makeArchive({{"A.mrprs2", "<Preset/>"}})), testKeys().publicKey, presets)
                     .isValid())
        << "a package without a description";
}

TEST(ContentPackage, PresetPackageRenamedAsSkinIsRefusedBySkinReaders)
{
    TemporaryFolder temp;
    // The copy named .t7rskin holds the same bytes. Read as a skin it is refused, with a problem
    // that mentions "skin", so the kind comes from the contents and not the file extension.
    const auto presetPackage = temp.folder.getChildFile("Presets.t7rpkg");
    const auto renamed = temp.folder.getChildFile("Dark.t7rskin");
    const auto bytes = makePackage(sampleContent());
    ASSERT_TRUE(presetPackage.replaceWithData(bytes.getData(), bytes.getSize()));
    ASSERT_TRUE(presetPackage.copyFileTo(renamed));

    EXPECT_TRUE(ContentPackage(presetPackage, testKeys().publicKey, testKind()).isValid());
    const ContentPackage asSkin(renamed, testKeys().publicKey, ContentPackage::Kind::skin("Mirelund"));
    EXPECT_FALSE(asSkin.isValid());
    EXPECT_TRUE(asSkin.getProblem().contains("skin")) << asSkin.getProblem();
}

TEST(ContentPackage, MalformedSignaturesAreRefused)
{
    const auto content = sampleContent();
    const auto good = PackageBuilder::sign(content, "Mirelund", "presets", testKeys().privateKey);
    // The text after the first comma of the public key's string form, used as a signature value.
    const auto modulus = testKeys().publicKey.toString().fromFirstOccurrenceOf(",", false, false);
    // Empty, tiny values, non-hex text, a negative value, one extra digit, the modulus itself and
    // 5000 hex digits are all refused.
    for (const auto& signature : {juce::String(), juce::String("0"), juce::String("1"), juce::String("xyz"),
                                  juce::String("-") + good, good + "0", modulus, juce::String::repeatedString("f", 5000)})
        EXPECT_FALSE(PackageSignature::verify(content, "Mirelund", "presets", signature, testKeys().publicKey))
            << signature.substring(0, 40);

    // Leading spaces, upper-case hex and a trailing CR LF still verify, so the signature text is
    // trimmed and its hex read regardless of case.
    EXPECT_TRUE(
        PackageSignature::verify(content, "Mirelund", "presets", "  " + good.toUpperCase() + "\r\n", testKeys().publicKey));

    // The legacy digest is pinned as 32 hex digits for a fixed three-byte input.
    EXPECT_EQ(PackageSignature::legacyDigestOf(juce::MemoryBlock("abc", 3)), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(ContentPackage, PaddedMessageFollowsPkcs1)
{
    // RFC 8017, 9.2: 00 01 ff..ff 00, the SHA-256 DigestInfo prefix, the digest.
    const auto digest = PackageSignature::digestOf(juce::MemoryBlock("abc", 3), "P", "k");
    ASSERT_EQ(digest.getSize(), (size_t) 32);
    // A 256-byte modulus gives 512 hex digits, with the leading zero byte kept by the fixed width.
    // The layout is 2 bytes "00 01", then 256 - 3 - 19 - 32 = 202 bytes of ff, one 00, the 19-byte
    // prefix and the 32-byte digest. In hex the ff run therefore spans digits 4 to 408.
    const auto encoded = PackageSignature::encode(digest, 256);
    const auto hex = encoded.toString(16, 512);
    ASSERT_EQ(hex.length(), 512);
    EXPECT_EQ(hex.substring(0, 4), "0001");
    EXPECT_EQ(hex.substring(4, 512 - 2 * (19 + 32) - 2), juce::String::repeatedString("ff", 256 - 3 - 19 - 32));
    EXPECT_EQ(hex.substring(512 - 2 * (19 + 32) - 2), "00" "3031300d060960864801650304020105000420" +
                                                          juce::String::toHexString(digest.getData(), 32, 0));

    // Each part of the signed message changes the digest.
    EXPECT_NE(digest, PackageSignature::digestOf(juce::MemoryBlock("abd", 3), "P", "k"));
    // Moving a character between the product and the type changes the digest, so the two are kept
    // apart in the digested message rather than simply joined.
    EXPECT_NE(digest, PackageSignature::digestOf(juce::MemoryBlock("abc", 3), "Pk", ""));
    EXPECT_NE(digest, PackageSignature::digestOf(juce::MemoryBlock("abc", 3), "", "Pk"));
    // 40 bytes cannot hold the 3 + 19 + 32 = 54 bytes of fixed parts, so encode returns zero.
    EXPECT_TRUE(PackageSignature::encode(digest, 40).isZero()) << "a modulus too small to hold the padding";
}

TEST(ContentPackage, TruncatedForeignAndIncompleteFilesAreRefused)
{
    const auto package = makePackage(sampleContent());
    // Cuts of 0, 1 and 22 bytes and of a third, a half and all but 40 bytes of a valid package
    // must each be refused.
    for (auto size :
         {(size_t) 0, (size_t) 1, (size_t) 22, package.getSize() / 3, package.getSize() / 2, package.getSize() - 40})
        EXPECT_FALSE(
            ContentPackage(juce::MemoryBlock(package.getData(), size), testKeys().publicKey, testKind()).isValid())
            << size;

    juce::MemoryBlock noise(4096);
    // A fixed seed makes the noise the same on every run.
    juce::Random random(42);
    random.fillBitsRandomly(noise.getData(), noise.getSize());
    EXPECT_FALSE(ContentPackage(noise, testKeys().publicKey, testKind()).isValid());

    // A plain zip holding "content" but no signatures.
    EXPECT_FALSE(ContentPackage(makeArchive({{"content", "x"}}), testKeys().publicKey, testKind()).isValid());

    // Correctly signed bytes that are not a zip archive inside.
    EXPECT_FALSE(ContentPackage(makePackage(juce::MemoryBlock("not a zip", 9)), testKeys().publicKey, testKind())
                     .isValid());

    EXPECT_FALSE(ContentPackage(juce::File("/nonexistent/Presets.t7rpkg"), testKeys().publicKey, testKind()).isValid());
}

TEST(ContentPackage, ZipBombsAreRefusedInsteadOfExpanded)
{
    // A signed inner archive inflated from a tiny compressed "content" entry.
    juce::MemoryBlock zeros(20 * 1024 * 1024, true);
    // 20 MiB of zeros compressed at level 9 into the "content" entry. Both signature entries hold
    // a valid signature over those zeros, yet the package is refused.
    juce::ZipFile::Builder builder;
    builder.addEntry(new juce::MemoryInputStream(zeros, false), 9, "content", juce::Time(2020, 0, 1, 0, 0));
    const auto signature = PackageBuilder::sign(zeros, "Mirelund", "presets", testKeys().privateKey);
    for (const auto* entryName : {"signature", "hash"})
        builder.addEntry(new juce::MemoryInputStream(signature.toRawUTF8(), signature.getNumBytesAsUTF8(), true), 0,
                         entryName, juce::Time(2020, 0, 1, 0, 0));
    juce::MemoryBlock bomb;
    {
        // The inner scope destroys the stream before the size is read, so bomb holds the finished
        // archive.
        juce::MemoryOutputStream out(bomb, false);
        builder.writeToStream(out, nullptr);
    }
    // Guards the premise: the archive is small while its content expands to 20 MiB.
    ASSERT_LT(bomb.getSize(), (size_t) 1024 * 1024);
    EXPECT_FALSE(ContentPackage(bomb, testKeys().publicKey, testKind()).isValid());

    // A preset entry far larger than any preset: its reader refuses it unread.
    const auto huge = "<Preset author=\"x\">" + juce::String::repeatedString(" ", 5 * 1024 * 1024) + "</Preset>";
    // A valid package whose preset entry is about 5 MiB of spaces. Reading it through the preset
    // size bound fails, and a Preset built from its stream yields no author.
    const ContentPackage package(makePackage(makeArchive({{"Bomb.mrprs2", huge}, {"__desc__", descriptionFor(testKind())}})),
                                 testKeys().publicKey, testKind());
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
    // The source holds a nested file, a hidden file and an empty file. The package keeps the empty
    // one, drops ".hidden", and lists the entries ordered by path.
    temp.folder.getChildFile("src/Sub/B.mrprs2").create();
    temp.folder.getChildFile("src/Sub/B.mrprs2").replaceWithText("<Preset/>");
    temp.folder.getChildFile("src/A.mrprs2").replaceWithText("<Preset author=\"x\"/>");
    temp.folder.getChildFile("src/.hidden").replaceWithText("secret");
    temp.folder.getChildFile("src/Empty.txt").create();

    PackageBuilder::Description desc;
    desc.product = "Mirelund";
    desc.type = "presets";
    desc.name = "Test";
    desc.revision = 3;
    const auto first = temp.folder.getChildFile("one.t7rpkg");
    const auto second = temp.folder.getChildFile("two.t7rpkg");
    ASSERT_TRUE(PackageBuilder::buildPackage(temp.folder.getChildFile("src"), desc, testKeys().privateKey, first));
    ASSERT_TRUE(PackageBuilder::buildPackage(temp.folder.getChildFile("src"), desc, testKeys().privateKey, second));

    // Two builds of the same folder must be byte-identical.
    juce::MemoryBlock a, b;
    first.loadFileAsData(a);
    second.loadFileAsData(b);
    EXPECT_EQ(a, b);

    const ContentPackage package(first, testKeys().publicKey, testKind());
    ASSERT_TRUE(package.isValid()) << package.getProblem();
    EXPECT_EQ(package.getEntryNames(), juce::StringArray({"A.mrprs2", "Empty.txt", "Sub/B.mrprs2"}));
    EXPECT_EQ(package.getName(), "Test");
    EXPECT_EQ(package.getRevision(), 3);
}

TEST(ContentPackage, BuilderPacksOnlyRegularFiles)
{
    TemporaryFolder temp;
    const auto src = temp.folder.getChildFile("src");
    // The key text lies outside src. A link inside src points to it, and another link points to a
    // folder outside, so neither may be packed.
    const auto secret = temp.folder.getChildFile("SigningKey.txt");
    ASSERT_TRUE(secret.replaceWithText("private=1,2"));
    ASSERT_TRUE(src.getChildFile("Real.mrprs2").create().wasOk());
    ASSERT_TRUE(src.getChildFile("Real.mrprs2").replaceWithText("<Preset/>"));
    const auto outsideFolder = temp.folder.getChildFile("outside");
    ASSERT_TRUE(outsideFolder.getChildFile("Elsewhere.mrprs2").create().wasOk());

    const auto at = [&](const char* entryName) { return src.getChildFile(entryName).getFullPathName(); };
    ASSERT_EQ(::symlink(secret.getFullPathName().toRawUTF8(), at("Key.mrprs2").toRawUTF8()), 0);
    ASSERT_EQ(::symlink(outsideFolder.getFullPathName().toRawUTF8(), at("Linked").toRawUTF8()), 0);
    ASSERT_EQ(::mkfifo(at("Pipe.mrprs2").toRawUTF8(), 0600), 0);
    // A device node needs privileges; a link to one stands in where they are missing.
    if (::mknod(at("Device.mrprs2").toRawUTF8(), S_IFCHR | 0600, makedev(1, 3)) != 0)
    {
        // Any link to a device node is enough for the check, because the builder skips links as
        // well.
        ASSERT_EQ(::symlink("/dev/null", at("Device.mrprs2").toRawUTF8()), 0);
    }

    PackageBuilder::Description desc;
    desc.product = "Mirelund";
    desc.type = "presets";
    const auto output = temp.folder.getChildFile("out.t7rpkg");
    juce::StringArray skipped;
    ASSERT_TRUE(PackageBuilder::buildPackage(src, desc, testKeys().privateKey, output, &skipped));
    // Sorting makes the comparison independent of the order in which the folder was listed.
    skipped.sort(false);
    EXPECT_EQ(skipped, juce::StringArray({"Device.mrprs2", "Key.mrprs2", "Linked", "Pipe.mrprs2"}));

    const ContentPackage package(output, testKeys().publicKey, testKind());
    ASSERT_TRUE(package.isValid()) << package.getProblem();
    EXPECT_EQ(package.getEntryNames(), juce::StringArray({"Real.mrprs2"}));
    juce::MemoryBlock bytes;
    ASSERT_TRUE(package.readEntry("Real.mrprs2", bytes));
    EXPECT_EQ(bytes.toString(), "<Preset/>");
}

TEST(ContentPackage, FifoOrFolderWherePackageIsExpectedIsRefusedWithoutBlocking)
{
    TemporaryFolder temp;
    const auto fifo = temp.folder.getChildFile("Presets.t7rpkg");
    ASSERT_EQ(::mkfifo(fifo.getFullPathName().toRawUTF8(), 0600), 0);
    // Opening a named pipe that has no writer could block the test, so refusing it with "not a
    // regular file" shows the type is checked first. A folder gets the same problem text.
    const ContentPackage fromFifo(fifo, testKeys().publicKey, testKind());
    EXPECT_FALSE(fromFifo.isValid());
    EXPECT_EQ(fromFifo.getProblem(), "not a regular file");

    const ContentPackage fromFolder(temp.folder, testKeys().publicKey, testKind());
    EXPECT_FALSE(fromFolder.isValid());
    EXPECT_EQ(fromFolder.getProblem(), "not a regular file");
}

TEST(SigningKeyPair, KeysBelowTheMinimumAreRefusedEverywhere)
{
    // A 1024-bit pair from JUCE's own generator (its modulus has 1023 or
    // 1024 bits): the project's generator refuses to make one.
    juce::RSAKey smallPublic, smallPrivate;
    // JUCE makes a 1024-bit pair, whose modulus may have 1023 or 1024 bits. The assertions accept
    // either.
    juce::RSAKey::createKeyPair(smallPublic, smallPrivate, 1024);
    ASSERT_GE(PackageSignature::keyBits(smallPublic), 1023);
    ASSERT_LE(PackageSignature::keyBits(smallPublic), 1024);

    // generate refuses 1024 and also 2047 bits.
    EXPECT_FALSE(SigningKeyPair::generate(1024).isValid()) << "generating";
    EXPECT_FALSE(SigningKeyPair::generate(2047).isValid()) << "generating";

    TemporaryFolder temp;
    const auto file = temp.folder.getChildFile("Small.txt");
    ASSERT_TRUE(file.replaceWithText("public=" + smallPublic.toString() + "\nprivate=" + smallPrivate.toString() + "\n"));
    EXPECT_FALSE(SigningKeyPair::load(file).isValid()) << "loading";

    const auto content = sampleContent();
    EXPECT_TRUE(PackageBuilder::sign(content, "Mirelund", "presets", smallPrivate).isEmpty()) << "signing";

    // A correctly padded signature made with the small key by hand.
    auto value = PackageSignature::encode(PackageSignature::digestOf(content, "Mirelund", "presets"), 128);
    ASSERT_FALSE(value.isZero());
    ASSERT_TRUE(smallPrivate.applyToValue(value));
    EXPECT_FALSE(PackageSignature::verify(content, "Mirelund", "presets", value.toString(16), smallPublic))
        << "verifying";
    // "0" fills the hash entry. The package is refused under the small public key.
    const auto package = PackageBuilder::wrap(content, value.toString(16), "0");
    EXPECT_FALSE(ContentPackage(package, smallPublic, testKind()).isValid());
}

TEST(SigningKeyPair, KeyFileIsCreatedExclusively)
{
    TemporaryFolder temp;
    const auto target = temp.folder.getChildFile("elsewhere.txt");
    ASSERT_TRUE(target.replaceWithText("keep me"));

    const auto existing = temp.folder.getChildFile("Existing.txt");
    ASSERT_TRUE(existing.replaceWithText("keep me too"));
    const auto link = temp.folder.getChildFile("Link.txt");
    // One link points to an existing file, and one dangling link points to a path that does not
    // exist yet.
    ASSERT_EQ(::symlink(target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    const auto dangling = temp.folder.getChildFile("Dangling.txt");
    const auto danglingTarget = temp.folder.getChildFile("created-through-link.txt");
    ASSERT_EQ(::symlink(danglingTarget.getFullPathName().toRawUTF8(), dangling.getFullPathName().toRawUTF8()), 0);

    // save refuses an existing file and both links. Nothing is overwritten, and nothing is created
    // through the dangling link.
    EXPECT_FALSE(testKeys().save(existing));
    EXPECT_FALSE(testKeys().save(link));
    EXPECT_FALSE(testKeys().save(dangling));
    EXPECT_EQ(existing.loadFileAsString(), "keep me too");
    EXPECT_EQ(target.loadFileAsString(), "keep me");
    EXPECT_FALSE(danglingTarget.exists());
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
    // Only the owner read and write bits may be set on the saved key file.
    EXPECT_EQ(info.st_mode & 0777, 0600);

    // "zz" is not hex, so loading the file must fail.
    file.replaceWithText("public=zz,1\nprivate=1,2\n");
    EXPECT_FALSE(SigningKeyPair::load(file).isValid());
}
} // namespace
