#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/commands/Menu.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowHandlerScope.h"
#include "ui_platform/menus/GtkMenuBackend.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A pop-up menu whose window, and with it the menu and its commands, goes away while the menu
// is open: the pop-up returns no choice and touches nothing of them. A quit request while a
// pop-up is open closes it first.
namespace {

// An auto-delete window that owns a pop-up menu of one of its commands.
class MenuOwner : public ui::Window {
public:
    explicit MenuOwner(bool& deleted) : m_deleted(deleted) {
        addCommand(1, "Own");
        menu.addCommand(*this, 1);
        setAutoDelete();
    }
    ~MenuOwner() override { m_deleted = true; }

    ui::Menu menu;

private:
    bool& m_deleted;
};

// The program's main window, then a window with a pop-up menu beside it, each shown and active.
MenuOwner* ShowMenuOwner(kvtest::GtkTestApp& testApp, ui::Window& main, bool& deleted) {
    main.showWindow(true);
    testApp.runNestedUntil([&] { return main.isWindowActivated(); });
    auto* owner = new MenuOwner(deleted);
    owner->showWindow(true);
    testApp.runNestedUntil([&] { return owner->isWindowActivated(); });
    return owner;
}

struct CloseCase {
    const char* name;
    // Whether the item is chosen, in the same poll, before the window closes.
    bool chosenFirst;
};

TEST(GtkMenuLifetimeTest, APopUpWhoseWindowClosesWhileItIsOpenReturnsNoChoice) {
    const CloseCase cases[] = {{"closed while open", false}, {"closed after a choice", true}};
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::GtkTestApp testApp;
        Application& app = testApp.app();
        bool deleted = false;
        const ui::Command* chosen = nullptr;
        bool returned = false;
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& main) {
            MenuOwner* owner = ShowMenuOwner(testApp, main, deleted);
            app.post([&, owner] {
                ui::GtkMenuBackend& native = *ui::GtkMenuBackend::of(owner->menu);
                if (c.chosenFirst)
                    gtk_menu_shell_activate_item(GTK_MENU_SHELL(native.gtkMenu()),
                                                 native.itemWidget(0), TRUE);
                owner->closeWindow();
            });
            chosen = owner->menu.exec(owner->toScreen(ui::Point{20, 20}));
            returned = true;
            main.closeWindow();
        }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
        EXPECT_TRUE(returned);
        EXPECT_TRUE(deleted);
        EXPECT_EQ(chosen, nullptr);
    }
}

// A quit request (a signal, the session's end) while a window's handler has a pop-up open that
// the user left there: the menu closes as by Escape, choosing nothing, the handler returns into
// its open window, and only then does the quit close the windows.
TEST(GtkMenuLifetimeTest, AQuitRequestClosesAnOpenPopUpAndWaitsForItsHandler) {
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    bool deleted = false;
    bool shownAtTheQuit = false;
    const ui::Command* chosen = nullptr;
    std::vector<std::string> journal;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& main) {
        MenuOwner* owner = ShowMenuOwner(testApp, main, deleted);
        // The click that opened the menu: a handler of the window.
        const ui::WindowHandlerScope click(*owner);
        app.post([&, owner] {
            GtkWidget* menu = GTK_WIDGET(ui::GtkMenuBackend::of(owner->menu)->gtkMenu());
            shownAtTheQuit = gtk_widget_get_visible(menu);
            AppShouldTerminate();
            // A menu the quit left open would hold the handler for ever: closed here as by the
            // user, and told.
            if (gtk_widget_get_visible(menu)) {
                journal.push_back("menu left open");
                gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
            }
        });
        chosen = owner->menu.exec(owner->toScreen(ui::Point{20, 20}));
        journal.push_back(click.alive() && !owner->isDismissed() ? "menu returned, window open"
                                                                 : "menu returned, window closed");
    }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_TRUE(shownAtTheQuit);
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"menu returned, window open"});
    EXPECT_TRUE(deleted) << "the quit closed the window afterwards";
}

} // namespace
