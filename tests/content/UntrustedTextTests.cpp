#include "content/UntrustedText.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace
{
struct TextCase
{
    const char* name;
    std::string bytes;
    std::string expectedUtf8;
};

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
    const auto text = UntrustedText::fromBytes(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(text.toStdString(), c.expectedUtf8);
    EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(text.toRawUTF8(), (int) text.getNumBytesAsUTF8() + 1));
}

const std::string replacement = "\xef\xbf\xbd";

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

TEST(UntrustedText, ProcessingInstructionsInsideElementsDoNotHangTheParser)
{
    // JUCE's own parser never returns from these.
    for (const auto* text : {"<l><?x?>e</l>", "<l><? ?>e</l>", "<?xml version=\"1.0\"?>\n<l a=\"1\"><?pi?>text</l>"})
    {
        const auto xml = UntrustedText::parseXml(text);
        ASSERT_NE(xml, nullptr) << text;
        EXPECT_EQ(xml->getTagName(), "l");
    }
    EXPECT_EQ(UntrustedText::parseXml("<?xml version=\"1.0\"?><Preset author=\"x\"/>")->getStringAttribute("author"),
              "x");
}

TEST(UntrustedText, BinaryChunkReaderRefusesBrokenContainersAndReadsGoodOnes)
{
    juce::XmlElement state("PluginState");
    state.setAttribute("application", "Mirelund");
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary(state, chunk);

    const auto good = UntrustedText::xmlFromBinaryChunk(chunk.getData(), (int) chunk.getSize());
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->getStringAttribute("application"), "Mirelund");

    EXPECT_EQ(UntrustedText::xmlFromBinaryChunk(chunk.getData(), 8), nullptr);
    EXPECT_EQ(UntrustedText::xmlFromBinaryChunk(nullptr, 100), nullptr);
    const char wrongMagic[] = "XXXXyyyy<PluginState/>";
    EXPECT_EQ(UntrustedText::xmlFromBinaryChunk(wrongMagic, (int) sizeof(wrongMagic)), nullptr);

    // A declared length past the end and a truncated UTF-8 sequence in place
    // of the closing ">" (JUCE's own reader overreads here) give no document.
    auto* bytes = static_cast<char*>(chunk.getData());
    bytes[7] = '\x7f';
    bytes[chunk.getSize() - 2] = '\xe2';
    EXPECT_EQ(UntrustedText::xmlFromBinaryChunk(chunk.getData(), (int) chunk.getSize()), nullptr);
}
} // namespace
