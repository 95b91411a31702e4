/*
 * Runs ParamSearchDlg over files on disk instead of table values. The fixture builds the folder
 * tree for each test, and the dialog receives it either through a hand-filled FileSearchRequest or
 * through a real MidiFileEdit with its folder and extension in the profile. Results are read back
 * from the dialog's list. A choice passes through choose() and then endDialog(), after which the
 * tests look at the paths collected in chosen or at the edit itself.
 */
#include "DialogFixture.h"
#include "core/app/CoreApp.h"
#include "editor/controls/file/MidiFileEdit.h"
#include "library/dialogs/ParamSearchDlg.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kvtest {
namespace {

using Texts = std::vector<std::string>;

// A folder of sound files: two at the top, one in a sub-folder, one of another kind, and a
// link to a folder outside it.
class ParamSearchFilesTest : public LibraryDialogFixture {
protected:
    ParamSearchFilesTest() {
        std::filesystem::create_directory(folder / "live");
        std::filesystem::create_directory(outside / "far");
        // std::ofstream creates no folders and a failed open would go unnoticed here, so live and
        // far have to exist before this loop.
        for (const std::string& file : {folder / "grand_piano.kvsound", folder / "a:b.kvsound",
                                        folder / "live/strings.kvsound", folder / "notes.txt",
                                        outside / "far/linked.kvsound"})
            std::ofstream(file) << "x";
        // The folder behind the link holds a file with the wanted extension, so a scan that
        // followed links would show a fourth title, "linked".
        std::filesystem::create_directory_symlink(outside / "far", folder / "elsewhere");
    }

    // The current file lies in the sub-folder, so the dialog must search below the top to select
    // it. The callback captures this, so the request must not outlive the fixture.
    FileSearchRequest fileField() {
        FileSearchRequest request;
        request.device = &device;
        request.title = "Sound File";
        request.folder = folder.path();
        request.extensions = {"kvsound"};
        request.fileName = folder / "live/strings.kvsound";
        request.setFilename = [this](const std::string& path) { chosen.push_back(path); };
        return request;
    }
    // Directory iteration has no specified order, so titles are compared sorted.
    static Texts sorted(Texts texts) {
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    ScratchFolder folder;
    ScratchFolder outside;
    Texts chosen;
};

TEST_F(ParamSearchFilesTest, ListsEveryFileBelowTheFolderButNotThroughALink) {
    ParamSearchDlg dlg(fileField(), main.windowId());
    EXPECT_EQ(dlg.windowTitle(), "File Browser");
    EXPECT_EQ(sorted(column(dlg.list(), 0)), (Texts{"a:b", "grand piano", "strings"}));
    const int row = dlg.list().curSel();
    // Stops the test before a row of -1 could be used to read cells.
    ASSERT_GE(row, 0);
    EXPECT_EQ(dlg.list().itemText(row, 0), "strings");
    EXPECT_EQ(dlg.list().itemText(row, 1), folder / "live/strings.kvsound");
}

TEST_F(ParamSearchFilesTest, FilterFindsTheTitleInAnyCaseAndTakesAColonAsItStands) {
    // "live" occurs in the path live/strings.kvsound but in no title, so its empty result shows
    // that the filter looks at titles and not at folders.
    const std::vector<std::pair<std::string, Texts>> cases = {
        {"PIANO", {"grand piano"}},
        {"a:b", {"a:b"}},
        {":b", {"a:b"}},
        {"live", {}},
    };
    ParamSearchDlg dlg(fileField(), main.windowId());
    for (const auto& [filter, expected] : cases) {
        dlg.loadFiltered(filter);
        EXPECT_EQ(sorted(column(dlg.list(), 0)), expected) << filter;
    }
}

TEST_F(ParamSearchFilesTest, OkHandsTheChosenPathToTheField) {
    ParamSearchDlg dlg(fileField(), main.windowId());
    // Leaves a single match, so row 0 is the piano whatever order the files arrived in.
    dlg.loadFiltered("piano");
    choose(dlg.list(), 0);
    EXPECT_TRUE(chosen.empty());
    dlg.endDialog(ui::ModalOk);
    EXPECT_EQ(chosen, Texts{folder / "grand_piano.kvsound"});
}

TEST_F(ParamSearchFilesTest, CancelLeavesTheFieldAlone) {
    ParamSearchDlg dlg(fileField(), main.windowId());
    choose(dlg.list(), 0);
    dlg.endDialog(ui::ModalCancel);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(ParamSearchFilesTest, AFileFieldOpensItOnItsStoredFolderAndTakesTheChoice) {
    CoreApp& app = *CoreApp::instance();
    // The section name ends in the same text as info.title below, which ties these entries to the
    // field.
    app.writeProfileString("MidiFileEdit_Sound File", "folder", folder.path());
    app.writeProfileString("MidiFileEdit_Sound File", "ext", "kvsound");
    FileEditInfo info;
    info.title = "Sound File";
    MidiFileEdit field(main, nullptr, info);
    field.setFilename(folder / "live/strings.kvsound");
    ParamSearchDlg dlg(&field, main.windowId());
    EXPECT_EQ(dlg.paramTitle(), "Sound File");
    EXPECT_EQ(sorted(column(dlg.list(), 0)), (Texts{"a:b", "grand piano", "strings"}));
    ASSERT_GE(dlg.list().curSel(), 0);
    EXPECT_EQ(dlg.list().itemText(dlg.list().curSel(), 0), "strings");
    dlg.loadFiltered("piano");
    choose(dlg.list(), 0);
    dlg.endDialog(ui::ModalOk);
    EXPECT_EQ(field.filename(), folder / "grand_piano.kvsound");
    // The field shows the title form of the path: no folder, no extension, and a space for the
    // underscore.
    EXPECT_EQ(field.text(), "grand piano");
}

} // namespace
} // namespace kvtest
