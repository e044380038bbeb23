/*
 * Checks SkinFormat::packVersion, which packs major, minor and patch into one byte each. A missing
 * patch counts as 0, and a part over 255 keeps only its low byte: 300 gives 44.
 */
#include "skin/SkinFormat.h"

#include <gtest/gtest.h>

TEST(SkinFormat, PacksVersionTextsAsMajorMinorPatchBytes)
{
    struct Case
    {
        const char* text;
        int packed;
    };
    const Case cases[] = {
        { "1.0.33", 0x10021 },
        { "2.1.0", 0x20100 },
        { "1.0", 0x10000 },
        { "300.0.1", ((300 & 0xFF) << 16) | 1 },
        { "", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SkinFormat::packVersion(c.text), c.packed) << c.text;

    // 65569 is 0x10021, the packed form of "1.0.33".
    EXPECT_EQ(SkinFormat::currentGuiVersion(), 65569);
}
