/*
 * Tests the reader for bytes and XML of unknown origin. fromBytes turns any byte sequence into
 * valid UTF-8. isAcceptableXml scans text before any parse and refuses processing instructions,
 * DOCTYPE, unbalanced or unterminated markup and nesting past maxXmlDepth. parseXml, readXmlFile
 * and xmlFromBinaryChunk yield a document only from text the scan and the caller's limits accept,
 * and return null otherwise. A braced limit list is size, then depth, then node budget. Parsed
 * results are checked through JUCE's own XmlElement accessors.
 */
#include "content/UntrustedText.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// bytes is a std::string so that embedded NUL bytes survive; name is what failing cases print.
struct TextCase
{
    const char* name;
    std::string bytes;
    std::string expectedUtf8;
};

// Found by gtest through argument-dependent lookup, so a failing parameter is reported by its name
// rather than as a raw byte dump.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class UntrustedBytes : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(UntrustedBytes, BecomeValidUtf8)
{
    const auto& c = GetParam();
    // Passing the size explicitly keeps the NUL case from being cut at its first zero byte.
    const auto text = UntrustedText::fromBytes(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(text.toStdString(), c.expectedUtf8);
    // The length plus one includes the terminating zero, so the whole buffer must be valid UTF-8
    // whatever the input was.
    EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(text.toRawUTF8(), (int) text.getNumBytesAsUTF8() + 1));
}

// The replacement character's UTF-8 form, which each invalid byte is expected to become.
const std::string replacement = "\xef\xbf\xbd";

// The expected counts show invalid input is replaced byte by byte. A cut three-byte sequence of
// two bytes gives two replacements, the overlong pair two, the surrogate three and the
// out-of-range sequence four. A leading byte-order mark and NUL bytes are dropped rather than
// replaced.
INSTANTIATE_TEST_SUITE_P(
    UntrustedText, UntrustedBytes,
    ::testing::Values(TextCase{"plain", "<Preset/>", "<Preset/>"},
                      TextCase{"valid multi-byte kept", "\xc3\xa4\xe2\x82\xac\xf0\x9f\x8e\xb8",
                               "\xc3\xa4\xe2\x82\xac\xf0\x9f\x8e\xb8"},
                      TextCase{"byte-order mark skipped", "\xef\xbb\xbfok", "ok"},
                      TextCase{"truncated sequence at the end", "ab\xe2\x82", "ab" + replacement + replacement},
                      TextCase{"lone lead byte at the end", "x\xff", "x" + replacement},
                      TextCase{"overlong slash", "\xc0\xaf", replacement + replacement},
                      TextCase{"surrogate", "\xed\xa0\x80", replacement + replacement + replacement},
                      TextCase{"above U+10FFFF", "\xf4\x90\x80\x80",
                               replacement + replacement + replacement + replacement},
                      TextCase{"Latin-1 umlaut", "B\xe4r", "B" + replacement + "r"},
                      TextCase{"NUL dropped", std::string("a\0b", 3), "ab"}));

struct XmlCase
{
    const char* what;
    juce::String text;
    bool accepted;
};

// Wraps depth opening tags around as many closing ones. For example, nested(2) gives
// "<e><e></e></e>".
juce::String nested(int depth, const juce::String& open = "<e>", const juce::String& close = "</e>")
{
    return juce::String::repeatedString(open, depth) + juce::String::repeatedString(close, depth);
}

