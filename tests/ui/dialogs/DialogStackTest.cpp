// A quit request (a signal, the session's end, Quit) against the dialogs that run when it comes
// and those that open while it waits.
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"

#include "support/QueuePump.h"
#include "support/ui/AnsweringFilePanels.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/dialogs/JournalDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kvtest::Journal;
using kvtest::JournalDialog;
using Lines = std::vector<std::string>;

// The program's main window: its command and whether it may close are the row's. Its close
// journals "main asked", as a window with changes asks its save question.
class MainWindow : public ui::Window {
public:
    explicit MainWindow(Journal journal) : m_journal(std::move(journal)) {}
    void onCommand(int) override {
        if (command)
            command();
    }
    bool onCloseWindow() override {
        m_journal->push_back("main asked");
        return close ? close() : true;
    }

    std::function<void()> command;
    std::function<bool()> close;

private:
    Journal m_journal;
};

// One quit's world: the application, its main window with its row's command and close, and the
// chooser that stands for the system's.
struct Scene {
    Scene() {
        chooser.holdOpen = true;
        main->setAutoDelete();
        main->showWindow(true);
    }
    ~Scene() {
        if (!alive.expired())
            main->dismissWindow();
        kvtest::PumpUntil([this] { return alive.expired(); }, kvtest::kAnswerMs);
    }

    // A file chooser over the main window, as the file prompts run it: the system's chooser in
    // a loop of its own until the test answers it, then the queue pumped for a moment while its
    // window goes. The name chosen, empty when cancelled.
    std::string choose() {
        journal->push_back("chooser");
        ui::FilePanelRequest request;
        request.parent = main->windowId();
        const std::string name = chooser.saveFile(request);
        Application::repeatProcessEvents(2, true);
        return name;
    }
    void answerChooser(const std::string& name) {
        chooser.saveAnswer = name;
        chooser.close();
    }
    // The main window's command, as its menu gives it: posted, and run inside the window's
    // handler.
    void command(std::function<void()> run) {
        main->command = std::move(run);
        app.postCommand(main, 1);
    }
    // The Save As of a command or of a close question: the chooser, then the file written when
    // a name was chosen.
    bool saveAs() {
        const std::string name = choose();
        if (name.empty())
            return false;
        journal->push_back("saved " + name);
        return true;
    }
    // Once the chooser is open the quit comes; on a later poll the user answers the chooser.
    void quitWhileTheChooserRuns(const std::string& name) {
        kvtest::WhenReady([this] { return chooser.isOpen(); },
                          [this, name] {
                              AppShouldTerminate();
                              kvtest::WhenReady([] { return true; },
                                                [this, name] { answerChooser(name); });
                          });
    }
    // A sheet over the main window that refuses its Cancel until its run has stopped, as a
    // progress sheet does; endModal stands for the run's end.
    std::unique_ptr<JournalDialog> refusingSheet() {
        auto sheet = std::make_unique<JournalDialog>("sheet", journal, main->windowId());
        sheet->accept = false;
        sheet->runAsSheet();
        return sheet;
    }
    // A sheet whose done for OK asks a question in a box first; the quit comes while the box
    // runs. With the box cancelled, its done accepts OK or, as the shipped dialogs do, refuses.
    void sheetWhoseOkAsksWhenTheQuitComes(bool acceptsAfterCancelledBox) {
        JournalDialog sheet("sheet", journal, main->windowId());
        sheet.onDone = [&](int result) {
            if (result != ui::ModalOk)
                return true;
            JournalDialog box("box", journal, sheet.windowId());
            kvtest::WhenReady([&box] { return box.isModal(); }, [] { AppShouldTerminate(); });
            return box.run() == ui::ModalOk || acceptsAfterCancelledBox;
        };
        sheet.runAsSheet();
        sheet.endDialog(ui::ModalOk);
        mainGone();
    }
    // Pumps until the main window has gone.
    bool mainGone() {
        return kvtest::PumpUntil([this] { return alive.expired(); }, kvtest::kAnswerMs);
    }

    kvtest::UiTestApp testApp;
    Application& app = testApp.app();
    Journal journal = kvtest::NewJournal();
    MainWindow* main = new MainWindow(journal);
    std::weak_ptr<char> alive = main->lifeToken();
    kvtest::AnsweringFilePanels chooser;
};

// What runs when the quit comes, and what the user answers; the quit ends with the main window
// gone.
struct QuitRow {
    const char* name;
    std::function<void(Scene&)> scenario;
    Lines journal;
};

