/*
 * Feeds PackageSkin, LayoutDocument, Include and SkinImageDecoder damaged or oversized input and
 * checks that each is refused or bounded. Packages that are foreign, altered, cut short or not
 * packages at all open as empty skins. Bad or too deeply nested layouts are not parsed, and
 * self-including layouts stop at Skin::maxIncludeDepth. Images are refused by their header size
 * before decoding, and skins over their image or parse budget fail with Skin::tooLargeError. Small
 * helpers build valid package bytes, forge PNG headers and nest panels to a given depth.
 */
#include "skin/Include.h"
#include "skin/LayoutDocument.h"
#include "skin/PackageSkin.h"
#include "skin/Panel.h"
#include "skin/SkinImageDecoder.h"
#include "skin/controls/ControlAttributes.h"
#include "skin/SkinTestPackage.h"
#include "skin/TestSkin.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
juce::MemoryBlock validPackageBytes (const SkinFiles& files)
{
    // The bytes are read before the scratch folder goes out of scope; an empty block means the
    // build failed.
    ScratchFolder scratch;
    const auto file = scratch.folder.getChildFile ("p.t7rskin");
    juce::MemoryBlock bytes;
    if (buildSkinPackage (files, file))
        file.loadFileAsData (bytes);
    return bytes;
}

/** A PNG signature and header chunk announcing the size, followed by junk. */
juce::MemoryBlock forgedPngHeader (juce::uint32 width, juce::uint32 height)
{
    juce::MemoryOutputStream out;
    // The PNG signature comes first. Then comes an IHDR chunk whose length 13, type, width and
    // height follow the PNG layout in big-endian order. After rest, 64 filler bytes of 0x55 follow
    // with no real image data, so only the announced size can be read.
    const juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    out.write (signature, sizeof (signature));
    out.writeIntBigEndian (13);
    out.write ("IHDR", 4);
    // The cast keeps the bit pattern, so 0x80000000 is written as given even though it is negative
    // as an int.
    out.writeIntBigEndian ((int) width);
    out.writeIntBigEndian ((int) height);
    const juce::uint8 rest[] = { 8, 6, 0, 0, 0, 0, 0, 0, 0 };
    out.write (rest, sizeof (rest));
    out.writeRepeatedByte (0x55, 64);
    return out.getMemoryBlock();
}

// Each level opens a Panel and its controls element, so depth levels nest 2 x depth elements,
// closed in reverse order.
juce::String nested (int depth)
{
    juce::String text;
    for (int i = 0; i < depth; ++i)
        text << "<Panel><controls>";
    for (int i = 0; i < depth; ++i)
        text << "</controls></Panel>";
    return text;
}
} // namespace

TEST (SkinHostileInput, DamagedPackagesOpenAsEmptySkins)
{
    SkinFiles files;
    files.text ("main.t7rgui", layoutText ("<Panel name=\"Root\"/>"))
        .png ("knob.png", solidImage (4, 4, juce::Colours::red));
    const auto good = validPackageBytes (files);
    // A real package is well over 100 bytes, so halving it or flipping a byte at one third leaves
    // a damaged but plausible file.
    ASSERT_GT (good.getSize(), 100u);

    const auto& otherKeys = otherSkinTestKeys();
    ScratchFolder scratch;
    const auto foreign = scratch.folder.getChildFile ("foreign.t7rskin");
    ASSERT_TRUE (buildSkinPackage (files, foreign, otherKeys));
    juce::MemoryBlock foreignBytes;
    foreign.loadFileAsData (foreignBytes);

    auto tampered = good;
    // XOR with 0x5a changes several bits of a single byte a third of the way in.
    static_cast<char*> (tampered.getData())[good.getSize() / 3] ^= 0x5a;
    const juce::MemoryBlock truncated (good.getData(), good.getSize() / 2);
    juce::MemoryBlock noise;
    // Appends one byte from each of 4096 counter values.
    for (int i = 0; i < 4096; ++i)
        noise.append (&i, 1);

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };
    const Case cases[] = { { "signed with another key", foreignBytes },
                           { "tampered", tampered },
                           { "truncated", truncated },
                           { "noise", noise },
                           { "empty", {} } };
    for (const auto& c : cases)
    {
        const auto file = scratch.folder.getChildFile (juce::String (c.what).replaceCharacter (' ', '_') + ".t7rskin");
        file.replaceWithData (c.bytes.getData(), c.bytes.getSize());
        // Each damaged file behaves as an empty skin: no panel, no error text, no resources or
        // images, and isPackageValid false.
        PackageSkin skin (file.getFullPathName(), nullptr, skinTestKeys().publicKey);
        EXPECT_EQ (skin.createEditorPanel(), nullptr) << c.what;
        EXPECT_TRUE (skin.getLastError().isEmpty()) << c.what;
        EXPECT_FALSE (skin.hasResource ("main.t7rgui")) << c.what;
        EXPECT_FALSE (skin.getImage ("knob.png").isValid()) << c.what;
        EXPECT_FALSE (skin.isPackageValid()) << c.what;
    }

    const auto original = scratch.folder.getChildFile ("good.t7rskin");
    original.replaceWithData (good.getData(), good.getSize());
    // The same good bytes open only by absolute path; a relative name and the empty path are
    // refused.
    for (const auto& path : { original.getFullPathName(), juce::String ("good.t7rskin"), juce::String() })
    {
        PackageSkin skin (path, nullptr, skinTestKeys().publicKey);
        EXPECT_EQ (skin.isPackageValid(), path == original.getFullPathName()) << "only absolute paths: " << path;
    }
}

