#include "ui/dialogs/Dialog.h"

#include "core/app/Timer.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/services/Screens.h"
#include "ui_platform/GtkHandles.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/PendingActs.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// What GTK says of a dialog's window.
struct NativeState {
    bool visible = false;
    bool modal = false;
    bool transientForParent = false;
    GdkWindowTypeHint hint = GDK_WINDOW_TYPE_HINT_NORMAL;
};

NativeState StateOf(const ui::Dialog& dialog, const ui::Window& parent) {
    GtkWindow* window = ui::ToGtkWindow(dialog.windowId());
    return {gtk_widget_get_visible(GTK_WIDGET(window)) != FALSE,
            gtk_window_get_modal(window) != FALSE,
            gtk_window_get_transient_for(window) == ui::ToGtkWindow(parent.windowId()),
            gtk_window_get_type_hint(window)};
}

// Counts the wake-ups of the main thread's GLib loops while it exists: every pass of a loop
// polls the main context once, where a blocking pass waits for its next event and a spinning
// one comes straight back.
class WakeUpCounter {
public:
    WakeUpCounter() : m_poll(g_main_context_get_poll_func(nullptr)) {
        s_counter = this;
        g_main_context_set_poll_func(nullptr, &WakeUpCounter::poll);
    }
    ~WakeUpCounter() {
        g_main_context_set_poll_func(nullptr, m_poll);
        s_counter = nullptr;
    }
    WakeUpCounter(const WakeUpCounter&) = delete;
    WakeUpCounter& operator=(const WakeUpCounter&) = delete;

    int wakeUps() const { return m_wakeUps; }

private:
    static gint poll(GPollFD* fds, guint count, gint timeout) {
        ++s_counter->m_wakeUps;
        return s_counter->m_poll(fds, count, timeout);
    }

    static inline WakeUpCounter* s_counter = nullptr;
    GPollFunc m_poll;
    int m_wakeUps = 0;
};

// A dialog that reports its first paint.
class PaintedDialog : public ui::Dialog {
public:
    PaintedDialog() : ui::Dialog("Painted") {}
    void draw(ui::Painter&, ui::Rect) override {
        if (onFirstPaint)
            std::exchange(onFirstPaint, nullptr)();
    }
    std::function<void()> onFirstPaint;
};

// A dialog whose done journals each result it is asked and throws the first time.
class ThrowingDialog : public ui::Dialog {
public:
    explicit ThrowingDialog(std::vector<std::string>& journal)
        : ui::Dialog("Throwing"), m_journal(journal) {}
    bool done(int result) override {
        m_journal.push_back("dialog done " + std::to_string(result));
        if (std::exchange(m_first, false))
            throw std::runtime_error("the first done failed");
        return true;
    }

private:
    std::vector<std::string>& m_journal;
    bool m_first = true;
};

// The program's main window: it counts the times it is asked to close.
class CountingWindow : public ui::Window {
public:
    explicit CountingWindow(int& asked) : m_asked(asked) {}
    bool onCloseWindow() override {
        ++m_asked;
        return true;
    }

private:
    int& m_asked;
};

class GtkDialogTest : public testing::Test {
protected:
    void run(std::function<void(ui::Window&)> scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>(std::move(scenario)));
        app.exec();
        ASSERT_FALSE(testApp.timedOut());
    }
    // Runs a nested loop until done() or the watchdog fires; done()'s last answer.
    bool runNestedUntil(const std::function<bool()>& done) {
        AppRunModal([&] { return !done() && !testApp.timedOut(); });
        return done();
    }
    // A dialog whose test goes wrong is ended with -1 well before the watchdog, so that its
    // loop cannot outlive the test. Only a failing test waits this long.
    void endIfForgotten(ui::Dialog& dialog) {
        app.shot(kForgottenMs, dialog.guard([&dialog] {
            if (dialog.isModal() || dialog.isSheet())
                dialog.endModal(-1);
        }));
    }

    static constexpr int kForgottenMs = 8000;
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
};

TEST_F(GtkDialogTest, DoModalRunsAModalTransientDialogAndReturnsTheResultOfAPostedEndDialog) {
    int result = 0;
    NativeState during;
    NativeState after;
    run([&](ui::Window& main) {
        ui::Dialog dialog("Modal");
        dialog.setClientSize(ui::Size{200, 100});
        endIfForgotten(dialog);
        app.post([&] {
            during = StateOf(dialog, main);
            dialog.endDialog(5);
        });
        result = dialog.doModal();
        after = StateOf(dialog, main);
        main.closeWindow();
    });
    EXPECT_EQ(result, 5);
    EXPECT_TRUE(during.visible);
    EXPECT_TRUE(during.modal);
    EXPECT_TRUE(during.transientForParent);
    EXPECT_EQ(during.hint, GDK_WINDOW_TYPE_HINT_DIALOG);
    EXPECT_FALSE(after.visible);
    EXPECT_FALSE(after.modal);
}

