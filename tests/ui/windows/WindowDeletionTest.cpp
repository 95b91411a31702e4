#include "ui/windows/Window.h"

#include "support/QueuePump.h"
#include "support/ui/UiTestApp.h"
#include "ui/app/AppOperations.h"
#include "ui/app/ApplicationPrivate.h"
#include "ui/commands/Command.h"
#include "ui/windows/InputWidget.h"
#include "ui/windows/WindowInput.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

// A window closed while one of its handlers waits in a nested loop (a device wait polls the
// queue and dispatches native events): the window is deleted only once the handler has
// returned. A quit request or the close button meanwhile waits for the handler and closes the
// window afterwards. A window its owner deletes outright inside a handler is touched no more. The
// sanitizer build checks every access.
namespace {

using kvtest::InputWidget;
using kvtest::Journal;
using kvtest::Mouse;

// A test window whose commands, like the events of its widget, may wait. The widget, over the
// window's top-left corner, dies with it.
class WaitingWindow : public kvtest::TestWindow {
public:
    explicit WaitingWindow(Journal journal)
        : TestWindow("w", journal),
          widget(std::make_unique<InputWidget>(*this, "A", journal, ui::Rect{0, 0, 50, 50})) {}
    void onCommand(int id) override {
        TestWindow::onCommand(id);
        if (hook)
            hook();
    }
    std::function<void()> hook;
    std::unique_ptr<InputWidget> widget;
};

// How an event reaches the window, and the journal line of the handler that waits. A command's
// own signal runs the triggered command's handler: deleting the window there would delete the
// signal in its own emission, which no owner may do.
struct EntryCase {
    const char* name;
    const char* waitsAt;
    std::function<void(ui::Window&)> send;
    bool ownerMayDelete = true;
};

const EntryCase kEntries[] = {
    {"mouse down", "A down 5,5", [](ui::Window& w) { ui::Window_onMouseDown(&w, Mouse(5, 5), 1); }},
    {"mouse up", "A up 5,5",
     [](ui::Window& w) {
         ui::Window_onMouseDown(&w, Mouse(5, 5), 1);
         ui::Window_onMouseUp(&w, Mouse(5, 5));
     }},
    {"double click", "A double 5,5",
     [](ui::Window& w) { ui::Window_onMouseDown(&w, Mouse(5, 5), 2); }},
    {"move", "A move 5,5",
     [](ui::Window& w) {
         ui::Window_onMouseMove(&w, {5, 5});
     }},
    {"wheel", "A wheel 120 5,5",
     [](ui::Window& w) {
         ui::Window_onMouseWheel(&w, {5, 5}, 1);
     }},
    {"typed character", "A char a", [](ui::Window& w) { ui::Window_onKeyDown(&w, 'a', false); }},
    {"key", "A key 41", [](ui::Window& w) { ui::Window_onKeyDown(&w, 'a', false); }},
    {"key up", "A key up 41", [](ui::Window& w) { ui::Window_onKeyUp(&w, 'a'); }},
    {"context menu", "A menu 5,5",
     [](ui::Window& w) {
         ui::Window_onMouseDown(&w, Mouse(5, 5, 2), 1);
         ui::Window_onMouseUp(&w, Mouse(5, 5, 2));
         kvtest::PumpOnce();
     }},
    {"posted command", "w command 7",
     [](ui::Window& w) {
         Application::instance()->postCommand(&w, 7);
         kvtest::PumpOnce();
     }},
    {"triggered command", "w command 7", [](ui::Window& w) { w.command(7)->triggered(); }, false},
};

class WindowDeletionTest : public testing::Test {
protected:
    WindowDeletionTest() {
        testApp.services().pointer = {-1000, -1000};
        // The waits poll without sleeping between their passes.
        testApp.app().priv().sleep = [](int) {};
    }

