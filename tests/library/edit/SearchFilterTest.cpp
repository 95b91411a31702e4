#include "library/edit/SearchFilter.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchFilter, SplitsAtTheFirstColon) {
    struct Case {
        const char* text;
        const char* category;
        const char* name;
    };
    const Case cases[] = {
        {"", "", ""}, {"gr", "", "gr"}, {"pia:", "pia", ""}, {":", "", ""}, {"a:b:c", "a", "b:c"},
    };
    for (const Case& c : cases) {
        std::string category = "old", name = "old";
        search::parse_filters(c.text, category, name);
        EXPECT_EQ(category, c.category) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
    }
}

TEST(SearchFilter, MatchesCategoryAndNameParts) {
    struct Case {
        const char* typed;
        const char* entry;
        bool matches;
    };
    const Case cases[] = {
        {"", "Piano:Grand", true}, // an empty filter passes everything
        {"", "", true},
        {"gr", "Piano:Grand Concert", true}, // no colon: the name only
        {"gr", "Grand", true},               // an entry without a colon is all name
        {"gr", "Grand:Piano", false},
        {"pia:", "Piano:Grand", true}, // a trailing colon: the category only
        {"pia:", "E.Piano:Tine", true},
        {"pia:", "Piano", false}, // no category never passes a category filter
        {":", "Anything", true},
        {":str", "Pad:Strings", true},
        {":str", "Strings:Pad", false},
        {"a:b:c", "Pad:Ab:Choir", true},
        {"a:b:c", "Pad:Abc:Choir", false},
        {"GRAND", "Piano:Grand", true},   // both folded
        {"grand", "Flügel:Grand", false}, // a non-ASCII entry stays unfolded
        {"Grand", "Flügel:Grand", false},
        {"rand", "Flügel:Grand", true},
        {"Flügel:", "Flügel:Grand", true}, // a non-ASCII filter stays unfolded
        {"flügel:", "Flügel:Grand", false},
        {" grand", "Piano:Grand", false}, // spaces count
        {"*", "Piano:Grand", false},      // no wildcards
        {"g*", "Pad:g*x", true},
    };
    for (const Case& c : cases) {
        std::string filter = c.typed;
        search::FoldAscii(filter);
        std::string category, name;
        search::parse_filters(filter, category, name);
        EXPECT_EQ(search::match(c.entry, category, name), c.matches)
            << "'" << c.typed << "' on '" << c.entry << "'";
    }
}

TEST(SearchFilter, FoldsOnlyPureAsciiText) {
    std::string ascii = "AbC-Z9", mixed = "ÄBC";
    search::FoldAscii(ascii);
    search::FoldAscii(mixed);
    EXPECT_EQ(ascii, "abc-z9");
    EXPECT_EQ(mixed, "ÄBC");
}

} // namespace
