/*
 * Checks the text a list turns into as CSV, and the file that text is written to. The first test
 * compares whole texts from a table of small lists; the others export into a scratch folder and
 * look at what lies there afterwards, on success and on failure.
 */
#include "ui_dialogs/duplicates/ListCsv.h"

#include "core/files/Files.h"
#include "support/ScratchFolder.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui_dialogs/duplicates/TextList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kvtest {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// One list and the whole text expected from it; the name is printed when the comparison fails.
struct CsvCase {
    const char* name;
    std::vector<std::string> headers;
    Rows rows;
    std::string text;
};

class ListCsvTest : public testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the window lives only while the
    // painting and the app exist.
    ScopedFakePainting painting;
    UiTestApp testApp;
    UnitWindow window;
    ScratchFolder folder;
};

TEST_F(ListCsvTest, WritesTheHeaderThenOneLinePerRowEachCellEndedBySemicolon) {
    // Each cell is followed by a semicolon, the last one too, and each line by a line break. With
    // no columns just the breaks remain: one for the header and one for each of the two rows.
    const std::vector<CsvCase> cases = {
        {"plain cells", {"Name", "Bank"}, {{"A", "x"}, {"a", "x"}}, "Name;Bank;\nA;x;\na;x;\n"},
        {"a semicolon is quoted", {"Name"}, {{"a;b"}}, "Name;\n\"a;b\";\n"},
        {"a double quote is quoted and doubled",
         {"Name"},
         {{"say \"hi\""}},
         "Name;\n\"say \"\"hi\"\"\";\n"},
        {"a line break stays inside its quoted cell",
         {"Name", "Bank"},
         {{"two\nlines", "x"}},
         "Name;Bank;\n\"two\nlines\";x;\n"},
        {"no rows", {"Name"}, {}, "Name;\n"},
        {"no columns", {}, {{}, {}}, "\n\n\n"},
        {"empty cells", {"", "Bank"}, {{"", ""}}, ";Bank;\n;;\n"},
    };
    for (const CsvCase& c : cases) {
        TextList list(window, c.headers, c.rows);
        EXPECT_EQ(ListToCsv(list), c.text) << c.name;
    }
}

TEST_F(ListCsvTest, ExportReplacesTheFileWhole) {
    const std::string path = folder / "list.csv";
    // The old text is longer than the new one, so a write that did not shorten the file would
    // leave a visible tail.
    ASSERT_TRUE(qv::string_to_file("old contents that are longer than the new ones\n", path));
    TextList list(window, {"Name"}, {{"Grand"}});
    EXPECT_TRUE(ExportListCsv(list, path));
    EXPECT_EQ(qv::file_to_string(path), "Name;\nGrand;\n");
    // Exactly one entry in the folder: the export leaves no helper file next to the result.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ListCsvTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
    // A folder cannot be made below a plain file, even by root.
    const std::string plain = folder / "plain";
    ASSERT_TRUE(qv::string_to_file("keep", plain));
    TextList list(window, {"Name"}, {{"Grand"}});
    // The target's parent is a plain file, so the path cannot be created; the call reports this by
    // returning false.
    EXPECT_FALSE(ExportListCsv(list, plain + "/list.csv"));
    EXPECT_EQ(qv::file_to_string(plain), "keep");
}

} // namespace
} // namespace kvtest