    // A shown window with a widget over its top-left corner that has the focus; each handler
    // that journals the line waitsAt runs hook.
    WaitingWindow* newWindow(const std::string& waitsAt, std::function<void()> hook) {
        auto* window = new WaitingWindow(journal);
        window->addCommand(7, "Seven");
        window->showWindow(true);
        window->widget->setFocused();
        auto atLine = [this, waitsAt, hook] {
            if (journal->back() == waitsAt)
                hook();
        };
        window->widget->hook = atLine;
        window->hook = atLine;
        journal->clear();
        return window;
    }
    bool journalHas(const std::string& line) const {
        return std::find(journal->begin(), journal->end(), line) != journal->end();
    }

    kvtest::UiTestApp testApp;
    kvtest::FakePlatform& platform = testApp.platform();
    Journal journal = kvtest::NewJournal();
};

TEST_F(WindowDeletionTest,
       AWindowAskedToCloseWhileItsHandlerWaitsClosesOnlyAfterTheHandlerReturns) {
    struct CloseCase {
        const char* name;
        std::function<void(ui::Window&)> close;
    };
    // Both wait until the handler has returned: a command waiting for the piano is carried out
    // before the window goes.
    const CloseCase closes[] = {
        {"close button", [this](ui::Window& w) { platform.backend(w).clickClose(); }},
        {"terminate request", [](ui::Window&) { AppShouldTerminate(); }},
    };
    for (const CloseCase& close : closes)
        for (const EntryCase& entry : kEntries) {
            SCOPED_TRACE(std::string(close.name) + " during " + entry.name);
            bool waited = false, deletedInWait = true;
            WaitingWindow* window = nullptr;
            window = newWindow(entry.waitsAt, [&] {
                if (waited)
                    return;
                waited = true;
                platform.nativeEvents.push_back([&] { close.close(*window); });
                Application::repeatProcessEvents(100, true);
                deletedInWait = journalHas("w deleted");
            });
            window->setAutoDelete();
            entry.send(*window);
            EXPECT_TRUE(waited);
            EXPECT_FALSE(journalHas("w close"));
            EXPECT_FALSE(deletedInWait);
            EXPECT_FALSE(journalHas("w deleted"));
            kvtest::PumpOnce();
            EXPECT_TRUE(journalHas("w close"));
            EXPECT_TRUE(journalHas("w deleted"));
            if (!journalHas("w deleted"))
                delete window;
        }
}

// A close button pressed while a handler runs is dropped when the handler itself hides the
// window meanwhile (a dialog's button ends it): nothing closes a window that no longer shows.
TEST_F(WindowDeletionTest, AWaitingCloseIsDroppedWhenTheHandlerHidesTheWindow) {
    WaitingWindow* window = nullptr;
    window = newWindow("w command 7", [&] {
        platform.backend(*window).clickClose();
        window->showWindow(false);
    });
    window->command(7)->triggered();
    kvtest::PumpOnce();
    kvtest::PumpOnce();
    EXPECT_FALSE(journalHas("w close"));
    delete window;
}

// A close button pressed once during a command is carried out once: refused then (the user
// cancelled the save question), it is used up, and a later command does not ask again.
TEST_F(WindowDeletionTest, AWaitingCloseRefusedOnceIsNotAskedAgainAfterALaterCommand) {
    WaitingWindow* window = nullptr;
    bool pressed = false;
    window = newWindow("w command 7", [&] {
        if (!std::exchange(pressed, true))
            platform.backend(*window).clickClose();
    });
    window->allowClose = false;
    for (int command = 0; command < 2; ++command) {
        window->command(7)->triggered();
        kvtest::PumpOnce();
        kvtest::PumpOnce();
    }
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "w close refused"), 1);
    delete window;
}

TEST_F(WindowDeletionTest, AWindowDeletedOutrightInsideAHandlerIsNotTouchedAfterIt) {
    for (const EntryCase& entry : kEntries) {
        if (!entry.ownerMayDelete)
            continue;
        SCOPED_TRACE(entry.name);
        WaitingWindow* window = nullptr;
        window = newWindow(entry.waitsAt, [&] { delete window; });
        entry.send(*window);
        EXPECT_TRUE(journalHas("w deleted"));
        // Nothing of it runs afterwards: the typed character's key never arrives.
        EXPECT_EQ(journal->back(), "w deleted");
        if (!journalHas("w deleted"))
            delete window;
    }
}

} // namespace
