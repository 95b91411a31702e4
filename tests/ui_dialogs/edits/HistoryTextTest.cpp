#include "ui_dialogs/edits/HistoryText.h"

#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::string>;

TEST(HistoryTextTest, EveryListIsStoredPlainlyWhereThatIsUnambiguousAndReadsBackWhole) {
    const struct {
        Entries entries;
        std::string stored;
    } cases[] = {
        {{}, ""},
        {{"a"}, "a"},
        {{"c", "a", "b"}, "c|a|b"},
        {{"a", "", "b"}, "a||b"},
        {{"", "a"}, "|a"},
        {{"a", ""}, "a|"},
        {{"", ""}, "|"},
        {{"/home/me/bank.syx", "C:\\banks\\x.syx"}, "/home/me/bank.syx|C:\\banks\\x.syx"},
        {{"Grand \xc3\xa9t\xc3\xa9"}, "Grand \xc3\xa9t\xc3\xa9"},
        // An entry holding the separator: the whole list is escaped.
        {{"a|b"}, "\\a\\|b"},
        {{"x", "a|b", "c\\d"}, "\\x|a\\|b|c\\\\d"},
        {{"|"}, "\\\\|"},
        {{"a", "|", ""}, "\\a|\\||"},
        // One empty entry would read back as none.
        {{""}, "\\"},
        // A leading escape would be taken for the escaped form.
        {{"\\a", "b"}, "\\\\\\a|b"},
        {{"a", "\\b"}, "a|\\b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(JoinHistory(c.entries), c.stored);
        EXPECT_EQ(SplitHistory(c.stored), c.entries);
    }
}

TEST(HistoryTextTest, StoredTextsSplitAtEveryBarKeepingEmptyPieces) {
    const struct {
        std::string stored;
        Entries entries;
    } cases[] = {
        {"", {}},
        {"a||b", {"a", "", "b"}},
        {"||", {"", "", ""}},
        {"a\\|b", {"a\\", "b"}},
        // Escaped texts written by hand: an unknown escape keeps its character, a lone one at
        // the end stands for itself.
        {"\\a\\b|c", {"ab", "c"}},
        {"\\a\\", {"a\\"}},
        {"\\|", {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(SplitHistory(c.stored), c.entries);
    }
}

TEST(HistoryTextTest, TheStoredFormComesBackWholeFromTheSettingsFile) {
    kvtest::TestApp testApp;
    const Entries entries{"Bass|Piano split", "C:\\banks", "", "\"\xc3\xa9\"", "plain"};
    testApp.app().writeProfileString("HistoryCombo", "k", JoinHistory(entries));
    testApp.restart();
    EXPECT_EQ(SplitHistory(testApp.app().readProfileString("HistoryCombo", "k", "")), entries);
}

} // namespace
