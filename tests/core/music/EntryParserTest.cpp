/*
 * Checks how a pattern with braced field names becomes a regular expression, and how the matched
 * groups are handed out to entries. An entry lists the field names it accepts; the result has one
 * text per entry, in entry order, empty where nothing fits.
 */
#include "core/music/EntryParser.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

TEST(EntryParser, TurnsBracedFieldsIntoGroupsAndEscapesMetacharacters) {
    const EntryParser parser("{artist} - {title} ({year}) [v1.0]$^+");
    EXPECT_EQ(parser.fields(), (Texts{"artist", "title", "year"}));
    EXPECT_EQ(parser.expression(), "(.*) - (.*) \\((.*)\\) \\[v1\\.0\\]\\$\\^\\+");
}

TEST(EntryParser, GivesEachEntryItsField) {
    const EntryParser parser("{artist} - {title} ({year})");
    EXPECT_EQ(parser.parseEntries({{"title"}, {"year"}, {"artist"}, {"genre"}},
                                  "Someone - Some Song (1999)"),
              (Texts{"Some Song", "1999", "Someone", ""}));
}

TEST(EntryParser, EntryTakesTheLastNonEmptyFieldItAccepts) {
    const EntryParser parser("{a}/{b}/{c}");
    const Entries entries = {{"a", "b", "c"}, {"a", "b"}, {"c", "a"}};
    // The third entry names a after c and still gets z, so "last" follows the pattern's order, not
    // the entry's.
    EXPECT_EQ(parser.parseEntries(entries, "x/y/z"), (Texts{"z", "y", "z"}));
    // Here c matches as empty, so the first entry falls back to y.
    EXPECT_EQ(parser.parseEntries(entries, "x/y/"), (Texts{"y", "y", "x"}));
}

TEST(EntryParser, TextThatDoesNotMatchGivesEmptyTexts) {
    const EntryParser parser("{a} ({b})");
    EXPECT_EQ(parser.parseEntries({{"a"}, {"b"}}, "no brackets here"), (Texts{"", ""}));
}

TEST(EntryParser, UnclosedBraceIsPlainText) {
    const EntryParser parser("{a}{2");
    EXPECT_EQ(parser.fields(), (Texts{"a"}));
    EXPECT_EQ(parser.parseEntries({{"a"}}, "x{2"), (Texts{"x"}));
}

} // namespace