TEST (SkinHostileInput, BadLayoutsAreRefused)
{
    struct Case
    {
        const char* what;
        juce::String text;
    };
    // Each text is packed as main.t7rgui, so the package itself builds and only the layout parse
    // can refuse it.
    const Case cases[] = {
        { "not XML", "this is not a layout" },
        { "binary", juce::String::fromUTF8 ("\x01\x02<\xff\xfe") },
        { "unclosed", "<PluginEditor gui_ver=\"10021\"><Panel>" },
        { "10,000 levels", layoutText (nested (10000)) },
        { "just too deep", layoutText (nested (LayoutDocument::maxNestingDepth / 2)) },
        { "entity loop", "<!DOCTYPE PluginEditor [<!ENTITY a \"&a;\">]><PluginEditor gui_ver=\"10021\" x=\"&a;\"/>" },
    };
    for (const auto& c : cases)
    {
        SkinFiles files;
        files.text ("main.t7rgui", c.text);
        ScratchFolder scratch;
        const auto file = scratch.folder.getChildFile ("bad.t7rskin");
        ASSERT_TRUE (buildSkinPackage (files, file)) << c.what;
        PackageSkin skin (file.getFullPathName(), nullptr, skinTestKeys().publicKey);
        EXPECT_FALSE (skin.loadLayout ({}).isValid()) << c.what;
        EXPECT_EQ (skin.createEditorPanel(), nullptr) << c.what;
    }

    // Depth counting: comments, CDATA and quoted '>' do not confuse it.
    struct DepthCase
    {
        const char* text;
        int depth;
    };
    // Depth is the deepest level an element opens at: "<a><b/><c><d/></c></a>" reaches 3 at d.
    // Markup inside attribute values, comments, CDATA and the XML declaration does not count, so
    // the second text stays at 1 and the third at 3.
    const DepthCase depths[] = {
        { "<a><b/><c><d/></c></a>", 3 },
        { "<a x=\"&lt;b>\"><!-- <c><d> --><![CDATA[<e><f>]]></a>", 1 },
        { "<?xml version=\"1.0\"?><a><b x='>'><c/></b></a>", 3 },
        { "", 0 },
    };
    for (const auto& d : depths)
        EXPECT_EQ (LayoutDocument::nestingDepth (d.text, 100), d.depth) << d.text;
    EXPECT_TRUE (LayoutDocument::parse (layoutText (nested (LayoutDocument::maxNestingDepth / 2 - 1)), "PluginEditor")
                     .isValid())
        << "the deepest accepted layout";
}

