/*
 * Compares CsvCell and CsvLine with the exact text expected for the separator ';'. Cells holding
 * the separator, a quote or a line end come out in quotes, with inner quotes doubled.
 */
#include "core/text/Csv.h"

#include <gtest/gtest.h>

namespace {

struct CellCase {
    std::string text;
    std::string written;
};

TEST(Csv, CellsThatWouldSplitARowOrACellAreQuoted) {
    const CellCase cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a;b", "\"a;b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"comma, not our separator", "comma, not our separator"},
    };
    for (const CellCase& c : cases)
        EXPECT_EQ(CsvCell(c.text, ';'), c.written) << c.text;
}

TEST(Csv, EveryCellIsFollowedByTheSeparatorAndTheLineByANewline) {
    EXPECT_EQ(CsvLine({"Name", "Bank"}, ';'), "Name;Bank;\n");
    EXPECT_EQ(CsvLine({"A;1", "x"}, ';'), "\"A;1\";x;\n");
    // A row without cells is still a line.
    EXPECT_EQ(CsvLine({}, ';'), "\n");
}

} // namespace
