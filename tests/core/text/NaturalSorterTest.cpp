#include "core/text/NaturalSorter.h"
#include "core/text/StringUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <thread>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

int Sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(NaturalSort, ComparesDigitRunsByValue) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"a2", "a10", -1},
        {"file01", "file1", 0},
        {"x9", "xa", -1}, // a digit sorts before a letter
        {"xa", "x9", 1},
        {"abc", "abcd", -1},
        {"abcd", "abc", 1},
        {"", "", 0},
        {"", "a", -1},
        {"a", "", 1},
        {"x0", "x00", 0},
        {"v1.10", "v1.9", 1},
        // The runs differ only after a shared leading digit: the whole run decides.
        {"Port 102", "Port 18", 1},
        // Runs whose difference does not fit 32 or 64 bits still compare by value.
        {"x2147483648", "x0", 1},
        {"x0", "x4294967296", -1},
        {"a18446744073709551616", "a1", 1},
        {"a99999999999999999999999", "a100000000000000000000000", -1},
        {"a0000000000000000000007", "a7", 0},
        {"\xC3\xA9", "a", -1}, // lead bytes of non-ASCII text sort before ASCII
    };
    // Names compare the same way; an empty name is the sorter's own case (it goes last).
    const NaturalSorter sorter;
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(strcmp_ansi_natural(c.a, c.b)), c.sign) << c.a << " / " << c.b;
        if (*c.a && *c.b) {
            EXPECT_EQ(sorter.compare(c.a, c.b), c.sign < 0) << c.a << " / " << c.b;
            EXPECT_EQ(sorter.compare(c.b, c.a), c.sign > 0) << c.b << " / " << c.a;
        }
    }
}

TEST(NaturalSort, SortsCaseInsensitivelyWithEmptyNamesLast) {
    Strings names = {"bank 10", "", "Bank 2", "a10", "A2", "b", ""};
    std::sort(names.begin(), names.end(), qv::detail::nat_sorter{});
    EXPECT_EQ(names, (Strings{"A2", "a10", "b", "Bank 2", "bank 10", "", ""}));

    const NaturalSorter descending(qv::greater);
    Strings down = {"a", "", "b"};
    std::sort(down.begin(), down.end(),
              [&](const auto& x, const auto& y) { return descending.compare(x, y); });
    EXPECT_EQ(down, (Strings{"b", "a", ""}));
}

TEST(NaturalSort, EqualNamesAreNeitherBeforeTheOther) {
    const NaturalSorter sorter;
    EXPECT_FALSE(sorter.compare(std::string("file01"), std::string("File1")));
    EXPECT_FALSE(sorter.compare(std::string("File1"), std::string("file01")));
    EXPECT_FALSE(sorter.compare(std::string(), std::string()));
}

TEST(NaturalSort, SortsWideNames) {
    const NaturalSorter sorter;
    EXPECT_TRUE(sorter.compare(std::wstring(L"Bank 2"), std::wstring(L"bank 10")));
    EXPECT_FALSE(sorter.compare(std::wstring(L"bank 10"), std::wstring(L"Bank 2")));
    EXPECT_TRUE(sorter.compare(std::wstring(L"a"), std::wstring()));
}

class LocaleFold : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = std::setlocale(LC_CTYPE, nullptr);
        if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
            GTEST_SKIP() << "no C.UTF-8 locale";
    }
    void TearDown() override { std::setlocale(LC_CTYPE, m_saved.c_str()); }
    std::string m_saved;
};

TEST_F(LocaleFold, LowerCasesNonAsciiTextByTheLocale) {
    EXPECT_EQ(to_iansi(std::string("\xC3\x89"
                                   "COLE")),
              "\xC3\xA9"
              "cole");
    EXPECT_EQ(to_iansi(std::wstring(L"\u00C9COLE")), "\xC3\xA9"
                                                     "cole");
    EXPECT_EQ(to_iansi(std::string("ABC")), "abc");
    // Bytes the locale cannot decode keep the text whole, ASCII capitals lower-cased.
    EXPECT_EQ(to_iansi(std::string("AB\xFF"
                                   "C")),
              "ab\xFF"
              "c");
}

TEST_F(LocaleFold, ComparesAsTheFoldedTextsDoWhateverTheBytes) {
    // ASCII names are compared without folding them first; the order must be the folded one,
    // also where a non-ASCII byte comes before, at or after the point of decision.
    const Strings names = {
        "Bank 2", "bank 10", "BANK 02", "b", "B", "Zed", "_x", "[x", "a\xC3\x89", "A\xC3\xA9",
        "\xC3\x89"
        "cole",
        "\xC3\xA9"
        "COLE",
        "abc", "ABC\xC3\x89", "AB\xFF",
        "ab\xFF"
        "c",
        "x9", "X09z", "x010", "a b", "bank 2 patch 010", "Bank 02 Patch 10", "Bank 2 Patch 9x",
        "Bank 2 Patch 10a",
        // Long enough to be compared eight bytes at a time.
        "Grand Piano 1", "GRAND PIANO 01x", "grand piano \xC3\x89", "Grand Piano \xC3\xA9",
        "Grand Pianos", std::string("Grand Piano\0zz", 14), std::string("grand piano\0aa", 14)};
    const NaturalSorter ascending, descending(qv::greater);
    for (const std::string& a : names)
        for (const std::string& b : names) {
            const int folded = strcmp_ansi_natural(to_iansi(a).c_str(), to_iansi(b).c_str());
            EXPECT_EQ(ascending.compare(a, b), folded < 0) << a << " / " << b;
            EXPECT_EQ(descending.compare(a, b), folded > 0) << a << " / " << b;
        }
}

TEST(NaturalSort, SortsTheSameNamesOnSeveralThreadsAtOnce) {
    Strings names;
    for (int i = 0; i < 300; ++i)
        names.push_back("Port " + std::to_string((i * 7919) % 1000));
    Strings expected = names;
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return std::stoi(a.substr(5)) < std::stoi(b.substr(5));
    });
    std::vector<Strings> results(4, names);
    std::vector<std::thread> threads;
    for (auto& r : results)
        threads.emplace_back([&r] { std::sort(r.begin(), r.end(), qv::detail::nat_sorter{}); });
    for (auto& t : threads)
        t.join();
    for (const auto& r : results)
        EXPECT_EQ(r, expected);
}

} // namespace
