#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/windows/PopupWindow.h"
#include "ui/windows/ViewWindow.h"
#include "ui_platform/GtkHandles.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"
#include "ui/windows/InputWidget.h"

#include <X11/keysym.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <memory>

namespace {

bool Contains(const kvtest::Journal& journal, const std::string& line) {
    return std::find(journal->begin(), journal->end(), line) != journal->end();
}

// A window of the dialog type, as a modal dialog's window is.
class DialogLike : public ui::Window {
public:
    explicit DialogLike(WindowId__* parent) : ui::Window(parent, ui::DialogWindow) {}
};

class GtkPopupTest : public testing::Test {
protected:
    // Runs the scenario on the program's main window, shown, active and with a widget that
    // fills it and has the keyboard focus.
    void run(const std::function<void(ui::Window&)>& scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& main) {
            auto* widget = new kvtest::InputWidget(main, "main", mainJournal, {});
            main.setWidget(widget);
            main.showWindow(true);
            waitFor([&] { return main.isWindowActivated() && main.clientSize().width > 0; });
            widget->setRect({0, 0, main.clientSize().width, main.clientSize().height});
            widget->setFocused();
            // The focus changes of the activation are over before the scenario starts: a late
            // one would hide its pop-up, as any window ceasing to be key does.
            kvtest::GtkTestApp::settleDisplay();
            scenario(main);
            main.closeWindow();
        }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
    }
    // Runs a nested loop until done() or the application's watchdog fires.
    void waitFor(const std::function<bool()>& done) {
        AppRunModal([&] { return !done() && !testApp.timedOut(); });
    }
    // A click of the left button at the window's client point, through the X server.
    void click(ui::Window& window, ui::Point at) {
        const ui::Point p = window.toScreen(at);
        kvtest::FakePointerMove(int(p.x), int(p.y));
        kvtest::FakeButton(1, true);
        kvtest::FakeButton(1, false);
    }
    // A pop-up of the window 120 by 80 below its top-left corner, filled by one widget.
    std::unique_ptr<ui::PopupWindow> makePopup(ui::Window& owner) {
        auto popup = std::make_unique<ui::PopupWindow>(owner);
        popup->setWidget(new kvtest::InputWidget(*popup, "popup", popupJournal, {0, 0, 120, 80}));
        const ui::Point corner = owner.toScreen(ui::Point{20, 20});
        popup->setWindowRect({corner.x, corner.y, 120, 80});
        return popup;
    }

    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    kvtest::Journal mainJournal = kvtest::NewJournal();
    kvtest::Journal popupJournal = kvtest::NewJournal();
};

TEST_F(GtkPopupTest, APopUpShowsOverItsOwnerWhileTheOwnerKeepsTheKeyboard) {
    ASSERT_TRUE(kvtest::HasXTest());
    bool ownerActive = false, popupActive = true, keyToOwner = false, keyToPopup = true;
    bool clicked = false, transient = false;
    run([&](ui::Window& main) {
        auto popup = makePopup(main);
        popup->showWindow(true);
        waitFor([&] { return popup->clientSize().width > 0 && popup->isWindowVisible(); });
        kvtest::GtkTestApp::settleDisplay();
        ownerActive = main.isWindowActivated();
        popupActive = popup->isWindowActivated();
        transient = gtk_window_get_transient_for(ui::ToGtkWindow(popup->windowId())) ==
                    ui::ToGtkWindow(main.windowId());
        kvtest::FakeKey(XK_a, true);
        kvtest::FakeKey(XK_a, false);
        waitFor([&] {
            return Contains(mainJournal, "main key up 41") ||
                   Contains(popupJournal, "popup key up 41");
        });
        keyToOwner = Contains(mainJournal, "main key up 41");
        keyToPopup = Contains(popupJournal, "popup key up 41");
        click(*popup, {10, 10});
        waitFor([&] { return Contains(popupJournal, "popup up 10,10"); });
        clicked = Contains(popupJournal, "popup down 10,10");

        popup.reset();
        EXPECT_EQ(app.popup(), nullptr);
    });
    EXPECT_TRUE(ownerActive);
    EXPECT_FALSE(popupActive);
    EXPECT_TRUE(transient);
    EXPECT_TRUE(keyToOwner);
    EXPECT_FALSE(keyToPopup);
    EXPECT_TRUE(clicked);
}

TEST_F(GtkPopupTest, APopUpOfAModalDialogGetsTheMouseWhileTheDialogBlocksTheRest) {
    ASSERT_TRUE(kvtest::HasXTest());
    bool ownerClicked = true, popupClicked = false, stillShown = false;
    run([&](ui::Window& main) {
        // A dialog of the main window, made modal as a modal run makes it, below or above it.
        DialogLike dialog(main.windowId());
        const ui::Point origin = main.toScreen(ui::Point{0, 0});
        const float y = origin.y + 420 < 1024 ? origin.y + 220 : origin.y - 170;
        dialog.setWindowRect({origin.x, y, 200, 150});
        dialog.showWindow(true);
        waitFor([&] { return dialog.isWindowActivated() && dialog.clientSize().width > 0; });
        kvtest::GtkTestApp::settleDisplay();
        gtk_window_set_modal(ui::ToGtkWindow(dialog.windowId()), TRUE);
        auto popup = makePopup(dialog);
        popup->showWindow(true);
        waitFor([&] { return popup->clientSize().width > 0; });
        kvtest::GtkTestApp::settleDisplay();
        mainJournal->clear();
        // The press on the main window is held back by the dialog's grab; the one on the
        // pop-up, handled after it, reaches the pop-up's widget.
        click(main, {5, 190});
        click(*popup, {15, 12});
        waitFor([&] { return Contains(popupJournal, "popup up 15,12"); });
        popupClicked = Contains(popupJournal, "popup down 15,12");
        ownerClicked = Contains(mainJournal, "main down 5,190");
        stillShown = popup->isWindowVisible();
    });
    EXPECT_TRUE(popupClicked);
    EXPECT_FALSE(ownerClicked);
    EXPECT_TRUE(stillShown);
}

TEST_F(GtkPopupTest, AViewWindowDrawsAndTakesClicksInsideItsHostsWindow) {
    ASSERT_TRUE(kvtest::HasXTest());
    bool sameWindow = false, sized = false, clicked = false, hostStays = false;
    run([&](ui::Window& main) {
        kvtest::Journal viewJournal = kvtest::NewJournal();
        auto view = std::make_unique<ui::ViewWindow>(main.widgetId());
        view->setWidget(new kvtest::InputWidget(*view, "view", viewJournal, {0, 0, 100, 50}));
        view->setWindowRect({40, 40, 100, 50});
        view->showWindow(true);
        waitFor([&] { return view->clientSize() == ui::Size{100, 50}; });
        sameWindow = view->windowId() == main.windowId();
        sized = view->clientSize() == ui::Size{100, 50};
        click(*view, {20, 10});
        waitFor([&] { return Contains(viewJournal, "view up 20,10"); });
        clicked = Contains(viewJournal, "view down 20,10");
        view->closeWindow();
        hostStays = main.isWindowVisible() && view->isDismissed();
    });
    EXPECT_TRUE(sameWindow);
    EXPECT_TRUE(sized);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(hostStays);
}

} // namespace
