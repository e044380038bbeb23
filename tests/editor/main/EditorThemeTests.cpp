// Two plug-in instances in one process, one in the Light and one in the Dark
// theme: each editor's gear menu, dialogs and panel are drawn in its own
// theme, whatever the other one switched to last.
#include "RealSkinFixture.h"

#include "editor/BasePluginEditorAlerts.h"
#include "skin/theme/GlobalGuiTheme.h"
#include "support/Screenshots.h"
#include "windows/dialogs/AlertWindow.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
/** Share of an image's pixels (sampled on a grid) within a small distance of a colour. */
float shareNear (const juce::Image& image, juce::Colour colour)
{
    int near = 0, count = 0;
    for (int y = 0; y < image.getHeight(); y += 3)
        for (int x = 0; x < image.getWidth(); x += 3, ++count)
        {
            const auto p = image.getPixelAt (x, y);
            const auto distance = std::abs (p.getRed() - colour.getRed()) + std::abs (p.getGreen() - colour.getGreen())
                                + std::abs (p.getBlue() - colour.getBlue());
            if (distance <= 12)
                ++near;
        }
    return count > 0 ? (float) near / (float) count : 0.0f;
}

juce::String themeName (bool dark)
{
    return dark ? "Dark" : "Light";
}

/** The gear menu of an editor, opened as the gear opens it; null when none appeared. */
juce::Component* openGearMenu (BasePluginEditor& editor)
{
    const int childrenBefore = editor.getNumChildComponents();
    editor.showSettingsMenu();
    if (! runMessageLoopUntil ([&] { return editor.getNumChildComponents() > childrenBefore; }))
        return nullptr;
    return editor.getChildComponent (editor.getNumChildComponents() - 1);
}
} // namespace

TEST_F (RealSkinEditor, TwoEditorsInOneProcessEachDrawInTheirOwnTheme)
{
    // A second instance beside the fixture's, in the same process and folders.
    auto other = std::make_unique<EditorInstance> (folders.roots());
    auto otherWindow = std::make_unique<OpenEditor> (*other);
    drainMessageLoop();
    auto& light = editor();
    auto& dark = other->editor();

    for (const auto* size : { "944", "1475" })
    {
        ASSERT_TRUE (install ({ ".", size }));
        // The Dark one switches last, as in a host where the second window was changed.
        dark.requestSkin ({ "Dark", size }, false, false, false);
        ASSERT_TRUE (runMessageLoopUntil ([&] { return dark.getCurrentSkinId() == SkinId { "Dark", size } && ! dark.isLoadingSkin(); },
                                          30000));
        EXPECT_FALSE (light.getTheme().isDark());
        EXPECT_TRUE (dark.getTheme().isDark());

        const struct
        {
            BasePluginEditor* editor;
            bool dark;
        } cases[] = { { &light, false }, { &dark, true }, { &light, false } };

        for (const auto& c : cases)
        {
            auto& editor = *c.editor;
            const auto name = themeName (c.dark) + "-" + size;
            const auto menuBackground = GlobalGuiTheme::getThemeColour (c.dark, GlobalGuiTheme::menuBackgroundColour);
            const auto otherMenuBackground = GlobalGuiTheme::getThemeColour (! c.dark, GlobalGuiTheme::menuBackgroundColour);

            const int childrenBefore = editor.getNumChildComponents();
            auto* menu = openGearMenu (editor);
            ASSERT_NE (menu, nullptr) << name;
            const auto menuImage = menu->createComponentSnapshot (menu->getLocalBounds());
            EXPECT_GT (shareNear (menuImage, menuBackground), 0.5f) << name << " menu in its editor's menu colour";
            EXPECT_LT (shareNear (menuImage, otherMenuBackground), 0.05f) << name << " menu not in the other theme";
            saveScreenshot (editor.createComponentSnapshot (editor.getLocalBounds()), "editor-two-instances-menu-" + name);
            juce::PopupMenu::dismissAllActiveMenus();
            ASSERT_TRUE (runMessageLoopUntil ([&] { return editor.getNumChildComponents() == childrenBefore; }));

            // A dialog the editor opens (the "Save default state" question).
            editor.handleSettingsMenuResult (-2);
            auto* question = dynamic_cast<T7R::AlertWindow*> (editor.getAlerts().getSaveDefaultQuestion());
            ASSERT_NE (question, nullptr) << name;
            drainMessageLoop();
            const auto dialogImage = question->createComponentSnapshot (question->getLocalBounds());
            const auto dialogBackground = question->getBackgroundColour();
            EXPECT_EQ (dialogBackground, GlobalGuiTheme::getThemeColour (c.dark, 23)) << name;
            EXPECT_GT (shareNear (dialogImage, dialogBackground), 0.4f) << name << " dialog body in its editor's colour";
            EXPECT_LT (shareNear (dialogImage, GlobalGuiTheme::getThemeColour (! c.dark, 23)), 0.05f) << name;
            saveScreenshot (editor.createComponentSnapshot (editor.getLocalBounds()), "editor-two-instances-dialog-" + name);
            question->closeWith (T7R::AlertWindow::cancel);
            drainMessageLoop();
        }
    }

    otherWindow.reset();
    other.reset();
    drainMessageLoop();
    // The remaining editor keeps its theme once the other has gone.
    const int childrenBefore = light.getNumChildComponents();
    auto* menu = openGearMenu (light);
    ASSERT_NE (menu, nullptr);
    EXPECT_GT (shareNear (menu->createComponentSnapshot (menu->getLocalBounds()),
                          GlobalGuiTheme::getThemeColour (false, GlobalGuiTheme::menuBackgroundColour)),
               0.5f);
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return light.getNumChildComponents() == childrenBefore; }));
}