TEST(UntrustedText, OutsideXmlIsHeldToItsRules)
{
    // Read from the class so the boundary cases follow the limit if it changes.
    const auto depth = UntrustedText::maxXmlDepth;
    // By these cases, comment and CDATA bodies are not scanned for markup or depth, but "<?" is
    // refused anywhere except the leading declaration. A self-closing leaf counts as one level:
    // depth-1 open elements plus leaves reach the limit, and depth plus a leaf goes one past. Text
    // after the root is ignored unless it holds another element. The declared encoding is not
    // acted on.
    const XmlCase cases[] = {
        {"plain document", "<Preset author=\"x\"><a/><b>t</b></Preset>", true},
        {"leading declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preset/>", true},
        {"comments and CDATA may hold markup", "<a><!-- <b> <!DOCTYPE --><![CDATA[<c><b>]]></a>", true},
        {"instruction inside a comment", "<a><!-- <?pi?> --></a>", false},
        {"instruction inside CDATA", "<a><![CDATA[<?x?>]]></a>", false},
        {"instruction inside an attribute value", "<a b=\"<?xml v?>\"/>", false},
        // Found by fuzzing: quotes out of step hid the instruction from the
        // scan, and the parser behind it never returned.
        {"instruction behind unbalanced quotes",
         "<MidiControlMap name=\"Mirelund\">\n<assign C1=\"1\" ck L/M\"<?xml veU?>\n\n/>\n</MidiControlMap>", false},
        {"quoted '>' and '/' in attributes", "<a v=\"1>2\" w='/'><b c=\"x/\"/></a>", true},
        {"nesting at the limit", nested(depth), true},
        {"self-closing leaves count as deep as open elements",
         juce::String::repeatedString("<e>", depth - 1) + "<l/><l/>" + juce::String::repeatedString("</e>", depth - 1),
         true},
        {"a self-closing leaf one past the limit",
         juce::String::repeatedString("<e>", depth) + "<l/>" + juce::String::repeatedString("</e>", depth), false},
        {"nesting one past the limit", nested(depth + 1), false},
        {"deep nesting of a hostile file", nested(200000), false},
        {"deep nesting left open", juce::String::repeatedString("<e>", 200000), false},
        {"instruction inside an element", "<l><?x?>e</l>", false},
        {"empty instruction", "<l><? ?>e</l>", false},
        {"instruction after the root", "<l/><?pi?>", false},
        {"declaration after the root element starts", "<l><?xml version=\"1.0\"?></l>", false},
        {"instruction before the root", "<?php echo 1?><l/>", false},
        {"DOCTYPE with an external entity", "<!DOCTYPE l [<!ENTITY e SYSTEM \"/dev/zero\">]><l>&e;</l>", false},
        {"DOCTYPE with nested entities", "<!DOCTYPE l [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;\">]><l>&b;</l>", false},
        {"lower-case doctype", "<!doctype l><l/>", false},
        {"unterminated comment", "<l><!-- never closed", false},
        {"unterminated CDATA", "<l><![CDATA[ never closed", false},
        {"unterminated tag", "<l a=\"1\"", false},
        {"unterminated quote", "<l a=\"1>", false},
        {"empty text", "", false},
        {"text without any element", "just words", false},
        {"two root elements", "<a/><b/>", false},
        {"more closing than opening tags", "<a></a></a>", false},
        {"an element left open", "<a><b></b>", false},
        {"cut inside the closing tag", "<a><b/></a", false},
        {"nesting behind a quote in a closing tag",
         "<a><x></x q=\"" + juce::String::repeatedString("<x>", 100000) + "\"></a>", false},
        {"nesting behind an unquoted attribute value",
         "<a><y v=1 \"" + juce::String::repeatedString("<x>", 100000) + "\"></y></a>", false},
        {"deep markup inside a comment", "<a><!-- " + juce::String::repeatedString("<x>", 100000) + " --></a>", true},
        {"deep markup inside CDATA", "<a><![CDATA[" + juce::String::repeatedString("<x>", 100000) + "]]></a>", true},
        {"undeclared entity", "<a>&e;</a>", false},
        {"text after the root element (a cut file end) is ignored", "<a/>\n\xef\xbf\xbd", true},
        {"an element behind text after the root", "<a/> x <b/>", false},
        {"markup in an attribute value", "<a v=\"<b>\"/>", false},
        {"an encoding declaration other than UTF-8 (the text is UTF-8 whatever it says)",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"x\"/>", true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(UntrustedText::isAcceptableXml(c.text), c.accepted) << c.what;
        // A refused case must also give null from parseXml, so the parser cannot be reached with
        // text the scan refuses. Accepted cases are checked only by the scan here.
        if (!c.accepted)
        {
            EXPECT_EQ(UntrustedText::parseXml(c.text), nullptr) << c.what;
        }
    }
    // The leading declaration is skipped, so the root is Preset and its attribute is readable.
    EXPECT_EQ(UntrustedText::parseXml("<?xml version=\"1.0\"?><Preset author=\"x\"/>")->getStringAttribute("author"),
              "x");
}

TEST(UntrustedText, DocumentsReadAsJucesOwnParserReadsThem)
{
    // Entity and character references in attribute values are decoded, the comment is dropped and
    // the CDATA body comes back as plain text.
    const auto root = UntrustedText::parseXml("<?xml version=\"1.0\"?>\n<r a=\"1 &amp; &lt;2&gt;\" b='&#228;'>\n"
                                              "  <c/> text &amp; more <!-- gone --> still\n"
                                              "  <d><![CDATA[<raw>]]></d>\n</r>\n");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTagName(), "r");
    EXPECT_EQ(root->getStringAttribute("a"), "1 & <2>");
    EXPECT_EQ(root->getStringAttribute("b"), juce::String::fromUTF8("\xc3\xa4"));
    // Three children are c, the text run and d. Runs that are only whitespace between elements
    // produce no node.
    ASSERT_EQ(root->getNumChildElements(), 3) << "whitespace between elements is no text node";
    EXPECT_EQ(root->getChildElement(0)->getTagName(), "c");
    EXPECT_TRUE(root->getChildElement(1)->isTextElement());
    // Removing the comment leaves the spaces on both of its sides, hence the double space after
    // trim.
    EXPECT_EQ(root->getChildElement(1)->getText().trim(), "text & more  still");
    EXPECT_EQ(root->getChildByName("d")->getAllSubText(), "<raw>");

    // With true, only the outer element and its attributes are built. The whole text is still
    // checked, which is why the broken document below gives null.
    const auto outer = UntrustedText::parseXml("<r a=\"1\"><c/><d/></r>", true);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->getStringAttribute("a"), "1");
    EXPECT_EQ(outer->getNumChildElements(), 0) << "only the outer element was asked for";
    EXPECT_EQ(UntrustedText::parseXml("<r a=\"1\"><c></r>", true), nullptr)
        << "the outer element of a broken document is refused as the whole one is";
}

