/*
 * Checks the life of native windows: when the loop ends, how often a window is set up, its client
 * size, its title, and repaints asked for by other threads. Each scenario runs inside exec() on a
 * CountingWindow, whose counters show what the toolkit called. Results are copied to locals of the
 * test and compared after the loop. The scenario must close the main window itself, since run()
 * does not do it.
 */
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkHandles.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A window that counts its first-show set-ups and its paints.
class CountingWindow : public ui::Window {
public:
    explicit CountingWindow(int type = ui::NormalWindow) : ui::Window(nullptr, type) {}
    // The base class does its own set-up first; the count then shows whether showing the window
    // again repeats it.
    void onInitWindow() override {
        ui::Window::onInitWindow();
        ++inits;
    }
    void draw(ui::Painter&, ui::Rect) override { ++paints; }
    void onResize(ui::Size size) override { resized = size; }

    int inits = 0;
    int paints = 0;
    ui::Size resized;
};

class GtkWindowTest : public testing::Test {
protected:
    // The second delegate argument makes the main window a CountingWindow, and the static_casts in
    // the scenarios rely on that. ASSERT_FALSE leaves only this function on a timeout; the calling
    // test goes on to its own checks.
    void run(std::function<void(ui::Window&)> scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>(
            std::move(scenario), [] { return new CountingWindow(); }));
        app.exec();
        ASSERT_FALSE(testApp.timedOut());
    }
    bool runNestedUntil(const std::function<bool()>& done) { return testApp.runNestedUntil(done); }
    void drainQueue() { testApp.drainQueue(); }

    // Must stay above app, whose initialiser calls testApp.app(): members are initialised in the
    // order of their declaration.
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
};

TEST_F(GtkWindowTest, ClosingTheLastMainWindowEndsTheLoopWhileADialogAndAPopUpAreOpen) {
    CountingWindow* dialog = nullptr;
    CountingWindow* popup = nullptr;
    bool secondClosedLoopGoesOn = false;
    run([&](ui::Window& main) {
        main.showWindow(true);
        auto* second = new CountingWindow();
        // Only this window deletes itself. The dialog and the pop-up do not get the flag, so the
        // test can still ask them after the loop and deletes them at its end.
        second->setAutoDelete();
        second->showWindow(true);
        dialog = new CountingWindow(ui::DialogWindow);
        dialog->showWindow(true);
        popup = new CountingWindow(ui::PopupWindowType);
        popup->showWindow(true);
        second->closeWindow();
        drainQueue();
        // Comparing with a list of just the main window shows two things: the closed second window
        // has left it, and the open dialog and pop-up were never counted in it.
        secondClosedLoopGoesOn = app.mainWindows() == std::vector<ui::Window*>{&main};
        main.closeWindow();
    });
    EXPECT_TRUE(secondClosedLoopGoesOn);
    EXPECT_TRUE(app.mainWindows().empty());
    EXPECT_TRUE(dialog->isWindowVisible());
    EXPECT_TRUE(popup->isWindowVisible());
    delete dialog;
    delete popup;
}

TEST_F(GtkWindowTest, ShowingHidingAndShowingAgainInitialisesOnce) {
    int inits = 0;
    run([&](ui::Window& main) {
        auto& window = static_cast<CountingWindow&>(main);
        window.showWindow(true);
        window.showWindow(false);
        window.showWindow(true);
        // Waiting for a paint makes sure that the last showWindow(true) has taken effect before
        // the count is read.
        runNestedUntil([&window] { return window.isWindowVisible() && window.paints > 0; });
        // Read before closeWindow(), while the window is sure to exist.
        inits = window.inits;
        window.closeWindow();
    });
    EXPECT_EQ(inits, 1);
}