TEST (SkinHostileInput, IncludesThatIncludeThemselvesStop)
{
    TestParameters params;
    InMemorySkin skin (&params.manager);
    // Include sources omit the extension and resolve to .t7rgui texts, so self includes its own
    // file.
    skin.texts["self.t7rgui"] = "<Doc><Panel name=\"Self\"><controls><Include source=\"self\"/></controls></Panel></Doc>";
    skin.texts["twice.t7rgui"] = "<Doc><Panel><controls><Include source=\"twice\"/><Include source=\"twice\"/>"
                                 "</controls></Panel></Doc>";

    juce::ValueTree node ("Include");
    node.setProperty ("source", "self", nullptr);
    std::unique_ptr<juce::Component> include (skin.createComponent (node));
    ASSERT_NE (include, nullptr);

    auto depth = 0;
    auto* current = dynamic_cast<Include*> (include.get());
    // Walks the chain Include, included Panel, that panel's first created component, next Include,
    // counting one level per included panel.
    while (current != nullptr && current->getIncludedComponent() != nullptr)
    {
        ++depth;
        auto* panel = dynamic_cast<Panel*> (current->getIncludedComponent());
        current = panel != nullptr ? dynamic_cast<Include*> (panel->getCreatedComponent (0)) : nullptr;
    }
    // The chain stops exactly at Skin::maxIncludeDepth. The last Include still exists but shows
    // its placeholder instead of content.
    EXPECT_EQ (depth, Skin::maxIncludeDepth);
    ASSERT_NE (current, nullptr);
    EXPECT_TRUE (current->isShowingPlaceholderIcon()) << "the innermost include shows it could not build";

    // Two self-includes per level would double at every level: bounded too.
    node.setProperty ("source", "twice", nullptr);
    // Two includes per level would give 2^n panels at depth n; the test only requires that a
    // component comes back.
    std::unique_ptr<juce::Component> doubling (skin.createComponent (node));
    EXPECT_NE (doubling, nullptr);
}

TEST (SkinHostileInput, OversizedImagesAreRefusedBeforeDecoding)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };
    // Each case is refused without decoding pixels: too many pixels, one side too long, a width
    // with the top bit set, or a zero side. The same holds for a valid size with no data, bytes
    // that are not PNG, and data too short for a header.
    const Case cases[] = {
        { "100 megapixels", forgedPngHeader (10000, 10000) },
        { "one side too long", forgedPngHeader (70000, 1) },
        { "negative as int", forgedPngHeader (0x80000000u, 2) },
        { "zero width", forgedPngHeader (0, 100) },
        { "header only", forgedPngHeader (16, 16) },
        { "no PNG", juce::MemoryBlock ("GIF89a....................", 26) },
        { "short", juce::MemoryBlock ("\x89PNG", 4) },
    };
    for (const auto& c : cases)
        EXPECT_FALSE (SkinImageDecoder::decode (c.bytes).isValid()) << c.what;

    int w = 0, h = 0;
    const auto header = forgedPngHeader (10000, 10000);
    // readPngSize reads the announced size from the header even though decode refuses the image.
    ASSERT_TRUE (SkinImageDecoder::readPngSize (header.getData(), header.getSize(), w, h));
    EXPECT_EQ (w, 10000);
    EXPECT_EQ (h, 10000);

    // Through a package as well: the skin gets a null image, the panel its w and h.
    SkinFiles files;
    files.bytes ("huge.png", forgedPngHeader (10000, 10000))
        .text ("main.t7rgui", layoutText ("<Panel background=\"huge.png\" w=\"30\" h=\"20\"/>"));
    ScratchFolder scratch;
    const auto file = scratch.folder.getChildFile ("huge.t7rskin");
    ASSERT_TRUE (buildSkinPackage (files, file));
    PackageSkin skin (file.getFullPathName(), nullptr, skinTestKeys().publicKey);
    std::unique_ptr<juce::Component> panel (skin.createEditorPanel());
    ASSERT_NE (panel, nullptr);
    // The refused background leaves the panel at its layout size, and no decoded bytes are
    // counted.
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 30, 20));
    EXPECT_EQ (skin.getDecodedImageBytes(), 0);
}

// A skin is refused whole when its images together would decode to more than
// the skin's budget, although each image is within its own limit.
TEST (SkinHostileInput, ImagesOverTheSkinsTotalBudgetRefuseTheSkin)
{
    // 5000 x 5000 is 25 million pixels, at most maxPixels, so each image passes the per-image
    // check on its own.
    const auto side = 5000; // 25 megapixels each: within one image's limit
    ASSERT_LE ((juce::int64) side * side, SkinImageDecoder::maxPixels);
    struct Case
    {
        int numImages;
        bool builds;
    };
    // Two such images fit the skin's total budget and three do not, so the budget lies between two
    // and three of them. Twenty checks a far larger count.
    for (const auto& c : { Case { 2, true }, Case { 3, false }, Case { 20, false } })
    {
        SCOPED_TRACE (c.numImages);
        SkinFiles files;
        juce::String panels;
        for (int i = 0; i < c.numImages; ++i)
        {
            files.bytes ("big" + juce::String (i) + ".png", forgedPngHeader ((juce::uint32) side, (juce::uint32) side));
            panels << "<Panel background=\"big" << i << ".png\" w=\"10\" h=\"10\"/>";
        }
        files.text ("main.t7rgui", layoutText ("<Panel name=\"Root\"><controls>" + panels + "</controls></Panel>"));
        ScratchFolder scratch;
        const auto file = scratch.folder.getChildFile ("many.t7rskin");
        ASSERT_TRUE (buildSkinPackage (files, file));
        // The package holds only headers, so its file size says nothing about what the images
        // would decode to.
        ASSERT_LT (file.getSize(), 64 * 1024) << "a small package";

        PackageSkin skin (file.getFullPathName(), nullptr, skinTestKeys().publicKey);
        std::unique_ptr<juce::Component> panel (skin.createEditorPanel());
        EXPECT_EQ (panel != nullptr, c.builds);
        // Refusal shows as no panel, tooLargeError as the last error, and no Root in the
        // directory.
        EXPECT_EQ (skin.getLastError(), c.builds ? juce::String() : juce::String (Skin::tooLargeError));
        EXPECT_EQ (skin.findComponent ("Root") != nullptr, c.builds) << "a refused panel leaves no directory";
    }
}

