#include "ui_dialogs/messages/MessageBoxes.h"

#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui_dialogs/messages/MessageDlg.h"
#include "ui_platform/GtkHandles.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace {

// A question box on the real platform: a window without decorations that the user cannot
// resize, answered with real keys: Right twice from the focused Cancel reaches Yes, which
// Return presses.
TEST(GtkMessageBoxTest, AQuestionBoxIsUndecoratedAndAnswersRealKeys) {
    ASSERT_TRUE(kvtest::HasXTest());
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    int result = 0;
    bool decorated = true;
    bool resizable = true;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& main) {
        app.post([&] {
            auto* box = dynamic_cast<ui::MessageDlg*>(ui::getWindow(app.activeDialogId()));
            ASSERT_NE(box, nullptr);
            // A box whose keys go astray is ended well before the watchdog.
            app.shot(8000, box->guard([box] {
                if (box->isModal())
                    box->endModal(-1);
            }));
            AppRunModal([&] { return !box->isWindowActivated() && !testApp.timedOut(); });
            GtkWindow* window = ui::ToGtkWindow(box->windowId());
            decorated = gtk_window_get_decorated(window) != FALSE;
            resizable = gtk_window_get_resizable(window) != FALSE;
            for (unsigned long keysym : {XK_Right, XK_Right, XK_Return}) {
                kvtest::FakeKey(keysym, true);
                kvtest::FakeKey(keysym, false);
            }
        });
        result = ui::yesNoCancel("Keep the changes?\nThey are not saved yet.", "Question");
        main.closeWindow();
    }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_EQ(result, ui::MBResultYes);
    EXPECT_FALSE(decorated);
    EXPECT_FALSE(resizable);
}

// A box nobody answers is ended when the test's watchdog fires, so that the test fails instead of
// hanging. The watchdog first fires in the box's own loop: the call runs no other.
TEST(GtkMessageBoxTest, ABoxNobodyAnswersEndsWithTheWatchdog) {
    kvtest::GtkTestApp testApp(100);
    ui::error("Nobody answers this.");
    EXPECT_TRUE(testApp.timedOut());
    EXPECT_EQ(testApp.app().activeDialogId(), nullptr);
}

} // namespace
