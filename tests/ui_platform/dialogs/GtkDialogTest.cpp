#include "ui/dialogs/Dialog.h"

#include "core/app/Timer.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/services/Screens.h"
#include "ui_platform/GtkHandles.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <utility>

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

// The CPU time the calling thread has used, in milliseconds.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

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

// The modal loop waits in the GLib main context instead of spinning: over a second with a
// dialog up, the main thread uses under 5% of one core more than it uses over a second of the
// idle main loop (the 16 ms poll source alone costs a few per cent of a core on a loaded virtual
// machine with the sanitizers; a spinning loop costs all of it). The main thread's own CPU time
// is measured, so other threads of the process (and other tests) do not count.
TEST_F(GtkDialogTest, AModalDialogOpenForASecondUsesUnderFivePercentOfOneCore) {
    constexpr int kSettleMs = 300;
    double idleMs = -1;
    double modalMs = -1;
    int result = 0;
    double idleStart = 0;
    // Runs the dialog for a second, measured from the poll after its first paint.
    const auto runDialog = [&](ui::Window& main) {
        PaintedDialog dialog;
        dialog.setClientSize(ui::Size{200, 100});
        endIfForgotten(dialog);
        double modalStart = 0;
        dialog.onFirstPaint = [&] {
            app.post([&] {
                modalStart = ThreadCpuMs();
                app.shot(1000, [&] {
                    modalMs = ThreadCpuMs() - modalStart;
                    dialog.endDialog(ui::ModalOk);
                });
            });
        };
        result = dialog.doModal();
        main.closeWindow();
    };
    // The scenario returns to the main loop, which idles for a second once the main window has
    // had time to show itself (time left over from showing only makes the idle second dearer).
    run([&](ui::Window& main) {
        app.shot(kSettleMs, [&] {
            idleStart = ThreadCpuMs();
            app.shot(1000, [&] {
                idleMs = ThreadCpuMs() - idleStart;
                runDialog(main);
            });
        });
    });
    EXPECT_EQ(result, 1);
    ASSERT_GE(idleMs, 0);
    ASSERT_GE(modalMs, 0);
    EXPECT_LT(modalMs - idleMs, 50)
        << "idle main loop " << idleMs << " ms, modal loop " << modalMs << " ms of CPU per second";
}

} // namespace