// Included layouts cost their text each time they are parsed: a large
// document included many times is refused by what it costs to parse, not
// only by how many components it builds.
TEST (SkinHostileInput, IncludedLayoutTextOverTheParseBudgetRefusesThePanel)
{
    // A 3 MiB comment of x's makes every parse of big.t7rgui cost about 3 MiB.
    const auto padding = "<!--" + juce::String::repeatedString ("x", 3 * 1024 * 1024) + "-->";
    struct Case
    {
        const char* what;
        juce::String big;
        int includesInMain;
        bool builds;
    };
    // Four parses, about 12 MiB, fit the parse budget, while six, about 18 MiB, do not. A file
    // that includes itself twice doubles its parses at each level and runs out of budget as well.
    const Case cases[] = {
        { "a large include used four times", "<Doc>" + padding + "<Panel w=\"5\" h=\"5\"/></Doc>", 4, true },
        { "a large include used six times", "<Doc>" + padding + "<Panel w=\"5\" h=\"5\"/></Doc>", 6, false },
        { "a large include that includes itself twice",
          "<Doc>" + padding + "<Panel><controls><Include source=\"big\"/><Include source=\"big\"/></controls></Panel></Doc>",
          1, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TestParameters params;
        InMemorySkin skin (&params.manager);
        skin.texts["big.t7rgui"] = c.big;
        skin.texts["main.t7rgui"] = layoutText ("<Panel name=\"Root\"><controls>"
                                                + juce::String::repeatedString ("<Include source=\"big\"/>", c.includesInMain)
                                                + "</controls></Panel>");
        std::unique_ptr<juce::Component> panel (skin.createEditorPanel());
        EXPECT_EQ (panel != nullptr, c.builds);
        EXPECT_EQ (skin.getLastError(), c.builds ? juce::String() : juce::String (Skin::tooLargeError));
    }
}

TEST (SkinHostileInput, PanelAndIncludeSizesStayWithinTheControlLimits)
{
    TestParameters params;
    InMemorySkin skin (&params.manager);
    // Panels and includes clamp every coordinate and size to plus or minus maxCoordinate. Values
    // past int range, such as 99999999999, and values near it end at the limit. 70000 also clamps,
    // so the limit is at most 70000.
    const auto limit = ControlAttributes::maxCoordinate;
    juce::ValueTree panelNode ("Panel");
    panelNode.setProperty ("x", "-2000000000", nullptr);
    panelNode.setProperty ("y", "99999999999", nullptr);
    panelNode.setProperty ("w", "2147483647", nullptr);
    panelNode.setProperty ("h", "70000", nullptr);
    std::unique_ptr<juce::Component> panel (skin.createComponent (panelNode));
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (-limit, limit, limit, limit));

    juce::ValueTree includeNode ("Include");
    includeNode.setProperty ("source", "missing", nullptr);
    includeNode.setProperty ("x", "123456789", nullptr);
    includeNode.setProperty ("w", "2147483647", nullptr);
    includeNode.setProperty ("h", "3", nullptr);
    // An include whose source is missing still builds with its clamped bounds; the unset y gives 0
    // and the small height 3 is kept.
    std::unique_ptr<juce::Component> include (skin.createComponent (includeNode));
    ASSERT_NE (include, nullptr);
    EXPECT_EQ (include->getBounds(), juce::Rectangle<int> (limit, 0, limit, 3));
}