const QuitRow kQuitRows[] = {
    {"no dialog: the windows are asked at once",
     [](Scene&) { AppShouldTerminate(); },
     {"main asked"}},
    {"a sheet that refuses its Cancel until its run has stopped is waited for",
     [](Scene& s) {
         const auto sheet = s.refusingSheet();
         AppShouldTerminate();
         // Work posted now, and work deferred by it to the next poll, has run.
         kvtest::PumpOnce();
         kvtest::PumpOnce();
         s.journal->push_back("run stopped");
         sheet->endModal(ui::ModalCancel);
         s.mainGone();
     },
     {"sheet done 2", "run stopped", "main asked"}},
    {"a box over a sheet: each ends through its own Cancel, innermost first",
     [](Scene& s) {
         JournalDialog sheet("sheet", s.journal, s.main->windowId());
         sheet.runAsSheet();
         JournalDialog box("box", s.journal, sheet.windowId());
         kvtest::WhenReady([&box] { return box.isModal(); }, [] { AppShouldTerminate(); });
         box.run();
         s.mainGone();
     },
     {"box done 2", "sheet done 2", "sheet answered 2", "box 2", "main asked"}},
    {"a chooser: its command saves the name chosen before the windows are asked",
     [](Scene& s) {
         s.command([&s] { s.saveAs(); });
         s.quitWhileTheChooserRuns("chosen");
         s.mainGone();
     },
     {"chooser", "saved chosen", "main asked"}},
    {"a box the chooser's command opens once the chooser has gone is the user's to answer",
     [](Scene& s) {
         s.command([&s] {
             const std::string name = s.choose();
             JournalDialog replace("replace", s.journal, s.main->windowId());
             kvtest::WhenReady([&replace] { return replace.isModal(); },
                               [&replace] { replace.endDialog(ui::ModalOk); });
             if (replace.run() == ui::ModalOk)
                 s.journal->push_back("saved " + name);
         });
         s.quitWhileTheChooserRuns("chosen");
         s.mainGone();
     },
     {"chooser", "replace done 1", "replace 1", "saved chosen", "main asked"}},
    {"a second quit during the quit's own Save As: one question, one chooser",
     [](Scene& s) {
         s.main->close = [&s] { return s.saveAs(); };
         s.quitWhileTheChooserRuns("chosen");
         // A second chooser, should one open, is answered too, so that the row ends.
         kvtest::WhenReady([&s] { return s.chooser.isOpen() && s.chooser.requests.size() > 1; },
                           [&s] { s.answerChooser("again"); });
         AppShouldTerminate();
         s.mainGone();
     },
     {"main asked", "chooser", "saved chosen"}},
    {"a second quit while the first waits asks the dialogs again and quits once",
     [](Scene& s) {
         const auto sheet = s.refusingSheet();
         AppShouldTerminate();
         AppShouldTerminate();
         sheet->endModal(ui::ModalCancel);
         s.mainGone();
     },
     {"sheet done 2", "sheet done 2", "main asked"}},
    {"a dialog opened while the quit waits ends from its own loop",
     [](Scene& s) {
         const auto sheet = s.refusingSheet();
         AppShouldTerminate();
         JournalDialog("box", s.journal, sheet->windowId()).run();
         sheet->endModal(ui::ModalCancel);
         s.mainGone();
     },
     {"sheet done 2", "box done 2", "box 2", "main asked"}},
    {"a sheet whose own OK runs a box when the quit comes answers once, as its done decides",
     [](Scene& s) { s.sheetWhoseOkAsksWhenTheQuitComes(true); },
     {"sheet done 1", "box done 2", "box 2", "sheet answered 1", "main asked"}},
    {"a sheet whose own OK gives up with its cancelled box is then asked the quit's Cancel",
     [](Scene& s) { s.sheetWhoseOkAsksWhenTheQuitComes(false); },
     {"sheet done 1", "box done 2", "box 2", "sheet done 2", "sheet answered 2", "main asked"}},
};

TEST(DialogStackQuit, EachDialogEndsAndThenTheWindowsAreAskedOnce) {
    for (const QuitRow& row : kQuitRows) {
        SCOPED_TRACE(row.name);
        Scene scene;
        row.scenario(scene);
        EXPECT_TRUE(scene.mainGone());
        EXPECT_EQ(*scene.journal, row.journal);
        EXPECT_EQ(scene.app.activeDialogId(), nullptr);
    }
}

} // namespace
