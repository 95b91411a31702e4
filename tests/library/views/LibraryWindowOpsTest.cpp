#include "library/views/LibraryWindowOps.h"
#include "KvTransferFixture.h"
#include "ListWindow.h"
#include "TestHost.h"
#include "core/files/Files.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "library/dialogs/DuplicatePatchesDlg.h"
#include "library/dialogs/ParamSearchDlg.h"
#include "library/kv/KvLibraries.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/LibraryFolder.h"
#include "library/tree/TypePatchGroup.h"
#include "midi/services/Prompts.h"
#include "support/TestApp.h"
#include "support/piano/KvPianoSound.h"
#include "support/ui/AnsweringFilePanels.h"
#include "ui_dialogs/messages/MessageBoxFixture.h"
#include "ui_dialogs/prompts/PromptHooks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {
namespace {

using Texts = std::vector<std::string>;

// A librarian window over a KV library of factory sounds, its dialogs answered by the test.
class LibraryWindowOpsTest : public MessageBoxFixture {
protected:
    LibraryWindowOpsTest() {
        InstallVorelSysex();
        device.setLibraryFactory(std::make_shared<Vorel_Libraries>());
    }

    TestHost& open(std::unique_ptr<Library> library) {
        host = std::make_unique<TestHost>(device, std::move(library));
        host->parent = main.windowId();
        return *host;
    }
    // A sound library holding the factory sounds in order, shown in the list.
    TestHost& soundLibrary(const std::vector<int>& sounds) {
        TestHost& window = open(std::unique_ptr<Library>(device.createLibrary(1)));
        auto* group = static_cast<PatchGroup*>(window.library());
        for (int number : sounds)
            group->addPatchDump(sound(number));
        window.shown = group;
        return window;
    }
    // A live set library with the factory sounds in the slots of its user bank, shown.
    TestHost& liveSet(const std::vector<std::pair<int, int>>& slots) {
        TestHost& window = open(std::unique_ptr<Library>(device.createLibrary(0)));
        PatchGroup* group = userGroup();
        for (const auto& [slot, number] : slots)
            group->patchDumpAt(slot)->copyPatchDump(*sound(number));
        window.shown = group;
        return window;
    }
    PatchGroup* userGroup() const { return host->library()->getBankPatchGroup(Vorel::USER_BANK); }
    std::unique_ptr<PatchDump> sound(int number) {
        auto dump = device.createPatchDump(0);
        const auto bytes = KvPianoSound::Factory(number).dump(Vorel::EDIT_BUFFER);
        dump->fromBuffer(Buffer(ByteSpan(bytes.data(), bytes.size())));
        return dump;
    }
    std::string nameOf(int number) { return sound(number)->name(); }
    // Every patch of the shown group that holds messages, as "slot name".
    Texts contents() const {
        Texts out;
        auto* group = dynamic_cast<PatchGroup*>(host->shown);
        for (int slot = 0; group != nullptr && slot < group->itemCount(); ++slot)
            if (!group->patchDumpAt(slot)->empty())
                out.push_back(std::to_string(slot) + " " + group->patchDumpAt(slot)->name());
        return out;
    }
    // The modal dialog of the kind that is up; null when none is.
    template <typename T>
    T* dialog() {
        return dynamic_cast<T*>(ui::getWindow(testApp.app().activeDialogId()));
    }

    TestVorel device;
    std::unique_ptr<TestHost> host;
};

// How the test answers the patch browser: the table row taken over (-1: none) and the ending.
struct Browse {
    int row;
    int ending;
};

class SearchLibraryTest : public LibraryWindowOpsTest {
protected:
    // Runs the search, answering the browser as told; notes the browser's group column.
    void search(Browse answer) {
        later([this, answer] {
            auto* dlg = dialog<ParamSearchDlg>();
            ASSERT_NE(dlg, nullptr) << "the patch browser is up";
            groupColumn.clear();
            for (int row = 0; row < dlg->list().rows(); ++row)
                groupColumn.push_back(dlg->list().itemText(row, 3));
            if (answer.row >= 0) {
                dlg->list().setCurSel(answer.row, {});
                dlg->list().selChanged();
            }
            dlg->endDialog(answer.ending);
        });
        SearchLibrary(*host);
    }