TEST(UntrustedText, ManyChildrenKeepTheirOrder)
{
    juce::MemoryOutputStream text;
    text << "<r>";
    // 200000 siblings under one root. Each child's n is compared with its position, and the loop
    // stops at the first mismatch.
    for (int i = 0; i < 200000; ++i)
        text << "<i n=\"" << i << "\"/>";
    text << "</r>";
    const auto root = UntrustedText::parseXml(text.toString());
    ASSERT_NE(root, nullptr);
    int expected = 0;
    for (auto* child : root->getChildIterator())
        if (child->getIntAttribute("n") != expected++)
            break;
    EXPECT_EQ(expected, 200000);
}

// JUCE's writer puts a control character or a lone surrogate into a file as
// a character reference that XML does not allow; such files were written by
// earlier versions and read as U+FFFD instead of being refused.
TEST(UntrustedText, ReferencesToCharactersXmlForbidsReadAsReplacementCharacters)
{
    const auto replacement = juce::String::fromUTF8("\xef\xbf\xbd");
    struct Case
    {
        const char* reference;
        juce::String expected;
    };
    // An empty expected value marks a reference that must make the whole parse fail. The other
    // forbidden references become the replacement character, while "&#9;" stays a tab.
    const Case cases[] = {
        {"&#1;", replacement},
        {"&#xD800;", replacement},
        {"&#55296;", replacement},
        {"&#xFFFE;", replacement},
        {"&#x110000;", replacement},
        {"&#9;", "\t"},
        {"&#x1F3B8;", juce::String::fromUTF8("\xf0\x9f\x8e\xb8")},
        {"&#99999999999;", {}},
    };
    for (const auto& c : cases)
    {
        // The reference sits between x and y so the neighbouring text shows nothing else was lost
        // or added around it.
        const auto root = UntrustedText::parseXml(juce::String("<r v=\"x") + c.reference + "y\"/>");
        if (c.expected.isEmpty())
        {
            EXPECT_EQ(root, nullptr) << c.reference << ": not a reference the parser takes";
            continue;
        }
        ASSERT_NE(root, nullptr) << c.reference;
        const auto value = root->getStringAttribute("v");
        EXPECT_EQ(value, "x" + c.expected + "y") << c.reference;
        // Whatever the reference, the decoded value must remain valid UTF-8.
        EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(value.toRawUTF8(), (int) value.getNumBytesAsUTF8() + 1));
    }
}

