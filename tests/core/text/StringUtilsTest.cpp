/*
 * Exercises the string helpers: trimming, splitting, joining, replacing, strict integer parsing
 * and comparison without regard to case. The splitters that return a whole list share one table
 * and must agree on it, while the lazy splitter is checked step by step for its done flag and its
 * behaviour at the end. The case-insensitive helpers come in a narrow and a wide set, tested apart
 * because the narrow ones fold ASCII text only.
 */
#include "core/text/StringUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST(StringUtils, TrimsWhiteSpaceACharacterOrASet) {
    std::string s = " \t\r\n\v\f";
    EXPECT_EQ(vx<char>::trim(s), "");
    s = "  a b \n";
    EXPECT_EQ(vx<char>::trim(s), "a b");
    s = "--a-b--";
    EXPECT_EQ(vx<char>::trim(s, '-'), "a-b");
    // Only the ends are trimmed, so the space and line feed between x and y stay.
    s = "\n x \n y\n ";
    EXPECT_EQ(vx<char>::trim(s, " \n"), "x \n y");
    s = "";
    EXPECT_EQ(vx<char>::trim(s, '-'), "");
}

TEST(StringUtils, SplitsKeepingEmptyTokens) {
    struct Case {
        std::string text;
        Strings tokens;
    };
    // An empty text has no tokens, but a text with n separators has n + 1, so a lone separator
    // gives two empty ones.
    const Case cases[] = {
        {"", {}},          {"a", {"a"}},      {"a;;b", {"a", "", "b"}},
        {";a", {"", "a"}}, {"a;", {"a", ""}}, {";", {"", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vx<char>::split(c.text, ';'), c.tokens) << c.text;
        EXPECT_EQ(qv::s_to_strings(c.text, ';'), c.tokens) << c.text;
        EXPECT_EQ(vx<char>::split(c.text, std::string_view(";")), c.tokens) << c.text;
    }
}

TEST(StringUtils, SplitsAtASetOfSeparators) {
    EXPECT_EQ(vx<char>::split("a,b;c", std::string_view(",;")), (Strings{"a", "b", "c"}));
    // An empty set has nothing to split at, so the text comes back as one token.
    EXPECT_EQ(vx<char>::split("a,b", std::string_view()), (Strings{"a,b"}));
    Strings out{"first"};
    // This overload appends, so what the vector already holds is kept.
    vx<char>::split("x;y", ';', out);
    EXPECT_EQ(out, (Strings{"first", "x", "y"}));
}

TEST(StringUtils, LazySplitterRepeatsTheLastTokenAndThrowsPastTheEnd) {
    vx<char>::string_splitter sp("1;22;", ';');
    EXPECT_EQ(sp.next(), "1");
    EXPECT_EQ(sp.next(), "22");
    // The text ends in a separator, so one empty token is still due after 22.
    EXPECT_FALSE(sp.done);
    EXPECT_EQ(sp.next(), "");
    EXPECT_TRUE(sp.done);

    vx<char>::string_splitter last("a;b", ';');
    EXPECT_EQ(last.next(), "a");
    EXPECT_EQ(last.next(), "b");
    EXPECT_TRUE(last.done);
    EXPECT_EQ(last.next(), "b");

    vx<char>::string_splitter empty("", ';');
    EXPECT_EQ(empty.next(), "");
    EXPECT_TRUE(empty.done);

    vx<char>::string_splitter beyond("ab", ';');
    // The text is two characters long: position 2 would be its end, 3 lies outside it.
    beyond.position = 3;
    EXPECT_THROW(beyond.next(), std::out_of_range);
}

TEST(StringUtils, JoinsPadsSimplifiesAndChangesExtensions) {
    EXPECT_EQ(vx<char>::join(Strings{"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(vx<char>::join(Strings{}, ", "), "");
    EXPECT_EQ(vx<char>::join(Strings{"x"}, ", "), "x");
    EXPECT_EQ(vx<char>::padded("abc", 5, '.'), "abc..");
    // A width below the length cuts the text, and a negative width acts as zero.
    EXPECT_EQ(vx<char>::padded("abc", 2, '.'), "ab");
    EXPECT_EQ(vx<char>::padded("abc", -1, '.'), "");
    std::string s = "\t  a\nb ";
    EXPECT_EQ(vx<char>::simplify(s), "a b");
    s = "  ";
    EXPECT_EQ(vx<char>::simplify(s), "");
    EXPECT_EQ(vx<char>::change_ext("name.old.bak", "txt"), "name.old.txt");
    EXPECT_EQ(vx<char>::change_ext("name.", "txt"), "name.txt");
    // Without a dot there is no stem to keep, so the extension alone is left.
    EXPECT_EQ(vx<char>::change_ext("name", "txt"), "txt");
}

TEST(StringUtils, ReplacesWithoutSearchingInsertedText) {
    std::string s = "50% of 100%";
    EXPECT_EQ(vx<char>::replace(s, "%", "%%"), "50%% of 100%%");
    s = "a&b&c";
    EXPECT_EQ(vx<char>::replace(s, "&", "&amp;"), "a&amp;b&amp;c");
    s = "aaaa";
    // Each pair becomes one a. Searching the inserted text again would shrink the result to a
    // single a.
    EXPECT_EQ(vx<char>::replace(s, "aa", "a"), "aa");
    s = "abc";
    // An empty search text changes nothing, although it could be said to match everywhere.
    EXPECT_EQ(vx<char>::replace(s, "", "x"), "abc");
}

TEST(StringUtils, ParsesStrictIntegers) {
    struct Case {
        const char* text;
        int value;
    };
    // Anything but an optional minus and digits gives 0, so a result of 0 may be a zero or a
    // refusal. 4294967295 still fits 32 bits and reads as -1; 4294967296 does not and gives 0.
    const Case cases[] = {
        {"-12", -12}, {"12", 12},         {"0", 0},          {"12a", 0},
        {"", 0},      {"-", 0},           {" 1", 0},         {"+1", 0},
        {"1-", 0},    {"4294967295", -1}, {"4294967296", 0}, {"-2147483648", INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::stoi(c.text), c.value) << c.text;
}

TEST(StringUtils, RemovesEveryOccurrenceOfACharacter) {
    std::string s = "a-b--c-";
    qv::remove_all(s, '-');
    EXPECT_EQ(s, "abc");
}

TEST(StringUtils, ComparesAndSearchesCaseInsensitivelyByAsciiFolding) {
    EXPECT_TRUE(qv::l_iequals("Grand PIANO", "grand piano"));
    EXPECT_FALSE(qv::l_iequals("abc", "abcd"));
    EXPECT_FALSE(qv::l_iequals("abc", "abd"));
    EXPECT_TRUE(qv::l_iequals("", ""));
    // A text with a non-ASCII byte keeps its capitals.
    EXPECT_FALSE(qv::l_iequals("Caf\xC3\xA9", "caf\xC3\xA9"));
    EXPECT_TRUE(qv::l_iequals("Caf\xC3\xA9", "Caf\xC3\xA9"));

    EXPECT_EQ(qv::l_ifind("USB midi port", "MIDI"), 4);
    EXPECT_EQ(qv::l_ifind("USB midi port", ""), 0);
    EXPECT_EQ(qv::l_ifind("USB midi port", "serial"), -1);
    // The non-ASCII bytes turn folding off for the searched text, so its capital N does not match.
    EXPECT_EQ(qv::l_ifind("Caf\xC3\xA9 Noir", "noir"), -1);
    // Spaces go inside the text as well as at its ends.
    EXPECT_EQ(qv::l_istring_compact("  Grand Piano 2 "), "grandpiano2");
}

TEST(StringUtils, ComparesWideTextByLowerCase) {
    EXPECT_TRUE(qv::w_iequals(L"ABC", L"abc"));
    EXPECT_FALSE(qv::w_iequals(L"ABC", L"ab"));
    EXPECT_EQ(qv::w_ifind(L"USB MIDI", L"midi"), 4);
    EXPECT_EQ(qv::w_ifind(L"USB MIDI", L""), 0);
    EXPECT_EQ(qv::w_ifind(L"USB MIDI", L"x"), -1);
}

} // namespace