    Texts groupColumn;
};

TEST_F(SearchLibraryTest, ShowsTheChosenRowInItsGroup) {
    struct Case {
        const char* what;
        std::function<void()> make;
        Browse answer;
        Texts log;
    };
    const std::vector<Case> cases = {
        {"sound library",
         [this] {
             soundLibrary({1, 2, 3});
         },
         {1, ui::ModalOk},
         {"show Sound Library row 1"}},
        {"live set: the slot of the chosen patch",
         [this] {
             liveSet({{3, 1}, {7, 2}, {130, 3}});
         },
         {2, ui::ModalOk},
         {"show Sounds row 130"}},
        {"OK before any row was taken over",
         [this] {
             liveSet({{3, 1}});
         },
         {-1, ui::ModalOk},
         {}},
        {"OK before any row, sound library", [this] { soundLibrary({1}); }, {-1, ui::ModalOk}, {}},
        {"cancel after taking a row over",
         [this] {
             soundLibrary({1, 2});
         },
         {1, ui::ModalCancel},
         {}},
    };
    for (const Case& c : cases) {
        c.make();
        search(c.answer);
        EXPECT_EQ(host->log, c.log) << c.what;
    }
    EXPECT_EQ(groupColumn, (Texts{"Sound Library", "Sound Library"})) << "the last run";
}

// A tree may mix bank and type groups: each row is shown in its own group, whatever kind the
// first group is, and a group is found even when another bears the same name.
TEST_F(SearchLibraryTest, AMixedTreeShowsTheRowsOwnGroup) {
    for (const bool bankFirst : {false, true}) {
        auto types = std::make_unique<TypePatchGroup>(&device, "Sounds", 0);
        types->addPatchDump(sound(1));
        types->addPatchDump(sound(2));
        auto bank = std::make_unique<BankPatchGroup>(&device, Vorel::USER_BANK);
        bank->setName("Sounds");
        for (int slot = 0; slot < 10; ++slot)
            bank->addPatchDump(nullptr);
        bank->patchDumpAt(9)->copyPatchDump(*sound(3));
        Library* typeGroup = types.get();
        Library* bankGroup = bank.get();
        auto root = std::make_unique<LibraryFolder>(&device, "Library");
        root->addChild(bankFirst ? std::unique_ptr<Library>(std::move(bank)) : std::move(types));
        root->addChild(bankFirst ? std::unique_ptr<Library>(std::move(types)) : std::move(bank));
        // The browser lists the groups in tree order.
        const int bankRow = bankFirst ? 0 : 2;
        const int secondTypeRow = bankFirst ? 2 : 1;
        open(std::move(root));
        search({bankRow, ui::ModalOk});
        search({secondTypeRow, ui::ModalOk});
        EXPECT_EQ(host->selected,
                  (std::vector<std::pair<Library*, int>>{{bankGroup, 9}, {typeGroup, 1}}))
            << (bankFirst ? "bank group first" : "type group first");
    }
}

TEST_F(SearchLibraryTest, ALibraryWithoutGroupsShowsNoBrowser) {
    open(std::make_unique<LibraryFolder>(&device, "Library"));
    bool browserShown = false;
    later([&] {
        if (auto* dlg = dialog<ParamSearchDlg>()) {
            browserShown = true;
            dlg->endDialog(ui::ModalCancel);
        }
    });
    SearchLibrary(*host);
    PumpOnce();
    EXPECT_FALSE(browserShown);
    EXPECT_TRUE(host->log.empty());
}

// How the test answers the duplicate dialog.
enum class Remove { Ok, OkWithNoneTicked, Cancel };

class RemoveDuplicatesTest : public LibraryWindowOpsTest {
protected:
    // Runs the removal, answering the dialog as told (OK's question with Yes), or noting the
    // message shown instead of it.
    void remove(Remove answer) {
        later([this, answer] {
            if (ui::MessageDlg* up = box()) {
                said.push_back(up->heading + "|" + up->text);
                up->endDialog(ui::ModalOk);
                return;
            }
            auto* dlg = dialog<DuplicatePatchesDlg>();
            ASSERT_NE(dlg, nullptr) << "the duplicate dialog is up";
            if (answer == Remove::Cancel) {
                dlg->endDialog(ui::ModalCancel);
                return;
            }
            if (answer == Remove::OkWithNoneTicked)
                dlg->selectNone();
            // The question OK asks before it deletes.
            later([this] {
                if (ui::MessageDlg* question = box()) {
                    said.push_back(question->text);
                    question->endDialog(4);
                }
            });
            dlg->endDialog(ui::ModalOk);
        });
        RemoveDuplicates(*host);
    }

