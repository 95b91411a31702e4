#include "ui/app/AppDialogs.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkHandles.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"

#include <atomic>
#include <csignal>
#include <functional>
#include <glib-unix.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

class Dialog : public ui::Window {
public:
    Dialog() : ui::Window(nullptr, ui::DialogWindow) {}
};

class RunLoopTest : public testing::Test {
protected:
    void run(std::function<void(ui::Window&)> scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>(std::move(scenario)));
        app.exec();
        ASSERT_FALSE(testApp.timedOut());
    }

    // Runs a nested loop until done() or the watchdog fires.
    void runNestedUntil(const std::function<bool()>& done) {
        AppRunModal([&] { return !done() && !testApp.timedOut(); });
    }

    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
};

// Notes when a terminate signal has been delivered, beside the platform's own handler.
struct SignalSeen {
    explicit SignalSeen(int signal) {
        id = g_unix_signal_add(
            signal,
            [](gpointer flag) -> gboolean {
                *static_cast<bool*>(flag) = true;
                return G_SOURCE_CONTINUE;
            },
            &seen);
    }
    ~SignalSeen() { g_source_remove(id); }
    bool seen = false;
    guint id = 0;
};

// Notes the window manager's close requests that reach a window, before its own handling.
struct DeleteSeen {
    explicit DeleteSeen(ui::Window& window) {
        g_signal_connect(ui::ToGtkWindow(window.windowId()), "event",
                         G_CALLBACK(+[](GtkWidget*, GdkEvent* event, gpointer self) -> gboolean {
                             if (event->type == GDK_DELETE)
                                 static_cast<DeleteSeen*>(self)->seen = true;
                             return FALSE;
                         }),
                         this);
        widget = GTK_WIDGET(ui::ToGtkWindow(window.windowId()));
    }
    ~DeleteSeen() { g_signal_handlers_disconnect_by_data(widget, this); }
    bool seen = false;
    GtkWidget* widget = nullptr;
};

TEST_F(RunLoopTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadWhileTheLoopIsIdle) {
    std::atomic<bool> onMain{false};
    std::thread worker;
    run([&](ui::Window& window) {
        worker = std::thread([&] {
            app.post([&] {
                onMain = app.isMainThread();
                window.closeWindow();
            });
        });
    });
    worker.join();
    EXPECT_TRUE(onMain);
}

TEST_F(RunLoopTest, ANestedLoopKeepsDrainingTheQueueAndRefusesToEndWhileADialogIsUp) {
    std::atomic<int> posted{0};
    int ran = 0;
    std::thread worker;
    run([&](ui::Window& main) {
        Dialog dialog;
        dialog.showWindow(true);
        app.pushDialog(dialog.windowId());
        worker = std::thread([&] {
            for (int i = 0; i < 5; ++i) {
                app.post([&] { ++ran; });
                ++posted;
            }
        });
        runNestedUntil([&] { return ran == 5; });
        EXPECT_EQ(ran, 5);

        DeleteSeen closeRequest(main);
        kvtest::SendDeleteRequest(kvtest::XidOf(main.windowId()));
        runNestedUntil([&] { return closeRequest.seen; });
        EXPECT_TRUE(closeRequest.seen);
        EXPECT_FALSE(main.isDismissed());

        SignalSeen terminate(SIGTERM);
        std::raise(SIGTERM);
        runNestedUntil([&] { return terminate.seen; });
        EXPECT_TRUE(terminate.seen);
        EXPECT_FALSE(main.isDismissed());

        app.popDialog();
        dialog.closeWindow();
        std::raise(SIGTERM);
    });
    worker.join();
    EXPECT_EQ(posted, 5);
    EXPECT_TRUE(app.mainWindows().empty());
}

// A terminate signal that comes before the launch has run (the session ends, or Ctrl+C, while
// the program starts) is carried out once the launch has made the main window: the window
// closes and the loop ends, with no second signal.
TEST_F(RunLoopTest, ATerminateSignalBeforeTheLaunchEndsTheProgramAfterIt) {
    bool launched = false;
    app.setDelegate(
        std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window&) { launched = true; }));
    // GLib notes it now and runs its handler once the loop runs, ahead of the launch.
    std::raise(SIGTERM);
    app.exec();
    EXPECT_FALSE(testApp.timedOut()) << "the window stayed up";
    EXPECT_TRUE(launched);
    EXPECT_TRUE(app.mainWindows().empty());
}

TEST_F(RunLoopTest, TheWindowManagersCloseOfTheLastMainWindowEndsTheLoop) {
    run([&](ui::Window& main) { kvtest::SendDeleteRequest(kvtest::XidOf(main.windowId())); });
    EXPECT_TRUE(app.windows().empty());
}

// A main window that records the document it is given and then closes.
class DocumentWindow : public ui::Window {
public:
    explicit DocumentWindow(std::string& opened) : m_opened(opened) {}
    bool openFile(const std::string& path) override {
        m_opened = path;
        closeWindow();
        return true;
    }

private:
    std::string& m_opened;
};

struct DocumentDelegate : ApplicationDelegate {
    explicit DocumentDelegate(std::string& opened) : opened(opened) {}
    ui::Window* createWindow() override {
        Application::instance()->post(
            [] { Application::instance()->platform().passToInstance({"/tmp/kv-bank.syx"}); });
        return new DocumentWindow(opened);
    }
    std::string& opened;
};

TEST_F(RunLoopTest, ADocumentHandedOverAfterLaunchReachesTheMainWindow) {
    std::string opened;
    // A registered application that is not remote opens its documents itself.
    ASSERT_FALSE(app.platform().isRunning());
    app.setDelegate(std::make_unique<DocumentDelegate>(opened));
    app.exec();
    ASSERT_FALSE(testApp.timedOut());
    EXPECT_EQ(opened, "/tmp/kv-bank.syx");
}

// A main window that records the documents it is given and stays open.
class RecordingWindow : public ui::Window {
public:
    explicit RecordingWindow(std::vector<std::string>& opened) : m_opened(opened) {}
    bool openFile(const std::string& path) override {
        m_opened.push_back(path);
        return true;
    }

private:
    std::vector<std::string>& m_opened;
};

// Another computer's file (a desktop's sftp:// location) cannot be read as a path here.
TEST_F(RunLoopTest, AHandedOverFileWithoutALocalPathIsRefusedWithAMessage) {
    std::vector<std::string> opened;
    std::vector<std::string> told;
    SetInfoBoxHandler([&told](const std::string& text, const std::string&, WindowId__*) {
        told.push_back(text);
    });
    ASSERT_FALSE(app.platform().isRunning());
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>(
        [&](ui::Window& main) {
            app.platform().passToInstance(
                {"sftp://host.example/banks/kv-bank.syx", "/tmp/kv-bank.syx"});
            runNestedUntil([&] { return opened.size() + told.size() >= 2; });
            main.closeWindow();
        },
        [&opened] { return new RecordingWindow(opened); }));
    app.exec();
    SetInfoBoxHandler(nullptr);
    ASSERT_FALSE(testApp.timedOut());
    EXPECT_EQ(opened, std::vector<std::string>{"/tmp/kv-bank.syx"});
    EXPECT_EQ(told,
              std::vector<std::string>{"Can't open \"sftp://host.example/banks/kv-bank.syx\": "
                                       "only files on this computer can be opened."});
}

} // namespace
