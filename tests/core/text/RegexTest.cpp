/*
 * Pins down how compiled patterns, searches and replacements behave at their edges. A Regex is
 * handed to a RegexSearch, which keeps the captured groups for match(), where 0 is the first
 * parenthesis. RegexReplace counts differently: \1 is the first parenthesis and \0 the whole
 * match. Broken patterns and matches that run out of budget both come back as no match, so the
 * tests also check that the caller's text is left as it was.
 */
#include "core/text/Regex.h"

#include <gtest/gtest.h>

namespace {

TEST(Regex, WholeSearchMustSpanTheTextAndAnywhereSearchNeedNot) {
    const Regex b("b");
    RegexSearch search;
    EXPECT_TRUE(search.search("abc", b));
    // The third argument demands that the match span the text, so the b inside abc is not enough.
    EXPECT_FALSE(search.search("abc", b, true));
    EXPECT_TRUE(search.search("b", b, true));
}

TEST(Regex, LineAnchorsMatchInsideTheText) {
    RegexSearch search;
    // ^ matches at offset 2, just after the line feed, and $ below at offset 1, just before it.
    EXPECT_TRUE(search.search("a\nb", Regex("^b")));
    EXPECT_TRUE(search.search("a\nb", Regex("a$")));
}

TEST(Regex, KeepsTheGroupsOfTheLastSearch) {
    const Regex pair("(\\w+)=(\\d+)?");
    RegexSearch search;
    ASSERT_TRUE(search.search("x key=12 y", pair));
    EXPECT_EQ(search.match(0), "key");
    EXPECT_EQ(search.match(1), "12");
    // The same object searches again, so group 1 must lose the 12 of the search before.
    ASSERT_TRUE(search.search("name=", pair));
    EXPECT_EQ(search.match(0), "name");
    EXPECT_EQ(search.match(1), "") << "a group that took no part is empty";
}

TEST(Regex, ConsumingSearchWalksThroughTheText) {
    const Regex braces("\\{([^\\}]*)\\}");
    RegexSearch search;
    std::string_view text = "{a}{b}";
    ASSERT_TRUE(search.search_consume(text, braces));
    EXPECT_EQ(search.match(0), "a");
    EXPECT_EQ(text, "{b}");
    ASSERT_TRUE(search.search_consume(text, braces));
    EXPECT_EQ(search.match(0), "b");
    EXPECT_EQ(text, "");
    EXPECT_FALSE(search.search_consume(text, braces));
    EXPECT_EQ(text, "");

    // Text ahead of the match is dropped together with it: xx{a} goes and yy is left.
    text = "xx{a}yy";
    ASSERT_TRUE(search.search_consume(text, braces));
    EXPECT_EQ(search.match(0), "a");
    EXPECT_EQ(text, "yy");
    EXPECT_FALSE(search.search_consume(text, braces));
    EXPECT_EQ(text, "yy");
}

TEST(Regex, PatternWithoutGroupsMatchesWithAnEmptyGroupList) {
    RegexSearch search;
    EXPECT_TRUE(search.search("abc", Regex("c")));
    // Group 0 is the first parenthesis, not the whole match, so the matched c does not appear
    // here.
    EXPECT_EQ(search.match(0), "");
}

TEST(Regex, BrokenPatternFailsEverySearchAndCopiesOnReplace) {
    const Regex broken("(unclosed");
    EXPECT_FALSE(broken.error().empty());
    EXPECT_TRUE(Regex("ok").error().empty());
    RegexSearch search;
    // Fills group 0 first, so that untouched groups can be told from cleared ones below.
    ASSERT_TRUE(search.search("ab", Regex("(a)")));
    // The text equals the pattern, so treating a broken pattern as literal text would show up as a
    // match.
    EXPECT_FALSE(search.search("(unclosed", broken));
    EXPECT_EQ(search.match(0), "a") << "a failed compile leaves the groups as they were";
    std::string_view text = "(unclosed";
    EXPECT_FALSE(search.search_consume(text, broken));
    EXPECT_EQ(RegexReplace("(unclosed", broken, "x"), "(unclosed");
}

TEST(Regex, ReplaceRewritesEveryMatchWithGroups) {
    EXPECT_EQ(RegexReplace("a1 b2", Regex("(\\w)(\\d)"), "\\2\\1"), "1a 2b");
    EXPECT_EQ(RegexReplace("aaa", Regex("a"), "<\\0>"), "<a><a><a>");
    EXPECT_EQ(RegexReplace("none", Regex("z"), "y"), "none");
}

TEST(Regex, ReplacementEscapesGiveEmptyGroupsABackslashOrAnEnd) {
    EXPECT_EQ(RegexReplace("ab", Regex("(a)|b"), "[\\1]"), "[a][]")
        << "a group that took no part writes nothing, and the rest follows";
    // The replacement is two backslash characters, which write one.
    EXPECT_EQ(RegexReplace("a", Regex("a"), "\\\\"), "\\");
    EXPECT_EQ(RegexReplace("a", Regex("a"), "x\\qy"), "x") << "an unknown escape ends it";
    EXPECT_EQ(RegexReplace("a", Regex("(a)"), "x\\2y"), "x") << "so does a missing group";
}

TEST(Regex, StripHtmlRemovesTagsAlsoAcrossLines) {
    EXPECT_EQ(StripHtml("<b>Bold</b> text"), "Bold text");
    EXPECT_EQ(StripHtml("a<br\n/>b"), "ab");
    // A < with no > after it is no tag and stays.
    EXPECT_EQ(StripHtml("1 < 2"), "1 < 2");
}

struct BlankLineCase {
    std::string text;
    std::string replacement;
    std::string expected;
};

// GoogleTest prints the parameter of a failing case with this; PrintToString escapes the line
// ends, which would otherwise be invisible.
std::ostream& operator<<(std::ostream& out, const BlankLineCase& c) {
    return out << testing::PrintToString(c.text) << " with "
               << testing::PrintToString(c.replacement);
}

class ReplaceEmptyLinesCases : public testing::TestWithParam<BlankLineCase> {};

TEST_P(ReplaceEmptyLinesCases, ReplacesEachRunOfBlankLinesOnce) {
    EXPECT_EQ(ReplaceEmptyLines(GetParam().text, GetParam().replacement), GetParam().expected);
}

// The line feed that ends a line with text is kept: in a\n\n\nb only the two blank lines after it
// are replaced, by one copy of the replacement. Trailing spaces without a line end are no blank
// line.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceEmptyLinesCases,
                         testing::Values(BlankLineCase{"a\n\n\nb", "", "a\nb"},
                                         BlankLineCase{"a\n\n\nb", "\n", "a\n\nb"},
                                         BlankLineCase{"\n \n\t\r\nx", "", "x"},
                                         BlankLineCase{"a\r\n\r\n  \r\nb", "", "a\r\nb"},
                                         BlankLineCase{"a\n  ", "", "a\n  "},
                                         BlankLineCase{"a\nb\n", "-", "a\nb\n"}));