    Texts said;
};

TEST_F(RemoveDuplicatesTest, OkRemovesTheTickedCopiesAndRebuildsOnlyATypeGroup) {
    const std::string a = nameOf(1), b = nameOf(2), c = nameOf(3);
    soundLibrary({1, 2, 1, 3, 1});
    remove(Remove::Ok);
    EXPECT_EQ(contents(), (Texts{"0 " + a, "1 " + b, "2 " + c}));
    EXPECT_EQ(host->log, (Texts{"rebuild", "modified", "snapshot"}));
    EXPECT_EQ(said, (Texts{"Are you sure you want to delete 2 patches?"}));

    // Bank slots stay where they are, emptied.
    said.clear();
    liveSet({{0, 1}, {5, 2}, {9, 1}});
    remove(Remove::Ok);
    EXPECT_EQ(contents(), (Texts{"0 " + a, "5 " + b}));
    EXPECT_EQ(userGroup()->itemCount(), 160);
    EXPECT_EQ(host->log, (Texts{"refresh", "modified", "snapshot"}));
    EXPECT_EQ(said, (Texts{"Are you sure you want to delete 1 patch?"}));
}

TEST_F(RemoveDuplicatesTest, EndingsThatDeleteNothingLeaveTheDocumentAlone) {
    const std::string a = nameOf(1), b = nameOf(2);
    struct Case {
        const char* what;
        std::vector<int> sounds;
        Remove answer;
        Texts said;
    };
    const std::vector<Case> cases = {
        {"no duplicates", {1, 2}, Remove::Ok, {"Remove Duplicates|No duplicates found"}},
        {"cancel", {1, 2, 1}, Remove::Cancel, {}},
        {"OK with nothing ticked", {1, 2, 1}, Remove::OkWithNoneTicked, {}},
    };
    for (const Case& c : cases) {
        said.clear();
        soundLibrary(c.sounds);
        const Texts before = contents();
        remove(c.answer);
        EXPECT_EQ(contents(), before) << c.what;
        EXPECT_EQ(host->log, Texts{}) << c.what;
        EXPECT_EQ(said, c.said) << c.what;
    }
}

// The window may close while its dialog runs (the program quits, say): neither operation
// touches it or its document afterwards.
TEST_F(LibraryWindowOpsTest, AWindowClosedWhileItsDialogRunsIsNotTouchedAgain) {
    soundLibrary({1, 2, 1});
    later([this] {
        auto* dlg = dialog<ParamSearchDlg>();
        ASSERT_NE(dlg, nullptr);
        dlg->list().setCurSel(1, {});
        dlg->list().selChanged();
        host.reset();
        dlg->endDialog(ui::ModalOk);
    });
    TestHost* window = host.get();
    SearchLibrary(*window);
    EXPECT_EQ(host, nullptr);

    soundLibrary({1, 2, 1});
    later([this] {
        auto* dlg = dialog<DuplicatePatchesDlg>();
        ASSERT_NE(dlg, nullptr);
        host.reset();
        dlg->endDialog(ui::ModalCancel);
    });
    window = host.get();
    RemoveDuplicates(*window);
    EXPECT_EQ(host, nullptr);
}

// The program's file prompts, on the test's panels, while it lives.
class ProgramFilePrompts {
public:
    ProgramFilePrompts() : m_previous(SetPromptHandlers({})) { InstallFilePrompts(); }
    ~ProgramFilePrompts() { SetPromptHandlers(m_previous); }
    ProgramFilePrompts(const ProgramFilePrompts&) = delete;
    ProgramFilePrompts& operator=(const ProgramFilePrompts&) = delete;

private:
    PromptHandlers m_previous;
};

// The window comes to show a new document while the dialog or file chooser of one of its
// operations runs. Nothing a user does replaces it then today (a file handed over opens in
// another window, a load waits for the dialogs over the window), so the check after the dialog
// is the only guard should that change: the test replaces the document itself from inside the
// dialog, as File > New does, and keeps the old one alive to see whether the operation went on
// with it. Nothing may be selected, changed, marked, written, sent or imported.
TEST_F(LibraryWindowOpsTest, AnOperationWhoseWindowShowsAnotherDocumentAfterItsDialogDoesNothing) {
    TempDir folder;
    const std::string exported = folder.path() + "/names.txt";
    const std::string sysex = folder.path() + "/sysex.txt";
    ASSERT_TRUE(qv::string_to_file("F0 43 00 7F 1C 00 04 08 0E 7F 00 6B F7\n", sysex));
    const std::string imported = folder.path() + "/bell.syx";
    ASSERT_TRUE(sound(4)->toFile(imported));
    std::atomic<int> sent{0};
    device.beforeSysex = [&sent](const Sysex&) { return ++sent, true; };
    ProgramFilePrompts prompts;
    AnsweringFilePanels panels;
    panels.holdOpen = true;
    panels.saveAnswer = exported;
    panels.answer = sysex;
    panels.answers = {imported};
    const auto closeChooser = [&panels] {
        ASSERT_TRUE(panels.isOpen());
        panels.close();
    };

    struct Case {
        const char* what;
        std::function<void(ListWindow&)> start;
        // Ends the dialog or chooser that is up as the user would to go on.
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        {"Search", [](ListWindow& window) { window.search(); },
         [this] {
             auto* dlg = dialog<ParamSearchDlg>();
             ASSERT_NE(dlg, nullptr);
             dlg->list().setCurSel(1, {});
             dlg->list().selChanged();
             dlg->endDialog(ui::ModalOk);
         }},
        {"Remove Duplicates", [](ListWindow& window) { window.removeDuplicates(); },
         [this] {
             auto* dlg = dialog<DuplicatePatchesDlg>();
             ASSERT_NE(dlg, nullptr);
             later([this] {
                 if (ui::MessageDlg* question = box())
                     question->endDialog(4);
             });
             dlg->endDialog(ui::ModalOk);
         }},
        {"Export", [](ListWindow& window) { window.exportText(); }, closeChooser},
        {"Send Sysex File", [](ListWindow& window) { window.sendSysex(); }, closeChooser},
        {"Import", [](ListWindow& window) { window.list->importFiles("Import", "*.syx", "KV"); },
         closeChooser},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFile(exported);
        sent = 0;
        DependencyOptions options;
        std::unique_ptr<Document> shownBefore;
        ListWindow window(device, &options);
        auto doc = std::make_unique<LibraryDoc>(std::unique_ptr<Library>(device.createLibrary(1)));
        auto* group = static_cast<PatchGroup*>(doc->library());
        for (int number : {1, 2, 1})
            group->addPatchDump(sound(number));
        window.show(std::move(doc), group);
        later([&] {
            shownBefore = window.showNew(1);
            window.log.clear();
            c.end();
        });
        c.start(window);

        ASSERT_NE(shownBefore, nullptr) << "replaced while the dialog ran";
        EXPECT_EQ(window.log, Log{});
        EXPECT_EQ(window.list->library(), window.library()) << "the new document stays shown";
        EXPECT_EQ(window.library()->nonEmptyPatchesCount(), 0);
        EXPECT_EQ(group->itemCount(), 3);
        EXPECT_FALSE(PathIsFile(exported));
        EXPECT_EQ(sent, 0);
    }
    device.beforeSysex = nullptr;
}

} // namespace
} // namespace kvtest
