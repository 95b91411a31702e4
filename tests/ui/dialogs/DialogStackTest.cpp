// A quit request (a signal, the session's end, Quit) against the dialogs that run when it comes
// and those that open while it waits.
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"

#include "support/QueuePump.h"
#include "support/ui/AnsweringFilePanels.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/dialogs/JournalDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kvtest::Journal;
using kvtest::JournalDialog;
using Lines = std::vector<std::string>;

// A main window of the program: its command and whether it may close are the row's. Its close
// journals "<name> asked", as a window with changes asks its save question.
class MainWindow : public ui::Window {
public:
    MainWindow(Journal journal, std::string name)
        : m_journal(std::move(journal)), m_name(std::move(name)) {
        setAutoDelete();
        showWindow(true);
    }
    void onCommand(int) override {
        if (command)
            command();
    }
    bool onCloseWindow() override {
        m_journal->push_back(m_name + " asked");
        return close ? close() : true;
    }

    std::function<void()> command;
    std::function<bool()> close;

private:
    Journal m_journal;
    std::string m_name;
};

// One quit's world: the application, its main window with its row's command and close, and the
// chooser that stands for the system's.
struct Scene {
    Scene() { chooser.holdOpen = true; }
    ~Scene() {
        testApp.platform().menuChoice = nullptr;
        for (const auto& [window, token] : {std::pair{main, alive}, std::pair{other, otherAlive}})
            if (window != nullptr && !token.expired())
                window->dismissWindow();
        kvtest::PumpUntil([this] { return alive.expired() && otherAlive.expired(); },
                          kvtest::kAnswerMs);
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
    // The quit the caller asks for while a refusing sheet runs; a few polls later the sheet's
    // run stops and the sheet ends.
    void quitWhileARefusingSheetRuns(const std::function<void()>& requestQuit) {
        const auto sheet = refusingSheet();
        requestQuit();
        // Work posted now, and work deferred by it to the next poll, has run.
        kvtest::PumpOnce();
        kvtest::PumpOnce();
        journal->push_back("run stopped");
        sheet->endModal(ui::ModalCancel);
        mainGone();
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
    // A dialog of the user's over the window, whose run a further quit request meets: the
    // request comes once it runs, and the user answers OK on a later poll. Its result.
    int answeredByTheUser(const std::string& name, WindowId__* over) {
        JournalDialog dialog(name, journal, over);
        const std::function<void()> answer =
            dialog.guard([&dialog] { dialog.endDialog(ui::ModalOk); });
        kvtest::WhenReady(
            [alive = dialog.lifeToken(), &dialog] { return alive.expired() || dialog.isModal(); },
            [answer] {
                AppShouldTerminate();
                kvtest::WhenReady([] { return true; }, answer);
            });
        return dialog.run();
    }
    // Pumps until the main window has gone.
    bool mainGone() {
        return kvtest::PumpUntil([this] { return alive.expired(); }, kvtest::kAnswerMs);
    }
    // A second main window, made after the main one; its close journals "other asked".
    MainWindow& otherWindow() {
        other = new MainWindow(journal, "other");
        otherAlive = other->lifeToken();
        return *other;
    }
    // A menu of one entry, opened by the main window's command or by work outside any handler,
    // which the user leaves open: it stays open until the program closes it, or for a few polls
    // after the quit has come, at which the user chooses the entry. What opened it journals
    // what it chose.
    void menuLeftOpen(bool byACommand) {
        testApp.platform().menuChoice = [this](ui::Menu& menu, std::optional<ui::Point>) {
            journal->push_back("menu");
            const int closes = testApp.platform().menuCloses;
            // Outlives the menu: the choice may come once the menu has been closed.
            const auto chosen = std::make_shared<bool>(false);
            kvtest::WhenReady([] { return true; },
                              [chosen] {
                                  AppShouldTerminate();
                                  kvtest::WhenReady([] { return true; },
                                                    [chosen] { *chosen = true; });
                              });
            AppRunModal([&] { return !*chosen && testApp.platform().menuCloses == closes; });
            return *chosen ? menu.items().front()->command() : nullptr;
        };
        const auto open = [this] {
            ui::Menu menu;
            ui::Command* entry = menu.addCommand("Entry");
            journal->push_back(menu.exec(std::nullopt) == entry ? "entry chosen"
                                                                : "nothing chosen");
        };
        if (byACommand)
            command(open);
        else
            app.post(open);
    }

    kvtest::UiTestApp testApp;
    Application& app = testApp.app();
    Journal journal = kvtest::NewJournal();
    MainWindow* main = new MainWindow(journal, "main");
    std::weak_ptr<char> alive = main->lifeToken();
    MainWindow* other = nullptr;
    std::weak_ptr<char> otherAlive;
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
     [](Scene& s) { s.quitWhileARefusingSheetRuns([] { AppShouldTerminate(); }); },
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
    {"the Exit command of a window is a quit request: it waits for the sheet",
     [](Scene& s) {
         s.quitWhileARefusingSheetRuns([&s] {
             s.command([] { Application::instance()->quit(); });
             kvtest::PumpUntil([&s] { return !s.journal->empty(); }, kvtest::kAnswerMs);
         });
     },
     {"sheet done 2", "run stopped", "main asked"}},
    {"a quit in the file prompt's pump after the chooser has closed waits for its command",
     [](Scene& s) {
         s.command([&s] { s.saveAs(); });
         kvtest::WhenReady([&s] { return s.chooser.isOpen(); },
                           [&s] {
                               s.answerChooser("chosen");
                               // The next poll is the prompt's own, once the chooser has gone.
                               kvtest::WhenReady([] { return true; }, [] { AppShouldTerminate(); });
                           });
         s.mainGone();
     },
     {"chooser", "saved chosen", "main asked"}},
    {"a menu left open is closed as a Cancel, and its command returns before the quit",
     [](Scene& s) {
         s.menuLeftOpen(true);
         s.mainGone();
     },
     {"menu", "nothing chosen", "main asked"}},
    {"a menu left open outside any handler is closed, and its loop returns before the quit",
     [](Scene& s) {
         s.menuLeftOpen(false);
         s.mainGone();
     },
     {"menu", "nothing chosen", "main asked"}},
    {"a question over another window while the quit waits is the user's, and asked once",
     [](Scene& s) {
         const auto sheet = s.refusingSheet();
         AppShouldTerminate();
         // The user's Close in the other window: its question, which the user answers a few
         // polls later with Don't Save, and the window goes.
         MainWindow& other = s.otherWindow();
         JournalDialog question("question", s.journal, other.windowId());
         const std::function<void()> answer =
             question.guard([&question] { question.endDialog(ui::ModalOk); });
         kvtest::WhenReady([alive = question.lifeToken(),
                            &question] { return alive.expired() || question.isModal(); },
                           [answer] { kvtest::WhenReady([] { return true; }, answer); });
         if (question.run() == ui::ModalOk)
             other.dismissWindow();
         sheet->endModal(ui::ModalCancel);
         s.mainGone();
     },
     {"sheet done 2", "question done 1", "question 1", "main asked"}},
    {"a further quit leaves the user's dialogs to the user, and asks each window once",
     [](Scene& s) {
         MainWindow& other = s.otherWindow();
         bool closeEnded = false;
         // The user's Close in the other window: its question, answered with Don't Save.
         other.command = [&s, &other, &closeEnded] {
             if (s.answeredByTheUser("question", other.windowId()) == ui::ModalOk)
                 other.dismissWindow();
             closeEnded = true;
         };
         s.command([&s, &other, &closeEnded] {
             // The command waits for the device: meanwhile the quit comes and the user closes
             // the other window.
             AppShouldTerminate();
             s.app.postCommand(&other, 1);
             AppRunModal([&closeEnded] { return !closeEnded; });
             // After its wait the command asks the user something of its own.
             s.answeredByTheUser("box", s.main->windowId());
         });
         s.mainGone();
     },
     {"question done 1", "question 1", "box done 1", "box 1", "main asked"}},
    {"a done that threw decides nothing any more: the quit asks its Cancel",
     [](Scene& s) {
         JournalDialog sheet("sheet", s.journal, s.main->windowId());
         sheet.onDone = [](int result) {
             if (result == ui::ModalOk)
                 throw std::runtime_error("the OK failed");
             return true;
         };
         sheet.runAsSheet();
         EXPECT_THROW(sheet.endDialog(ui::ModalOk), std::runtime_error);
         AppShouldTerminate();
         s.mainGone();
     },
     {"sheet done 1", "sheet done 2", "sheet answered 2", "main asked"}},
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
