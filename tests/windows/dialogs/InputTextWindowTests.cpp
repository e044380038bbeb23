/*
 * Tests the name prompt that showTextInput opens over a test editor, with a recording caller that
 * owns it. Text goes in through the prompt's text editor. The message loop is drained after each
 * change because the prompt reports changes asynchronously. The tests then check the stored text,
 * the error label, the OK button and the results the caller recorded. They cover character
 * filters, names already in use, the length limit, whitespace trimming, Return and Escape, and a
 * filter that outlives its prompt.
 */
#include "DialogTestSupport.h"
#include "windows/dialogs/InputTextWindow.h"
#include "support/MessageLoop.h"
#include "support/TestEditor.h"

#include <gtest/gtest.h>

namespace
{
using mirelund::test::drainMessageLoop;
using mirelund::test::RecordingCaller;
using mirelund::test::TestEditor;
using T7R::AlertWindow;
using T7R::InputTextWindow;

// none maps to a null filter, so the prompt keeps every character apart from the control
// characters it drops itself.
enum class FilterKind
{
    none,
    fileName,
    tagName
};

struct TypingCase
{
    const char* what;
    FilterKind filter;
    const char* typed; // as one paste, then again key by key
    const char* expectedText;
    bool expectsNotAllowed;
};

class NamePromptTyping : public ::testing::TestWithParam<TypingCase>
{
protected:
    // The cast gives both branches of the nested conditional a common pointer type, and any other
    // kind falls through to nullptr.
    CharactersInputFilter* filterFor(FilterKind kind)
    {
        return kind == FilterKind::fileName ? static_cast<CharactersInputFilter*>(&fileNames)
                                            : kind == FilterKind::tagName ? &tagNames : nullptr;
    }
    TestEditor editor;
    RecordingCaller caller;
    // The filters are fixture members, so they outlive every prompt that borrows them.
    FileNameInputFilter fileNames;
    TagAndGroupNamesInputFilter tagNames;
};

TEST_P(NamePromptTyping, ForbiddenCharactersAreDroppedAndNamed)
{
    const auto& c = GetParam();
    for (const bool keyByKey : { false, true })
    {
        // Here a unique_ptr owns the prompt instead of the caller's slot, and a fresh prompt is
        // made for each of the two ways of typing.
        std::unique_ptr<InputTextWindow> prompt(T7R::showTextInput(&caller, "Save Preset", "Name:", {}, {},
                                                                   "Exists", false, filterFor(c.filter), &editor));
        auto& field = prompt->getEditor();
        // The text is read as UTF-8, so the key-by-key loop steps through whole characters and the
        // non-ASCII case is not split byte by byte.
        const juce::String typed = juce::CharPointer_UTF8(c.typed);
        if (keyByKey)
            for (auto p = typed.getCharPointer(); !p.isEmpty(); ++p)
                field.insertTextAtCaret(juce::String::charToString(*p));
        else
            field.insertTextAtCaret(typed);
        drainMessageLoop(); // text changes are reported asynchronously

        EXPECT_EQ(prompt->getText(), juce::String(juce::CharPointer_UTF8(c.expectedText))) << c.what;
        const auto& error = prompt->getErrorLabel();
        // The message is checked only after the paste. Key by key, an allowed key typed after the
        // forbidden one clears the message, as TheNotAllowedMessageStaysUntilTheNextChange shows.
        if (c.expectsNotAllowed && !keyByKey)
        {
            EXPECT_TRUE(error.isVisible()) << c.what;
            EXPECT_EQ(error.getText(), InputTextWindow::composeNotAllowedText(*filterFor(c.filter))) << c.what;
        }
        if (!c.expectsNotAllowed)
        {
            // Only a not-allowed message counts against an allowed case; other errors may still
            // show.
            EXPECT_FALSE(error.isVisible() && error.getText().startsWith("Characters")) << c.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Filters, NamePromptTyping,
    ::testing::Values(
        TypingCase { "plain name", FilterKind::fileName, "Jet Stream 2", "Jet Stream 2", false },
        TypingCase { "slash and colon", FilterKind::fileName, "AC/DC: Live", "ACDC Live", true },
        TypingCase { "every file character", FilterKind::fileName, "a\\b/c:d*e?f\"g<h>i|j", "abcdefghij", true },
        TypingCase { "tag keeps colon", FilterKind::tagName, "Mood: dark", "Mood: dark", false },
        TypingCase { "tag separators", FilterKind::tagName, "a|b;c,d/e\\f'g\"h<i>j", "abcdefghij", true },
        TypingCase { "no filter keeps all", FilterKind::none, "a/b:c|d", "a/b:c|d", false },
        TypingCase { "control characters", FilterKind::none, "line\nbreak\ttab", "linebreaktab", false },
        TypingCase { "non-ASCII kept", FilterKind::fileName, "Fl\xc3\xa4nger \xe2\x80\x93 s\xc3\xbc\xc3\x9f",
                     "Fl\xc3\xa4nger \xe2\x80\x93 s\xc3\xbc\xc3\x9f", false },
        TypingCase { "surrounding spaces trimmed", FilterKind::fileName, "  Wide  Sweep  ", "Wide  Sweep", false }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(NamePromptMessages, NotAllowedTextListsEachCharacterAfterASpace)
{
    // Each forbidden character follows a single space, in the order the filter lists them.
    EXPECT_EQ(InputTextWindow::composeNotAllowedText(FileNameInputFilter()),
              "Characters not allowed: \\ / : * ? \" < > |");
    EXPECT_EQ(InputTextWindow::composeNotAllowedText(TagAndGroupNamesInputFilter()),
              "Characters not allowed: | ; , / \\ ' \" < >");
}

struct NamePromptTest : ::testing::Test
{
    // Resetting the slot deletes any prompt that is still open, so each call works on exactly one
    // live prompt.
    InputTextWindow* open(const juce::String& initial, const juce::StringArray& names, bool caseSensitive)
    {
        caller.slot.reset(T7R::showTextInput(&caller, "Rename", "New name:", initial, names, "Name already used",
                                             caseSensitive, &fileNames, &editor));
        drainMessageLoop();
        return static_cast<InputTextWindow*>(caller.slot.get());
    }
    // retype replaces all the text, while type inserts at the caret and keeps what is already
    // there.
    void retype(InputTextWindow& prompt, const juce::String& text)
    {
        prompt.getEditor().selectAll();
        prompt.getEditor().insertTextAtCaret(text);
        drainMessageLoop();
    }
    void type(InputTextWindow& prompt, const juce::String& text)
    {
        prompt.getEditor().insertTextAtCaret(text);
        drainMessageLoop();
    }
    TestEditor editor;
    RecordingCaller caller;
    FileNameInputFilter fileNames;
};

TEST_F(NamePromptTest, ForbiddenNamesEmptyTextAndTheInitialName)
{
    struct Case
    {
        bool caseSensitive;
        const char* text;
        bool valid;
        const char* error;
    };
    const Case cases[] = {
        { false, "Fresh", true, nullptr },
        { false, "jet", false, "Name already used" },
        { false, "JET", false, "Name already used" },
        { true, "JET", true, nullptr },
        { true, "Jet", false, "Name already used" },
        { false, "Sweep", true, nullptr }, // forbidden, but it is the initial name
        { false, "", false, "" },
        { false, "   ", false, "" },
    };
    for (const auto& c : cases)
    {
        // The initial name Sweep is also in the taken list. Without case sensitivity, "jet" and
        // "JET" both match Jet, while with it only "Jet" does. Text made only of spaces counts as
        // empty.
        auto* prompt = open("Sweep", { "Jet", "Sweep", "Tape" }, c.caseSensitive);
        retype(*prompt, c.text);
        EXPECT_EQ(prompt->isTextValid(), c.valid) << c.text;
        EXPECT_EQ(prompt->getButtonForCode(AlertWindow::ok)->isEnabled(), c.valid) << c.text;
        // An empty expected error means the label is shown with no text, which is how empty input
        // is refused.
        EXPECT_EQ(prompt->getErrorLabel().isVisible(), c.error != nullptr) << c.text;
        if (c.error != nullptr)
        {
            EXPECT_EQ(prompt->getErrorLabel().getText(), c.error) << c.text;
        }
    }
}

TEST_F(NamePromptTest, TheNotAllowedMessageStaysUntilTheNextChange)
{
    auto* prompt = open({}, {}, false);
    // "a/b" arrives as "ab" with the message shown, and the next allowed character clears it.
    type(*prompt, "a/b");
    EXPECT_TRUE(prompt->getErrorLabel().getText().startsWith("Characters not allowed:"));
    type(*prompt, "c");
    EXPECT_FALSE(prompt->getErrorLabel().isVisible());
    EXPECT_EQ(prompt->getText(), "abc");

    // A forbidden character typed on its own changes no text, yet is named.
    type(*prompt, ":");
    EXPECT_TRUE(prompt->getErrorLabel().isVisible());
    EXPECT_EQ(prompt->getText(), "abc");
    type(*prompt, "d");
    EXPECT_FALSE(prompt->getErrorLabel().isVisible());
}

TEST_F(NamePromptTest, TextStopsAtTheMaximumLength)
{
    auto* prompt = open({}, {}, false);
    EXPECT_EQ(prompt->getMaximumLength(), InputTextWindow::defaultMaximumLength);
    // 500 characters in one insert are cut at the default limit.
    type(*prompt, juce::String::repeatedString("x", 500));
    EXPECT_EQ(prompt->getText().length(), InputTextWindow::defaultMaximumLength);

    // Lowering the limit also cuts the text that is already there, down to 8 characters.
    prompt->setMaximumLength(8);
    EXPECT_EQ(prompt->getText(), "xxxxxxxx");
    retype(*prompt, "abcdefghijkl"); // replacing the selection frees its room
    EXPECT_EQ(prompt->getText(), "abcdefgh");
    type(*prompt, "z");
    // At the limit, a further character is dropped and the text is left unchanged.
    EXPECT_EQ(prompt->getText(), "abcdefgh");
    prompt->setMaximumLength(0); // at least one character
    EXPECT_EQ(prompt->getMaximumLength(), 1);
}

TEST_F(NamePromptTest, ReturnAcceptsAValidNameAndEscapeCancels)
{
    auto* prompt = open("Old", { "Taken" }, false);
    // The text field must have focus so that the key presses sent through the editor reach it.
    ASSERT_TRUE(prompt->getEditor().hasKeyboardFocus(false));

    retype(*prompt, "Taken");
    editor.press(juce::KeyPress(juce::KeyPress::returnKey));
    // No result is recorded because the name is taken, and the prompt stays open.
    EXPECT_TRUE(caller.results.empty()); // invalid: Return does nothing

    retype(*prompt, "My Preset");
    EXPECT_EQ(prompt->getText(), "My Preset");
    editor.press(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_EQ(caller.results, std::vector<int> { AlertWindow::ok });

    // The OK result made the caller reset its slot, so a new prompt is opened for Escape. The
    // results keep their order across both prompts.
    open("Old", {}, false);
    editor.press(juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_EQ(caller.results, (std::vector<int> { AlertWindow::ok, AlertWindow::cancel }));
}

TEST_F(NamePromptTest, KeepingWhitespaceAndAFilterThatOutlivesThePrompt)
{
    auto* prompt = open({}, {}, false);
    // With whitespace kept, the surrounding spaces that would otherwise be trimmed stay in the
    // text.
    prompt->setKeepWhitespace(true);
    type(*prompt, " pad ");
    EXPECT_EQ(prompt->getText(), " pad ");
    caller.slot.reset();
    // The filter no longer calls into the deleted prompt.
    juce::TextEditor other;
    // The filter still filters on its own after its prompt is gone, for example on a separate
    // editor.
    EXPECT_EQ(fileNames.filterNewText(other, "a:b"), "ab");
}
} // namespace