TEST(Regex, DeeplyRecursiveMatchOnLongTextFailsInsteadOfCrashing) {
    const std::string text(200000, 'a');
    RegexSearch search;
    // The final ! rules out a whole match; what counts is that 200000 rounds of the group return
    // at all.
    EXPECT_FALSE(search.search(text + "!", Regex("(a|b)*$"), true));
}

// Nested repeats over a text that finally fails try every way to split it: the match gives up
// after its budget of work instead of running for ages, and the pattern stays usable.
TEST(Regex, CatastrophicBacktrackingGivesUpWithoutAMatch) {
    const Regex nested("^(a+)+$");
    // Forty a's can be cut into runs in 2^39 ways, and the ! makes each of them fail.
    const std::string text = std::string(40, 'a') + "!";
    RegexSearch search;
    EXPECT_FALSE(search.search(text, nested));
    EXPECT_FALSE(search.search(text, nested, true));
    std::string_view view = text;
    EXPECT_FALSE(search.search_consume(view, nested));
    EXPECT_EQ(view, text);
    EXPECT_EQ(RegexReplace(text, nested, "x"), text);
    ASSERT_TRUE(search.search("aaa", nested, true));
    EXPECT_EQ(search.match(0), "aaa");
}

TEST(Regex, SearchesAnEmptyView) {
    RegexSearch search;
    // A default string_view has a null data pointer, not just zero length.
    std::string_view empty;
    EXPECT_TRUE(search.search(empty, Regex("^$"), true));
    EXPECT_TRUE(search.search_consume(empty, Regex("()")));
    EXPECT_FALSE(search.search(empty, Regex("a")));
    EXPECT_EQ(RegexReplace(empty, Regex("^"), "x"), "x");
}

} // namespace
