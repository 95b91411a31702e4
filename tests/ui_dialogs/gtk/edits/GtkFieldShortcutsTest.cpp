#include "ui/commands/Menu.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/widgets/NEdit.h"
#include "ui/widgets/NTextEdit.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/lists/NListCtrl.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Menu shortcuts that are also the editing keys of a text field: GTK offers a key to the
// window's menus before the focused widget, yet typing into a field must edit it.
namespace {

using Ids = std::vector<int>;

struct Shortcut {
    int id;
    const char* text;
    unsigned long keysym;
    unsigned long modifier;
};

const Shortcut kShortcuts[] = {
    {1, "Delete", XK_Delete, 0},
    {2, "Ctrl+A", XK_a, XK_Control_L},
    {3, "Ctrl+C", XK_c, XK_Control_L},
    {4, "Ctrl+V", XK_v, XK_Control_L},
    {5, "Ctrl+X", XK_x, XK_Control_L},
    {6, "Ctrl+Z", XK_z, XK_Control_L},
    {7, "Ctrl+Left", XK_Left, XK_Control_L},
    {8, "Ctrl+Right", XK_Right, XK_Control_L},
    {9, "F2", XK_F2, 0},
};

// A main window whose Edit menu holds a command on each of the shortcuts, with a one-line
// field, a multi-line editor and a list; it journals the commands that run.
class ShortcutWindow : public ui::Window {
public:
    ShortcutWindow() {
        ui::Menu* edit = addMenu("&Edit");
        for (const Shortcut& s : kShortcuts) {
            addCommand(s.id, std::string("Command ") + s.text, s.text);
            edit->addCommand(*this, s.id);
        }
    }
    void onCommand(int id) override { commands.push_back(id); }
    Ids commands;
};

class GtkFieldShortcutsTest : public testing::Test {
protected:
    void run(const std::function<void(ShortcutWindow&)>& scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>(
            [&](ui::Window& w) {
                auto& window = static_cast<ShortcutWindow&>(w);
                edit = new ui::NEdit(window);
                text = new ui::NTextEdit(window);
                list = new NListCtrl(window);
                list->addColumn("Name", 120, false);
                list->appendItem("item");
                list->updateContents(true, true);
                window.setWindowLayout(new ui::VLayout(&window));
                window.windowLayout()->addFixed(new ui::NItem(edit), 24);
                window.windowLayout()->addFixed(new ui::NItem(text), 40);
                window.windowLayout()->addExpanded(new ui::NItem(list), ui::Stretch(1));
                window.showWindow(true);
                waitFor(
                    [&] { return window.isWindowActivated() && window.clientSize().width > 0; });
                window.updateLayout();
                kvtest::GtkTestApp::settleDisplay();
                scenario(window);
                window.closeWindow();
            },
            [] { return new ShortcutWindow(); }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
    }
    bool waitFor(const std::function<bool()>& done) { return kvtest::RunUntil(testApp, done); }
    // Gives the control the focus; false when it never got it.
    bool focus(ui::NWidget& control) {
        control.setFocused();
        if (!waitFor([&] { return control.isFocused(); }))
            return false;
        // What the focus posted (a field selects its text) has run before the keys come.
        kvtest::GtkTestApp::settleDisplay();
        testApp.drainQueue();
        return true;
    }
    bool typed(ui::NWidget& field, const std::string& expected) {
        return waitFor([&] { return field.text() == expected; });
    }
    static void press(const Shortcut& s) { kvtest::PressKey(s.keysym, s.modifier); }
    static const Shortcut& shortcut(int id) { return kShortcuts[id - 1]; }

    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    ui::NEdit* edit = nullptr;
    ui::NTextEdit* text = nullptr;
    NListCtrl* list = nullptr;
};

TEST_F(GtkFieldShortcutsTest, InAFocusedTextFieldTheShortcutsEditTheTextAndRunNoCommand) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](ShortcutWindow& window) {
        for (ui::NWidget* field :
             {static_cast<ui::NWidget*>(edit), static_cast<ui::NWidget*>(text)}) {
            SCOPED_TRACE(field == edit ? "one-line field" : "multi-line editor");
            field->setText("abc def");
            ASSERT_TRUE(focus(*field));
            kvtest::PressKey(XK_End);
            // A word back, then the letter after the caret.
            press(shortcut(7));
            press(shortcut(1));
            ASSERT_TRUE(typed(*field, "abc ef"));
            // A word on, all of it cut, and pasted back: the paste arrives later.
            press(shortcut(8));
            press(shortcut(2));
            press(shortcut(5));
            ASSERT_TRUE(typed(*field, ""));
            press(shortcut(4));
            ASSERT_TRUE(typed(*field, "abc ef"));
            press(shortcut(2));
            press(shortcut(3));
            kvtest::PressKey(XK_End);
            press(shortcut(4));
            ASSERT_TRUE(typed(*field, "abc efabc ef"));
            // Keys the field has no use for do nothing; a letter typed after them shows they
            // have been handled.
            press(shortcut(9));
            press(shortcut(6));
            kvtest::PressKey(XK_q);
            ASSERT_TRUE(typed(*field, "abc efabc efq"));
            testApp.drainQueue();
            EXPECT_EQ(window.commands, Ids{});
        }
    });
}

TEST_F(GtkFieldShortcutsTest, WithAListFocusedTheSameKeysRunTheirCommands) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](ShortcutWindow& window) {
        ASSERT_TRUE(focus(*list));
        Ids all;
        for (const Shortcut& s : kShortcuts) {
            press(s);
            all.push_back(s.id);
        }
        ASSERT_TRUE(waitFor([&] { return window.commands.size() >= all.size(); }));
        EXPECT_EQ(window.commands, all);
    });
}

} // namespace
