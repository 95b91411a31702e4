#include "ListWindows.h"
#include "ui/input/KeyCodes.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/lists/NListCtrl.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <string>
#include <vector>

// Keys and mouse buttons that a list's own handlers get from its GTK table, under X.
namespace {

using Lines = std::vector<std::string>;
using Rows = std::vector<int>;

// A list that journals the keys and buttons reaching its handlers, and its double clicks. It
// marks none of them handled, as a list that only acts on them does.
class InputList : public NListCtrl {
public:
    explicit InputList(ui::Window& window) : NListCtrl(window) {
        doubleClicked.connect(
            [this](int row, int) { journal.push_back("double click " + std::to_string(row)); });
    }
    void onKeyDown(const KeyEvent& event) override {
        journal.push_back("key " + std::to_string(event.key));
        NListCtrl::onKeyDown(event);
    }
    void onMouseDown(const MouseEvent& event) override {
        journal.push_back("button " + std::to_string(event.button));
        NListCtrl::onMouseDown(event);
    }
    bool has(const std::string& line) const {
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }
    Lines journal;
};

class GtkListInputTest : public testing::Test {
protected:
    // Runs the scenario with a 20-row list, multiple selection, as the whole client area of the
    // active main window; the list has the keyboard focus.
    void run(const std::function<void()>& scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
            list = new InputList(window);
            kvtest::FillList(*list, 20);
            list->setSelectionMode(2);
            kvtest::ShowListWindow(testApp, window, *list, {0, 0});
            waitFor([&] { return window.isWindowActivated(); });
            list->setFocused();
            if (waitFor([&] { return list->isFocused(); }))
                scenario();
            else
                ADD_FAILURE() << "the list never had the focus";
            window.closeWindow();
        }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
    }
    bool waitFor(const std::function<bool()>& done) { return kvtest::RunUntil(testApp, done); }
    // How often GTK activated a row of the table since the scenario began.
    int activations = 0;

    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    InputList* list = nullptr;
};

TEST_F(GtkListInputTest, ReturnAndEnterReachAListThatKeepsThemAndNotTheTablesActivation) {
    ASSERT_TRUE(kvtest::HasXTest());
    struct Case {
        uint8_t flags;
        unsigned long keysym;
        int key;
        // Without the flag the table acts on the key as before: it selects the cursor row
        // alone and activates it.
        int activations;
        Rows selected;
    };
    const Case cases[] = {
        {ui::NWidget::KeepsReturn, XK_Return, ui::Key_Return, 0, {2, 3, 4}},
        {ui::NWidget::KeepsReturn, XK_KP_Enter, ui::Key_Enter, 0, {2, 3, 4}},
        {0, XK_Return, ui::Key_Return, 1, {4}},
    };
    run([&] {
        g_signal_connect(kvtest::TableOf(*list), "row-activated",
                         G_CALLBACK(+[](GtkTreeView*, GtkTreePath*, GtkTreeViewColumn*,
                                        gpointer count) { ++*static_cast<int*>(count); }),
                         &activations);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.keysym);
            list->setBehaviourFlags(c.flags);
            list->setCurSel(4, {2, 3});
            list->journal.clear();
            activations = 0;
            kvtest::PressKey(c.keysym);
            const std::string key = "key " + std::to_string(c.key);
            // The table's own handling of the press runs in the same dispatch as the list's.
            ASSERT_TRUE(waitFor([&] { return list->has(key); }))
                << testing::PrintToString(list->journal);
            testApp.drainQueue();
            EXPECT_EQ(activations, c.activations);
            EXPECT_EQ(list->selectedRows(), c.selected);
            EXPECT_EQ(list->curSel(), 4);
            EXPECT_EQ(list->journal, Lines{key}) << "no double-click action";
        }
    });
}

// X numbers the back and forward buttons 8 and 9; the toolkit knows them as its first and
// second extra buttons.
TEST_F(GtkListInputTest, TheBackAndForwardButtonsReachTheListAsItsExtraButtons) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&] {
        const ui::Point p = kvtest::RootPointOfCell(*list, 3, 0);
        kvtest::FakePointerMove(int(p.x), int(p.y));
        for (const unsigned button : {8u, 9u}) {
            kvtest::FakeButton(button, true);
            kvtest::FakeButton(button, false);
        }
        ASSERT_TRUE(waitFor([&] { return list->journal.size() >= 2; }));
        EXPECT_EQ(list->journal, (Lines{"button 8", "button 16"}));
    });
}

} // namespace