TEST_F(GtkWindowTest, TheClientAreaIsTheDrawingAreaAndTakesTheClientSize) {
    ui::Size size, resized;
    run([&](ui::Window& main) {
        auto& window = static_cast<CountingWindow&>(main);
        window.showWindow(true);
        // The size arrives through the event loop, so the test waits for it; should it never come,
        // the comparisons after the loop fail.
        runNestedUntil([&window] { return window.clientSize() == ui::Size{320, 200}; });
        size = window.clientSize();
        resized = window.resized;
        window.closeWindow();
    });
    EXPECT_EQ(size, (ui::Size{320, 200}));
    EXPECT_EQ(resized, (ui::Size{320, 200}));
}

// A path in Latin-1 (folders and files named by another program) shows readable: GTK keeps
// the title it had for a text that is no UTF-8.
TEST_F(GtkWindowTest, TheTitleShowsTheRepresentedFilesFolderAndTheEditedMark) {
    // The path goes in as raw bytes; plain is what windowTitle() gives back, byte for byte, and
    // shown is the UTF-8 title that GTK holds.
    struct Case {
        const char* path;
        const char* plain;
        const char* shown;
    };
    // In Latin-1 the byte FC is one letter, which UTF-8 writes as C3 BC; E4 likewise becomes C3
    // A4. A hex escape swallows every hex digit after it, so a letter from a to f directly behind
    // one would need a split literal; here g and n end the escapes.
    const Case cases[] = {
        {"/data/sounds/bank.slib", "bank.slib", "*bank.slib (/data/sounds)"},
        {"/data/Fl\xFCgel/b\xE4nk.slib", "b\xE4nk.slib", "*b\xC3\xA4nk.slib (/data/Fl\xC3\xBCgel)"},
    };
    std::vector<std::string> plain, shown;
    run([&](ui::Window& main) {
        for (const Case& c : cases) {
            main.setDocumentTitle(c.path);
            main.setDocumentModified(true);
            plain.push_back(main.windowTitle());
            // GTK owns the returned text and replaces it with the next title, so the vector keeps
            // a copy.
            shown.push_back(gtk_window_get_title(ui::ToGtkWindow(main.windowId())));
        }
        main.closeWindow();
    });
    std::vector<std::string> plainExpected, shownExpected;
    for (const Case& c : cases) {
        plainExpected.push_back(c.plain);
        shownExpected.push_back(c.shown);
    }
    EXPECT_EQ(plain, plainExpected);
    EXPECT_EQ(shown, shownExpected);
}

TEST_F(GtkWindowTest, ARepaintFromAWorkerPaintsAndOneForAWindowClosedMeanwhileDoesNothing) {
    bool repainted = false;
    // The different starting values make the final comparison fail if the scenario never gets as
    // far as setting them.
    int closedPaints = 0, closedPaintsLater = -1;
    run([&](ui::Window& main) {
        auto& window = static_cast<CountingWindow&>(main);
        window.showWindow(true);
        runNestedUntil([&window] { return window.paints > 0; });
        const int before = window.paints;
        // join() holds this thread until the worker has made its request, so the count taken
        // before can only be passed by a later paint.
        std::thread([&window] { window.invalidateRect({0, 0, 10, 10}); }).join();
        repainted = runNestedUntil([&window, before] { return window.paints > before; });

        auto* closing = new CountingWindow(ui::DialogWindow);
        closing->showWindow(true);
        auto* deleted = new CountingWindow(ui::DialogWindow);
        deleted->showWindow(true);
        // The loop does not run between these requests and the close and delete below, so both
        // windows go away with a repaint possibly still waiting.
        std::thread([closing, deleted] {
            closing->invalidateRect({0, 0, 10, 10});
            deleted->invalidateWindow();
        }).join();
        closing->closeWindow();
        closedPaints = closing->paints;
        delete deleted;
        // Runs what the worker left behind. The closed window stays allocated so that its count
        // can be read again; the deleted one has no count left, and a late repaint must not touch
        // it.
        drainQueue();
        closedPaintsLater = closing->paints;
        delete closing;
        window.closeWindow();
    });
    EXPECT_TRUE(repainted);
    EXPECT_EQ(closedPaintsLater, closedPaints);
}

} // namespace
