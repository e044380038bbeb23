/*
 * Checks AlertWindow and TimeLimitedAlert. Buttons are named by numeric codes with default words,
 * the alert shows as a modal front window in an editor, and it answers the caller with the chosen
 * code. The RecordingCaller collects the answers and holds the alert in its slot, which tests
 * reset to replace or delete an alert. The tests cover which code each button, key, close box,
 * closeAll and timeout answers, focus order, sizing by message and GUI scale, and countdowns that
 * stop after one answer.
 */
#include "DialogTestSupport.h"
#include "windows/dialogs/TimeLimitedAlert.h"
#include "windows/ScaledGUI.h"
#include "support/MessageLoop.h"
#include "support/TestEditor.h"

#include <gtest/gtest.h>

namespace
{
using mirelund::test::drainMessageLoop;
using mirelund::test::RecordingCaller;
using mirelund::test::TestEditor;
using T7R::AlertWindow;

TEST(AlertWindowVocabulary, ButtonsWithoutTextShowTheWordOfTheirCode)
{
    // Codes 0 to 13 each have a word, while 14, 20 and -1 have none; addButton uses the same word
    // when no text is given.
    const std::vector<std::pair<int, juce::String>> words {
        { 0, "Cancel" },       { 1, "No" },           { 2, "Yes" },        { 3, "OK" },      { 4, "Overwrite" },
        { 5, "SaveAs" },       { 6, "Discard" },      { 7, "Replace" },    { 8, "Skip" },    { 9, "No To All" },
        { 10, "Yes To All" },  { 11, "Replace All" }, { 12, "Skip All" },  { 13, "Rename" }, { 14, "" },
        { 20, "" },            { -1, "" }
    };
    AlertWindow alert(nullptr, "Title", "Message");
    for (const auto& [code, word] : words)
    {
        EXPECT_EQ(AlertWindow::getButtonText(code), word) << code;
        EXPECT_EQ(alert.addButton(code, false, false)->getButtonText(), word) << code;
    }
    // Text given to addButton replaces the code's word.
    EXPECT_EQ(alert.addButton(4, false, false, "Replace it")->getButtonText(), "Replace it");
}

struct AlertTest : ::testing::Test
{
    // Tests that change the shared GUI scale rely on this to restore it.
    ~AlertTest() override { ScaledGUI::getInstance()->setScale(1.0f); }
    TestEditor editor;
    RecordingCaller caller;
};

TEST_F(AlertTest, EachButtonAnswersItsCode)
{
    const std::vector<int> codes { AlertWindow::overwrite, AlertWindow::saveAs, AlertWindow::rename,
                                   AlertWindow::skipAll, AlertWindow::cancel };
    // Each pass builds a fresh alert with all five buttons, with Cancel as the escape button and
    // Overwrite as the default. It then clicks the i-th button, where getButton counts in the
    // order the buttons were added.
    for (size_t i = 0; i < codes.size(); ++i)
    {
        caller.slot = std::make_unique<AlertWindow>(&caller, "Preset exists", "\"Jet\" already exists.");
        for (auto code : codes)
            caller.slot->addButton(code, code == AlertWindow::cancel, code == AlertWindow::overwrite);
        ASSERT_TRUE(caller.slot->show(&editor));
        drainMessageLoop();
        editor.clickOn(*caller.slot->getButton((int) i));
        ASSERT_EQ(caller.results.size(), i + 1);
        EXPECT_EQ(caller.results.back(), codes[i]);
        EXPECT_EQ(caller.slot, nullptr); // the caller deleted it
        EXPECT_EQ(editor.getNumWindows(), 0);
    }
}

TEST_F(AlertTest, EscapeReturnAndTheCloseBoxPressTheirButtons)
{
    struct KeyCase
    {
        const char* what;
        bool question; // else a message box
        int key; // 0: click the close box
        int expected;
    };
    // A message box answers OK to both Escape and its close box; a question answers Cancel to both
    // and OK to Return.
    const KeyCase cases[] = {
        { "Escape on a question", true, juce::KeyPress::escapeKey, AlertWindow::cancel },
        { "Return on a question", true, juce::KeyPress::returnKey, AlertWindow::ok },
        { "close box of a question", true, 0, AlertWindow::cancel },
        { "Escape on a message box", false, juce::KeyPress::escapeKey, AlertWindow::ok },
        { "close box of a message box", false, 0, AlertWindow::ok },
    };
    for (const auto& c : cases)
    {
        caller.results.clear();
        caller.slot.reset(c.question ? T7R::showQuestion(&caller, "Delete", "Delete the preset?", &editor)
                                     : T7R::showMessageBox(&caller, "Saved", "The preset was saved.", &editor));
        drainMessageLoop();
        // One message-loop cycle after opening, the default button holds keyboard focus, which
        // Return relies on.
        ASSERT_TRUE(caller.slot->getDefaultButton()->hasKeyboardFocus(false)) << c.what;
        if (c.key == 0)
            editor.clickOn(caller.slot->getCloseButton());
        else
            editor.press(juce::KeyPress(c.key));
        drainMessageLoop();
        ASSERT_EQ(caller.results.size(), 1u) << c.what;
        EXPECT_EQ(caller.results[0], c.expected) << c.what;
    }
}

TEST_F(AlertTest, WithoutAnEscapeButtonTheCloseBoxAnswersZero)
{
    caller.slot = std::make_unique<AlertWindow>(&caller, "Choose", "Keep which one?");
    caller.slot->addButton(AlertWindow::yes, false, true);
    caller.slot->addButton(AlertWindow::no, false, false);
    ASSERT_TRUE(caller.slot->show(&editor));
    // Neither button was added as the escape button, so the close box has no button to press and
    // answers 0.
    editor.clickOn(caller.slot->getCloseButton());
    ASSERT_EQ(caller.results.size(), 1u);
    EXPECT_EQ(caller.results[0], 0);
}

TEST_F(AlertTest, ASecondAlertInTheSameSlotReplacesTheFirstWithoutAnAnswer)
{
    caller.slot.reset(T7R::showQuestion(&caller, "First", "First question", &editor));
    // Resetting the slot deletes the first alert without any answer, and only the second stays
    // registered.
    caller.slot.reset(T7R::showQuestion(&caller, "Second", "Second question", &editor));
    EXPECT_TRUE(caller.results.empty());
    EXPECT_EQ(editor.getNumWindows(), 1);
    EXPECT_TRUE(editor.isRegistered(caller.slot.get()));
    editor.clickOn(*caller.slot->getButtonForCode(AlertWindow::ok));
    EXPECT_EQ(caller.results, std::vector<int> { AlertWindow::ok });
    editor.clickOn(editor.control);
    EXPECT_EQ(editor.controlClicks, 1); // no cover left behind
}

TEST_F(AlertTest, TheAlertIsModalAndAnEditorClosingEverythingStillGetsAnAnswer)
{
    caller.slot.reset(T7R::showQuestion(&caller, "Q", "Question", &editor));
    // The modal cover blocks clicks on the control and on the bare corner.
    editor.clickOn(editor.control);
    editor.click({ 2, 2 });
    EXPECT_EQ(editor.controlClicks, 0);
    EXPECT_TRUE(caller.results.empty());
    // closeAll still gets the caller an answer: 0, the code whose word is Cancel.
    editor.closeAll();
    EXPECT_EQ(caller.results, std::vector<int> { 0 });
}

TEST_F(AlertTest, TabCyclesThroughTheButtonsOnly)
{
    caller.slot = std::make_unique<AlertWindow>(&caller, "Q", "Three ways");
    auto* a = caller.slot->addButton(AlertWindow::yes, false, true);
    auto* b = caller.slot->addButton(AlertWindow::no, false, false);
    auto* c = caller.slot->addButton(AlertWindow::cancel, true, false);
    ASSERT_TRUE(caller.slot->show(&editor));
    // The traverser visits only the three buttons, starts at the default one and wraps at both
    // ends.
    auto traverser = caller.slot->createKeyboardFocusTraverser();
    EXPECT_EQ(traverser->getDefaultComponent(caller.slot.get()), a);
    EXPECT_EQ(traverser->getNextComponent(a), b);
    EXPECT_EQ(traverser->getNextComponent(c), a);
    EXPECT_EQ(traverser->getPreviousComponent(a), c);
    EXPECT_EQ(traverser->getAllComponents(caller.slot.get()).size(), 3u);
}

TEST_F(AlertTest, AnAlertAtScaleOneAndAHalfIsOneAndAHalfTimesAsLarge)
{
    caller.slot.reset(T7R::showQuestion(&caller, "Q", "Same question twice", &editor));
    const auto atOne = editor.areaOf(*caller.slot);
    ScaledGUI::getInstance()->setScale(1.5f);
    // Replacing the alert in the slot creates it again at 1.5, so both sizes come from the same
    // text.
    caller.slot.reset(T7R::showQuestion(&caller, "Q", "Same question twice", &editor));
    const auto atOneAndAHalf = editor.areaOf(*caller.slot);
    EXPECT_NEAR(atOneAndAHalf.getWidth(), atOne.getWidth() * 1.5, 1.0);
    EXPECT_NEAR(atOneAndAHalf.getHeight(), atOne.getHeight() * 1.5, 1.0);
    EXPECT_TRUE(editor.getLocalBounds().contains(atOneAndAHalf));
}

TEST_F(AlertTest, SizeFollowsTheMessageAndTheButtons)
{
    AlertWindow shortOne(&caller, "T", "Hi");
    shortOne.addButton(AlertWindow::ok, true, true);
    shortOne.sizeToContent();
    // A two-letter message with one button falls back to the minimum width.
    EXPECT_EQ(shortOne.getWidth(), WindowComponent::minimumWidth);

    juce::String longText;
    // Two hundred copies of a five-character word make a 1000-character message.
    for (int i = 0; i < 200; ++i)
        longText << "word ";
    AlertWindow longOne(&caller, "T", longText);
    longOne.addButton(AlertWindow::ok, true, true);
    longOne.sizeToContent();
    // Wrapped at 300 and cut at ten lines: never taller than the editor.
    EXPECT_LE(longOne.getWidth(), AlertWindow::messageWidth + 26);
    EXPECT_LT(longOne.getHeight(), 400);
    EXPECT_GT(longOne.getHeight(), 200);
}

TEST_F(AlertTest, ShowingWithoutAnEditorShowsNothing)
{
    juce::Component loose;
    AlertWindow alert(&caller, "T", "M");
    alert.addButton(AlertWindow::ok, true, true);
    // Neither a component outside any editor nor null offers a place to show, so the alert stays
    // unparented.
    EXPECT_FALSE(alert.show(&loose));
    EXPECT_FALSE(alert.show(nullptr));
    EXPECT_EQ(alert.getParentComponent(), nullptr);
}

TEST_F(AlertTest, ACountdownAnswersZeroWhenItsTimeRunsOut)
{
    // Created with new because the slot takes ownership. From 15, thirteen ticks leave 2 seconds
    // and one more leaves 1, in the singular. The next tick answers 0 and the alert is deleted
    // through the caller.
    auto* countdown = new T7R::TimeLimitedAlert(&caller, "Keep this size?", "Reverting in", 15, &editor);
    caller.slot.reset(countdown);
    EXPECT_TRUE(countdown->getMessage().endsWith(" 15 seconds."));
    EXPECT_EQ(countdown->getButtonForCode(AlertWindow::ok), countdown->getDefaultButton());
    EXPECT_EQ(countdown->getButtonForCode(AlertWindow::cancel), countdown->getEscapeButton());
    for (int i = 0; i < 13; ++i)
        countdown->tick();
    EXPECT_TRUE(countdown->getMessage().endsWith(" 2 seconds."));
    countdown->tick();
    EXPECT_EQ(countdown->getMessage(), "Reverting in 1 second.");
    EXPECT_TRUE(caller.results.empty());
    countdown->tick();
    EXPECT_EQ(caller.results, std::vector<int> { 0 });
    EXPECT_EQ(caller.slot, nullptr);
    EXPECT_EQ(editor.getNumWindows(), 0);
}

TEST_F(AlertTest, AnsweredCountdownsStopCounting)
{
    auto* countdown = new T7R::TimeLimitedAlert(&caller, "Keep?", "Reverting in", 3, &editor);
    RecordingCaller keeper; // keeps the alert alive after it answered
    caller.slot.reset(countdown);
    editor.clickOn(*countdown->getButtonForCode(AlertWindow::ok));
    EXPECT_EQ(caller.results, std::vector<int> { AlertWindow::ok });

    // This alert is owned by a local unique_ptr rather than a caller's slot, so it survives its
    // answer and further ticks can be checked.
    auto kept = std::make_unique<T7R::TimeLimitedAlert>(&keeper, "Keep?", "Reverting in", 2, &editor);
    drainMessageLoop(); // focus arrives one cycle after opening
    // Escape presses the Cancel escape button, answering 0.
    editor.press(juce::KeyPress(juce::KeyPress::escapeKey));
    ASSERT_EQ(keeper.results, std::vector<int> { 0 });
    for (int i = 0; i < 5; ++i)
        kept->tick();
    EXPECT_EQ(keeper.results.size(), 1u); // no second answer from the timer
    // Only a count of exactly 1 takes the singular; 0 takes the plural.
    EXPECT_EQ(T7R::TimeLimitedAlert::composeMessage("In", 1), "In 1 second.");
    EXPECT_EQ(T7R::TimeLimitedAlert::composeMessage("In", 0), "In 0 seconds.");
}
} // namespace
