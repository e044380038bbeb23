#pragma once

#include "windows/dialogs/InputTextWindow.h"
#include "windows/PopupMenuEx.h"
#include "windows/PopupMenuExWindow.h"
#include "skin/theme/GlobalGuiTheme.h"
#include "support/MessageLoop.h"
#include "support/TestEditor.h"

#include <gtest/gtest.h>

namespace mirelund::test
{
/** A right click (press and release) at the centre of a component, through the editor's peer. */
inline void rightClickOn(TestEditor& editor, juce::Component& component)
{
    const auto position = editor.areaOf(component).getCentre().toFloat();
    auto* peer = editor.getPeer();
    ASSERT_NE(peer, nullptr);
    static juce::int64 time = juce::Time::currentTimeMillis();
    for (const auto mods : { juce::ModifierKeys(), juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier),
                             juce::ModifierKeys() })
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position, mods,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               time += 1000);
}

/** The texts and enabled flags of a shown menu's first level, as "Text" or "(Text)" when disabled. */
inline juce::StringArray menuRows(PopupMenuEx& menu)
{
    juce::StringArray rows;
    for (int i = 0; i < menu.getNumItems(); ++i)
    {
        const auto& item = menu.getItem(i);
        rows.add(item.enabled ? item.text : "(" + item.text + ")");
    }
    return rows;
}

/** Clicks the row of the shown menu's first level that has the text. */
inline void chooseMenuRow(TestEditor& editor, PopupMenuEx& menu, const juce::String& text)
{
    auto* layer = menu.getShownLayer();
    ASSERT_NE(layer, nullptr) << "no menu shown";
    auto& level = *layer->getLevel(0);
    for (int i = 0; i < menu.getNumItems(); ++i)
        if (menu.getItem(i).text == text)
        {
            editor.click(editor.getLocalPoint(&level, level.getRowArea(i).getCentre()));
            drainMessageLoop();
            return;
        }
    FAIL() << "no row " << text;
}

/** Types the text into a name prompt (replacing its text) and clicks "OK". */
inline void answerPrompt(TestEditor& editor, T7R::InputTextWindow* prompt, const juce::String& text)
{
    ASSERT_NE(prompt, nullptr) << "no prompt open";
    prompt->getEditor().selectAll();
    prompt->getEditor().insertTextAtCaret(text);
    drainMessageLoop();
    auto* ok = prompt->getButtonForCode(T7R::AlertWindow::ok);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->isEnabled()) << "prompt refuses " << text;
    editor.clickOn(*ok);
    drainMessageLoop();
}
} // namespace mirelund::test

namespace mirelund::test
{
/** The component drawn over the framed windows' background with a margin, as it sits in the browser's pane. */
inline juce::Image paneSnapshot(juce::Component& component, int margin)
{
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    juce::Image image(juce::Image::ARGB, component.getWidth() + 2 * margin, component.getHeight() + 2 * margin, true);
    juce::Graphics g(image);
    g.fillAll(theme->getColour(23)); // the framed windows' background, behind every browser pane
    g.drawImageAt(component.createComponentSnapshot(component.getLocalBounds()), margin, margin);
    return image;
}
} // namespace mirelund::test