TEST_F(GtkDialogTest, TheWindowManagersCloseRequestEndsAModalDialogWithCancel) {
    int result = 0;
    run([&](ui::Window& main) {
        ui::Dialog dialog("Closed");
        dialog.setClientSize(ui::Size{200, 100});
        endIfForgotten(dialog);
        app.post([&] { kvtest::SendDeleteRequest(kvtest::XidOf(dialog.windowId())); });
        result = dialog.doModal();
        main.closeWindow();
    });
    EXPECT_EQ(result, 2);
}

// A terminate signal's quit asks a modal dialog for its Cancel, and the dialog's done throws:
// the exception stays out of GLib's dispatch, so the dialog's run goes on for the user, whose
// Escape ends it; the quit then asks the window, once.
TEST_F(GtkDialogTest, ADoneThatThrowsWhenTheSignalsQuitAsksItLeavesTheDialogToTheUser) {
    ASSERT_TRUE(kvtest::HasXTest());
    std::vector<std::string> journal;
    int mainAsked = 0;
    kvtest::PendingActs acts;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>(
        [&](ui::Window&) {
            ThrowingDialog dialog(journal);
            dialog.setClientSize(ui::Size{200, 100});
            endIfForgotten(dialog);
            // Once the dialog shows, the user gives it the keyboard; once it has it, the signal
            // comes; once its done has thrown, the user presses Escape.
            acts.once([&] { return dialog.isWindowVisible(); },
                      [&] {
                          const ui::Rect frame = dialog.windowRect();
                          kvtest::FakePointerMove(int(frame.x + frame.width / 2),
                                                  int(frame.y + frame.height / 2));
                          kvtest::FocusWindow(kvtest::XidOf(dialog.windowId()));
                      });
            acts.once([&] { return dialog.isWindowActivated(); },
                      [] {
                          kvtest::GtkTestApp::settleDisplay();
                          std::raise(SIGTERM);
                      });
            acts.once([&] { return !journal.empty(); }, [] { kvtest::PressKey(XK_Escape); });
            try {
                journal.push_back("dialog " + std::to_string(dialog.doModal()));
            } catch (const std::exception& e) {
                journal.push_back(std::string("the run was left by: ") + e.what());
                testApp.runNestedUntil([&] { return !dialog.isModal(); });
            }
        },
        [&mainAsked] { return new CountingWindow(mainAsked); }));
    app.exec();
    ASSERT_FALSE(testApp.timedOut());
    EXPECT_EQ(journal, (std::vector<std::string>{"dialog done 2", "dialog done 2", "dialog 2"}));
    EXPECT_EQ(mainAsked, 1);
}

TEST_F(GtkDialogTest, AModalDialogRunsInsideAnotherAndEachReturnsItsOwnResult) {
    int outerResult = 0;
    int innerResult = 0;
    WindowId__* topWhileInner = nullptr;
    run([&](ui::Window& main) {
        ui::Dialog outer("Outer");
        ui::Dialog inner("Inner", outer.windowId());
        endIfForgotten(outer);
        endIfForgotten(inner);
        app.post([&] {
            app.post([&] {
                topWhileInner = app.activeDialogId();
                inner.endDialog(3);
            });
            innerResult = inner.doModal();
            outer.endDialog(4);
        });
        outerResult = outer.doModal();
        main.closeWindow();
    });
    EXPECT_EQ(innerResult, 3);
    EXPECT_EQ(outerResult, 4);
    EXPECT_NE(topWhileInner, nullptr);
    EXPECT_EQ(app.activeDialogId(), nullptr);
}