TEST(UntrustedText, NodeBudgetIsTheReadersOwn)
{
    const auto elements = "<r>" + juce::String::repeatedString("<e/>", 999) + "</r>";
    // The third limit is the node budget. The root plus 999 <e/> makes 1000 nodes, which fits 1000
    // and fails at 999. The root and two attributes make 3, over 2. r, two text runs and e make 4,
    // over 3, in both build modes.
    EXPECT_NE(UntrustedText::parseXml(elements, false, {1 << 20, 64, 1000}), nullptr);
    EXPECT_EQ(UntrustedText::parseXml(elements, false, {1 << 20, 64, 999}), nullptr);
    EXPECT_EQ(UntrustedText::parseXml("<r a=\"1\" b=\"2\"/>", false, {1 << 20, 64, 2}), nullptr) << "attributes count";
    EXPECT_EQ(UntrustedText::parseXml("<r>t<e/>t</r>", false, {1 << 20, 64, 3}), nullptr) << "text nodes count";
    EXPECT_EQ(UntrustedText::parseXml("<r>t<e/>t</r>", true, {1 << 20, 64, 3}), nullptr)
        << "and count alike when only the outer element is built";
    // a0 to a1024 puts 1025 attributes on one element; with default limits that alone refuses the
    // document.
    juce::String manyAttributes = "<r";
    for (int i = 0; i < 1025; ++i)
        manyAttributes << " a" << i << "=\"\"";
    EXPECT_EQ(UntrustedText::parseXml(manyAttributes + "/>"), nullptr) << "more attributes than any element of ours";
}

TEST(UntrustedText, SizeLimitIsTheReadersOwn)
{
    const auto text = "<a>" + juce::String::repeatedString("x", 5000) + "</a>";
    // The first limit is the size: the 5007-character text fits 6000 but not 4000.
    EXPECT_NE(UntrustedText::parseXml(text, false, {6000}), nullptr);
    EXPECT_EQ(UntrustedText::parseXml(text, false, {4000}), nullptr);
    // The second limit is depth. a, b and c are three levels, refused at 2 and accepted at 3, so
    // the self-closing c counts as a level.
    EXPECT_EQ(UntrustedText::parseXml("<a><b><c/></b></a>", false, {6000, 2}), nullptr) << "the reader's own depth";
    EXPECT_NE(UntrustedText::parseXml("<a><b><c/></b></a>", false, {6000, 3}), nullptr);
}

