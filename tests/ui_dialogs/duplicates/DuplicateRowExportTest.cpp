#include "ui_dialogs/duplicates/DuplicateRowListView.h"

#include "core/app/Timer.h"
#include "core/files/Files.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFolder.h"
#include "support/ScratchFolder.h"
#include "ui/commands/Menu.h"
#include "ui/platform/FilePanels.h"
#include "ui/services/CurrentFilePanels.h"
#include "ui_dialogs/duplicates/TextList.h"
#include "ui_dialogs/messages/MessageBoxFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kvtest {
namespace {

// A save panel that records what it was asked and answers with the test's path (completed as
// the prompt would); empty stands for a cancelled panel.
class SavePanel : public ui::FilePanels {
public:
    std::string openFile(const ui::FilePanelRequest&) override { return {}; }
    std::vector<std::string> openFiles(const ui::FilePanelRequest&) override { return {}; }
    std::string saveFile(const ui::FilePanelRequest& request) override {
        requests.push_back(request);
        return answer.empty() || !request.complete ? answer : request.complete(answer);
    }
    std::string chooseFolder(const ui::FilePanelRequest&) override { return {}; }

    std::vector<ui::FilePanelRequest> requests;
    std::string answer;
};

// The grouped list over a source on a shown main window, filled without a background run; its
// header menu answers with the entry the test picks, noting the entries shown.
class DuplicateRowExportTest : public MessageBoxFixture {
protected:
    DuplicateRowExportTest() {
        m_previous = ui::SetFilePanels(&panel);
        view = new DuplicateRowListView(main, &source);
        FindDuplicates(source, {0}).calculate(view->items, nullptr);
        testApp.platform().menuChoice = [this](ui::Menu& menu, std::optional<ui::Point>) {
            ui::Command* chosen = nullptr;
            for (const auto& item : menu.items()) {
                menuEntries.push_back(item->command()->text);
                if (item->command()->text == pick)
                    chosen = item->command();
            }
            return chosen;
        };
    }
    ~DuplicateRowExportTest() override {
        delete view;
        ui::SetFilePanels(m_previous);
    }

    TextList source{main,
                    {"Name", "Bank"},
                    {{"Grand", "A"}, {"Organ", "B;C"}, {"grand", "a"}, {"organ", "say \"x\""}}};
    DuplicateRowListView* view = nullptr;
    SavePanel panel;
    ScratchFolder folder;
    std::vector<std::string> menuEntries;
    std::string pick = "Export CSV";

private:
    ui::FilePanels* m_previous = nullptr;
};

TEST_F(DuplicateRowExportTest, TheHeaderMenuExportsTheListedRowsAsShown) {
    panel.answer = folder / "found";
    view->onHeaderMenu();
    EXPECT_EQ(menuEntries, std::vector<std::string>{"Export CSV"});
    ASSERT_EQ(panel.requests.size(), 1u);
    EXPECT_EQ(panel.requests[0].title, "Export");
    EXPECT_EQ(panel.requests[0].name, "list.csv");
    EXPECT_EQ(panel.requests[0].filter, "CSV File (*.csv)");
    EXPECT_EQ(qv::file_to_string(folder / "found.csv"),
              "Name;Bank;\nGrand;A;\ngrand;a;\nOrgan;\"B;C\";\norgan;\"say \"\"x\"\"\";\n");
}

TEST_F(DuplicateRowExportTest, AClosedMenuOrACancelledPromptWritesNothing) {
    pick.clear();
    view->onHeaderMenu();
    EXPECT_TRUE(panel.requests.empty());
    pick = "Export CSV";
    view->onHeaderMenu();
    EXPECT_EQ(panel.requests.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// Each way a write fails is told in an error box with the system's reason, also where the write
// itself fails (the disk fills up, a file grows past the system's bound); what was there stays.
TEST_F(DuplicateRowExportTest, AFileThatCannotBeWrittenIsReportedWithItsReason) {
    const std::string plain = folder / "plain";
    ASSERT_TRUE(qv::string_to_file("keep", plain));
    const std::string locked = LockableFolder(folder.path());
    ASSERT_FALSE(locked.empty());
    const struct {
        FailingWrite write;
        rlim_t sizeLimit; // the most bytes a file may take while the export runs; 0: no bound
    } cases[] = {
        {{plain + "/found.csv", false, "Not a directory"}, 0},
        {{folder / "missing/found.csv", false, "No such file or directory"}, 0},
        {{locked + "/found.csv", true, "Permission denied"}, 0},
        {{folder / "found.csv", false, "File too large"}, 4},
    };
    for (const auto& c : cases) {
        panel.answer = c.write.path;
        std::string shown;
        // The prompt passes the queue itself while its panel closes: the box is looked for at
        // each poll until it is up.
        Timer poll;
        poll.timeout.connect([&] {
            if (ui::MessageDlg* up = box()) {
                poll.stop();
                shown = up->heading + "|" + up->text;
                up->endDialog(ui::ModalOk);
            }
        });
        {
            const RefusedWrite refused(c.write, locked);
            if (refused.unrefused())
                continue;
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit != 0) {
                limit.emplace(c.sizeLimit);
                ASSERT_TRUE(limit->active());
            }
            poll.start(0);
            view->onHeaderMenu();
        }
        EXPECT_EQ(shown, "Cannot save file|found.csv\n\n" + c.write.reason);
        EXPECT_FALSE(PathIsFile(c.write.path)) << c.write.path;
    }
    EXPECT_EQ(qv::file_to_string(plain), "keep");
}

} // namespace
} // namespace kvtest