TEST_F(GtkDialogTest, ASheetIsAModalDialogCentredOnItsParentInItsGroupAndCallsBackOnItsEnd) {
    NativeState during;
    bool sameGroup = false;
    bool centred = false;
    int result = 0;
    bool parentKeyAgain = false;
    run([&](ui::Window& main) {
        ASSERT_TRUE(runNestedUntil([&] { return main.isWindowActivated(); }));
        ui::Dialog sheet("Sheet");
        sheet.setClientSize(ui::Size{160, 100});
        endIfForgotten(sheet);
        sheet.beginModal([&](int r) { result = r; });
        during = StateOf(sheet, main);
        sameGroup = gtk_window_get_group(ui::ToGtkWindow(sheet.windowId())) ==
                    gtk_window_get_group(ui::ToGtkWindow(main.windowId()));
        centred = runNestedUntil([&] {
            const ui::Rect s = GetWindowRect(sheet.windowId());
            const ui::Rect m = GetWindowRect(main.windowId());
            return s.width > 0 && std::abs((s.x + s.width / 2) - (m.x + m.width / 2)) <= 1 &&
                   std::abs((s.y + s.height / 2) - (m.y + m.height / 2)) <= 1;
        });
        kvtest::SendDeleteRequest(kvtest::XidOf(sheet.windowId()));
        runNestedUntil([&] { return result != 0; });
        parentKeyAgain = runNestedUntil([&] { return main.isWindowActivated(); });
        main.closeWindow();
    });
    EXPECT_TRUE(during.visible);
    EXPECT_TRUE(during.modal);
    EXPECT_TRUE(during.transientForParent);
    EXPECT_TRUE(sameGroup);
    EXPECT_TRUE(centred);
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(parentKeyAgain);
}

TEST_F(GtkDialogTest, AFloatingDialogIsAUtilityWindowOfItsParentAndNotModal) {
    NativeState during;
    run([&](ui::Window& main) {
        ui::Dialog floating("Floating");
        floating.setClientSize(ui::Size{160, 100});
        floating.showModeless();
        during = StateOf(floating, main);
        floating.endDialog(ui::ModalCancel);
        main.closeWindow();
    });
    EXPECT_TRUE(during.visible);
    EXPECT_FALSE(during.modal);
    EXPECT_TRUE(during.transientForParent);
    EXPECT_EQ(during.hint, GDK_WINDOW_TYPE_HINT_UTILITY);
}

TEST_F(GtkDialogTest, PostedWorkAndTimersRunWhileAModalDialogWaits) {
    std::atomic<int> posted{0};
    int ran = 0;
    int ticks = 0;
    bool shotRan = false;
    int result = 0;
    std::thread worker;
    run([&](ui::Window& main) {
        ui::Dialog dialog("Waiting");
        endIfForgotten(dialog);
        Timer timer;
        const auto endWhenAllRan = [&] {
            if (ran == 5 && ticks >= 3 && shotRan && dialog.isModal())
                dialog.endDialog(ui::ModalOk);
        };
        timer.timeout.connect([&] {
            ++ticks;
            endWhenAllRan();
        });
        app.post([&] {
            timer.start(10);
            app.shot(30, [&] {
                shotRan = true;
                endWhenAllRan();
            });
            worker = std::thread([&] {
                for (int i = 0; i < 5; ++i) {
                    ++posted;
                    app.post([&] {
                        ++ran;
                        endWhenAllRan();
                    });
                }
            });
        });
        result = dialog.doModal();
        timer.stop();
        main.closeWindow();
    });
    worker.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ran, 5);
    EXPECT_TRUE(shotRan);
}

// The modal loop waits in the GLib main context instead of spinning: with a dialog up and
// nothing else going on, it wakes a couple of times per pass of the core queue (the poll source
// that runs posted work and timers), where a loop that spins comes round over a thousand times
// per pass. Wake-ups are counted against passes, so a loaded machine, which slows both alike,
// changes nothing, and neither CPU time nor a stretch of the clock is measured.
TEST_F(GtkDialogTest, AnIdleModalDialogsLoopWakesOnlyAFewTimesPerPassOfTheQueue) {
    constexpr int kPasses = 20;
    int passes = 0;
    int wakeUps = -1;
    int result = 0;
    run([&](ui::Window& main) {
        PaintedDialog dialog;
        dialog.setClientSize(ui::Size{200, 100});
        endIfForgotten(dialog);
        std::optional<WakeUpCounter> counter;
        // Started at 0 ms, the timer fires once at every pass of the queue.
        Timer passTimer;
        passTimer.timeout.connect([&] {
            if (passes++ == 0) {
                counter.emplace();
                return;
            }
            if (passes <= kPasses)
                return;
            wakeUps = counter->wakeUps();
            counter.reset();
            passTimer.stop();
            dialog.endDialog(ui::ModalOk);
        });
        // Counting starts once the dialog is shown and painted.
        dialog.onFirstPaint = [&] { app.post([&] { passTimer.start(0); }); };
        result = dialog.doModal();
        main.closeWindow();
    });
    EXPECT_EQ(result, 1);
    ASSERT_GE(wakeUps, 0);
    EXPECT_LE(wakeUps, 10 * kPasses) << wakeUps << " wake-ups over " << kPasses << " passes";
}

} // namespace
