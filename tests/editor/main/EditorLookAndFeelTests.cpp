// JUCE's default look and feel follows the editors that exist: the product's
// own while any editor lives, whatever was there before once the last one
// has gone, whichever instance goes first.
#include "EditorTestSupport.h"

#include "skin/theme/DefaultLookAndFeel.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
bool defaultIsTheProducts()
{
    return dynamic_cast<DefaultLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr;
}
} // namespace

TEST (EditorLookAndFeel, IsTheDefaultWhileAnyEditorLives)
{
    TestFolders folders;
    auto* before = &juce::LookAndFeel::getDefaultLookAndFeel();
    ASSERT_FALSE (defaultIsTheProducts());

    for (const bool firstGoesFirst : { true, false })
    {
        auto first = std::make_unique<EditorInstance> (folders.roots());
        EXPECT_TRUE (defaultIsTheProducts());
        auto second = std::make_unique<EditorInstance> (folders.roots());
        EXPECT_TRUE (defaultIsTheProducts());

        (firstGoesFirst ? first : second).reset();
        EXPECT_TRUE (defaultIsTheProducts()) << "one editor is still open";
        // A component nobody styled draws with it.
        juce::TextButton unstyled ("OK");
        EXPECT_NE (dynamic_cast<DefaultLookAndFeel*> (&unstyled.getLookAndFeel()), nullptr);

        (firstGoesFirst ? second : first).reset();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), before);
    }
}

TEST (EditorLookAndFeel, GivesBackADefaultTheApplicationInstalled)
{
    TestFolders folders;
    juce::LookAndFeel_V3 applications;
    juce::LookAndFeel::setDefaultLookAndFeel (&applications);
    {
        EditorInstance instance (folders.roots());
        EXPECT_TRUE (defaultIsTheProducts());
    }
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &applications);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