TEST(UntrustedText, XmlFilesAreReadOnlyFromRegularFiles)
{
    // A fresh UUID-named folder keeps concurrent runs apart; it is deleted at the end.
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getChildFile("mirelund-xml-" + juce::Uuid().toDashedString());
    ASSERT_TRUE(folder.createDirectory());
    const auto good = folder.getChildFile("good.xml");
    ASSERT_TRUE(good.replaceWithText("<a/>"));
    const auto fifo = folder.getChildFile("fifo.xml");
    // mkfifo makes a named pipe. An open and read of it would wait for a writer, so the null
    // result below means the pipe, like the directory and /dev/zero, is refused rather than read.
    ASSERT_EQ(::mkfifo(fifo.getFullPathName().toRawUTF8(), 0600), 0);

    EXPECT_NE(UntrustedText::readXmlFile(good), nullptr);
    // readXmlFile takes the same limits; a size of 3 is below the 4 characters of "<a/>".
    EXPECT_EQ(UntrustedText::readXmlFile(good, {3}), nullptr) << "above the reader's limit";
    EXPECT_EQ(UntrustedText::readXmlFile(fifo), nullptr);
    EXPECT_EQ(UntrustedText::readXmlFile(folder), nullptr);
    EXPECT_EQ(UntrustedText::readXmlFile(juce::File("/dev/zero")), nullptr);
    EXPECT_EQ(UntrustedText::readXmlFile(folder.getChildFile("missing.xml")), nullptr);
    folder.deleteRecursively();
}

TEST(UntrustedText, BinaryChunkReaderRefusesBrokenContainersAndReadsGoodOnes)
{
    juce::XmlElement state("PluginState");
    state.setAttribute("application", "Mirelund");
    juce::MemoryBlock chunk;
    // JUCE's own copyXmlToBinary makes the well-formed chunk the good case starts from.
    juce::AudioProcessor::copyXmlToBinary(state, chunk);

    const auto good = UntrustedText::xmlFromBinaryChunk(chunk.getData(), (int) chunk.getSize());
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->getStringAttribute("application"), "Mirelund");

    // Refused inputs: only the leading 8 bytes, which hold no text; a null pointer with a nonzero
    // size; and a chunk whose leading bytes differ from JUCE's marker.
    EXPECT_EQ(UntrustedText::xmlFromBinaryChunk(chunk.getData(), 8), nullptr);
    EXPECT_EQ(UntrustedText::xmlFromBinaryChunk(nullptr, 100), nullptr);
    const char wrongMagic[] = "XXXXyyyy<PluginState/>";
    EXPECT_EQ(UntrustedText::xmlFromBinaryChunk(wrongMagic, (int) sizeof(wrongMagic)), nullptr);

    // A declared length past the end and a truncated UTF-8 sequence in place
    // of the closing ">" (JUCE's own reader overreads here) give no document.
    auto* bytes = static_cast<char*>(chunk.getData());
    bytes[7] = '\x7f';
    bytes[chunk.getSize() - 2] = '\xe2';
    // Both corruptions sit in one chunk, and the reader must return null instead of reading past
    // the buffer.
    EXPECT_EQ(UntrustedText::xmlFromBinaryChunk(chunk.getData(), (int) chunk.getSize()), nullptr);
}

// Inputs on which the parser never returned before the scan refused them:
// read as files, as text and as host chunks, each must come back refused.
TEST(UntrustedText, FuzzedDocumentsThatHungTheParserAreRefused)
{
    const auto folder = juce::File(MIRELUND_TEST_DATA_DIR).getChildFile("xml-hangs");
    const auto files = folder.findChildFiles(juce::File::findFiles, false, "*.xml");
    // Asserting four files keeps an empty or missing data folder from passing silently. Each file
    // is fed to all three readers.
    ASSERT_EQ(files.size(), 4);
    for (const auto& file : files)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE(file.loadFileAsData(bytes));
        EXPECT_EQ(UntrustedText::readXmlFile(file), nullptr) << file.getFileName();
        // fromBlock converts the raw bytes first, so the text path sees the same content the file
        // path does.
        EXPECT_EQ(UntrustedText::parseXml(UntrustedText::fromBlock(bytes)), nullptr) << file.getFileName();
        EXPECT_EQ(UntrustedText::xmlFromBinaryChunk(bytes.getData(), (int) bytes.getSize()), nullptr)
            << file.getFileName();
    }
}
} // namespace
