#include "core/text/EscapedList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::string>;

// The separator of the settings file's lists, ";", with paths as entries.
TEST(EscapedList, ListsAreStoredPlainlyWhereThatIsUnambiguousAndReadBackWhole) {
    const struct {
        Entries entries;
        std::string stored;
    } cases[] = {
        {{}, ""},
        {{"/home/me/a.slibkv"}, "/home/me/a.slibkv"},
        {{"/a", "", "/b"}, "/a;;/b"},
        {{"", "/a"}, ";/a"},
        {{"/a|b", "/c\\d"}, "/a|b;/c\\d"},
        // An entry holding the separator: the whole list is escaped.
        {{"/banks/x;y.slibkv"}, "\\/banks/x\\;y.slibkv"},
        {{"/a", "/b;c", "/d\\e"}, "\\/a;/b\\;c;/d\\\\e"},
        {{";"}, "\\\\;"},
        // One empty entry would read back as none.
        {{""}, "\\"},
        // A leading escape would be taken for the escaped form.
        {{"\\a", "/b"}, "\\\\\\a;/b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(JoinEscapedList(c.entries, ';'), c.stored);
        EXPECT_EQ(SplitEscapedList(c.stored, ';'), c.entries);
    }
}

TEST(EscapedList, OnlyTheGivenSeparatorSplits) {
    EXPECT_EQ(SplitEscapedList("a|b;c", ';'), (Entries{"a|b", "c"}));
    EXPECT_EQ(SplitEscapedList("a|b;c", '|'), (Entries{"a", "b;c"}));
    EXPECT_EQ(JoinEscapedList({"a;b"}, '|'), "a;b");
    EXPECT_EQ(SplitEscapedList("\\a\\|b", '|'), (Entries{"a|b"}));
    // In the escaped form of another separator an escaped ";" is just ";".
    EXPECT_EQ(SplitEscapedList("\\a\\;b|c", '|'), (Entries{"a;b", "c"}));
}

} // namespace
