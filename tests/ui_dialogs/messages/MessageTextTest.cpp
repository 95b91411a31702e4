/*
 * Checks the text rules behind the message boxes without opening a window: which icon a question
 * gets, how a message splits into heading and text, how buttons are ordered and what is copied to
 * the clipboard. Each test runs a table or a few direct calls.
 */
#include "ui_dialogs/messages/MessageText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Captions = std::vector<std::string>;

// Writes each button as caption=result, such as "OK=1", so that one comparison covers the order,
// the captions and the results.
Captions CaptionsOf(const std::vector<ui::MBButton>& buttons) {
    Captions out;
    for (const ui::MBButton& b : buttons)
        out.push_back(b.text + "=" + std::to_string(b.result));
    return out;
}

TEST(MessageTextTest, TheQuestionIconComesFromTheTitleWordsThenFromNotFoundInTheMessage) {
    struct Case {
        std::string title;
        std::string message;
        ui::MBIcon icon;
    };
    // The title is searched first, in any letter case, and failure words win over "warning". Only
    // when it gives nothing does the message count, and there "not found" must be in lower case.
    const Case cases[] = {
        {"Transfer FAILED", "m", ui::MBIconError},
        {"Fatal Error", "m", ui::MBIconError},
        {"eRrOr", "m", ui::MBIconError},
        {"Warning: bank", "m", ui::MBIconWarning},
        {"Failed warning", "m", ui::MBIconError},
        {"Library", "Sound not found here", ui::MBIconWarning},
        {"Library", "Sound Not Found", ui::MBIconNone},
        {"", "plain", ui::MBIconNone},
        {"Warning", "not found", ui::MBIconWarning},
        // A title with a byte of 0x80 or more is searched as it stands.
        {"Fehler \xC3\xBC error", "m", ui::MBIconError},
        {"Fehler \xC3\xBC Error", "m", ui::MBIconNone},
        {"\xC3\xBC WARNING", "m", ui::MBIconNone},
        {"\xC3\xBC Error", "it was not found", ui::MBIconWarning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + " / " + c.message);
        EXPECT_EQ(ui::QuestionIcon(c.title, c.message), c.icon);
    }
}

TEST(MessageTextTest, TheFirstLineBreakSplitsTheHeadingFromTheTextElseTheTitleIsTheHeading) {
    struct Case {
        std::string message;
        std::string heading;
        std::string text;
    };
    // Line-break characters that directly follow the first break go with it, while later ones stay
    // in the text. A message that starts with a break has an empty heading; only a message without
    // any break takes the title.
    const Case cases[] = {
        {"Receive timeout!", "Title", "Receive timeout!"},
        {"File not found!\n\n/a/b.syx", "File not found!", "/a/b.syx"},
        {"one\r\n\r\ntwo", "one", "two"},
        {"one\rtwo\nthree", "one", "two\nthree"},
        {"\nrest", "", "rest"},
        {"\r\n", "", ""},
        {"last\n", "last", ""},
        {"", "Title", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ui::MessageParts parts = ui::SplitMessage(c.message, "Title");
        EXPECT_EQ(parts.heading, c.heading);
        EXPECT_EQ(parts.text, c.text);
    }
}

TEST(MessageTextTest, CancelComesFirstThenNoThenTheRestInTheirOrder) {
    struct Case {
        std::vector<ui::MBButton> extra;
        std::optional<int> standard;
        Captions expected;
    };
    // The set 15 is 1 + 2 + 4 + 8: Cancel and No move to the front, then Yes and OK follow. Extra
    // buttons stand before the standard ones, so "A" comes between Cancel and OK.
    const Case cases[] = {
        {{}, 1, {"OK=1"}},
        {{}, 3, {"Cancel=2", "OK=1"}},
        {{}, 12, {"No=8", "Yes=4"}},
        {{}, 14, {"Cancel=2", "No=8", "Yes=4"}},
        {{}, 15, {"Cancel=2", "No=8", "Yes=4", "OK=1"}},
        {{{4, "Save"}, {8, "Don't Save"}, {2, "Cancel"}},
         std::nullopt,
         {"Cancel=2", "Don't Save=8", "Save=4"}},
        {{{10, "A"}, {11, "B"}, {12, "C"}}, std::nullopt, {"A=10", "B=11", "C=12"}},
        {{{10, "A"}}, 3, {"Cancel=2", "A=10", "OK=1"}},
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standard.value_or(-1));
        EXPECT_EQ(CaptionsOf(ui::ArrangeButtons(c.extra, c.standard)), c.expected);
    }
}

TEST(MessageTextTest, TheClipboardTextListsTitleMessageAndCaptionsWithoutMnemonics) {
    EXPECT_EQ(ui::MessageClipboardText("KV Librarian", "Receive timeout!", {{1, "OK"}}),
              "[Title]\nKV Librarian\n\n[Message]\nReceive timeout!\n\n[OK]");
    // A single & is dropped, a doubled one becomes one &, and one at the end stays. The empty
    // message still keeps its own line.
    EXPECT_EQ(ui::MessageClipboardText("h", "", {{2, "&Cancel"}, {10, "R&&B"}, {11, "X&"}}),
              "[Title]\nh\n\n[Message]\n\n\n[Cancel] [R&B] [X&]");
    // Without buttons the text ends after the blank line that would come before the captions.
    EXPECT_EQ(ui::MessageClipboardText("h", "t", {}), "[Title]\nh\n\n[Message]\nt\n\n");
}

} // namespace
