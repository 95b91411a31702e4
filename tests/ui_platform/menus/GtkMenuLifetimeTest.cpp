#include "ui/app/Application.h"
#include "ui/commands/Menu.h"
#include "ui/windows/Window.h"
#include "ui_platform/menus/GtkMenuBackend.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A pop-up menu whose window, and with it the menu and its commands, goes away while the menu
// is open: the pop-up returns no choice and touches nothing of them.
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
            main.showWindow(true);
            testApp.runNestedUntil([&] { return main.isWindowActivated(); });
            auto* owner = new MenuOwner(deleted);
            owner->showWindow(true);
            testApp.runNestedUntil([&] { return owner->isWindowActivated(); });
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

} // namespace
