#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/input/KeyCodes.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/widgets/InlineEdit.h"
#include "ui/widgets/NCalendarCtrl.h"
#include "ui/widgets/NEdit.h"
#include "ui/widgets/NTextEdit.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkHandles.h"
#include "ui_platform/native/GtkEditViews.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"
#include "ui/windows/InputWidget.h"

#include <X11/keysym.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A control byte or a Unicode line or paragraph separator (U+2028, U+2029): what breaks a line.
bool BreaksTheLine(const std::string& text) {
    return text.find("\u2028") != std::string::npos || text.find("\u2029") != std::string::npos ||
           std::ranges::any_of(text, [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7F;
           });
}

std::string Hex(int code) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", code);
    return text;
}

// The first GtkEntry inside the widget, or null.
GtkWidget* FindEntry(GtkWidget* widget) {
    if (GTK_IS_ENTRY(widget))
        return widget;
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* it = children; it != nullptr && found == nullptr; it = it->next)
            found = FindEntry(static_cast<GtkWidget*>(it->data));
        g_list_free(children);
    }
    return found;
}

// A window that journals the keys that reach it.
class KeyWindow : public ui::Window {
public:
    void onKeyDown(const KeyEvent& event) override {
        keys.push_back("window " + Hex(event.key));
        ui::Window::onKeyDown(event);
    }
    Lines keys;
};

// A field that journals the keys it gets.
class KeyEdit : public ui::NEdit {
public:
    KeyEdit(ui::Window& window, Lines& keys) : ui::NEdit("", window), m_keys(keys) {}
    void onKeyDown(const KeyEvent& event) override { m_keys.push_back("edit " + Hex(event.key)); }

private:
    Lines& m_keys;
};

class GtkEditFieldsTest : public testing::Test {
protected:
    // Runs the scenario in a shown, active 320 by 200 window with a field (and a multi-line
    // editor below it) in its layout.
    void run(const std::function<void(KeyWindow&)>& scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>(
            [&](ui::Window& w) {
                auto& window = static_cast<KeyWindow&>(w);
                edit = new KeyEdit(window, window.keys);
                text = new ui::NTextEdit(window);
                window.setWindowLayout(new ui::VLayout(&window));
                window.windowLayout()->addFixed(new ui::NItem(edit), 24);
                window.windowLayout()->addFixed(new ui::NItem(text), 80);
                window.showWindow(true);
                waitFor(
                    [&] { return window.isWindowActivated() && window.clientSize().width > 0; });
                window.updateLayout();
                // A late focus change of the activation would take the focus from the
                // scenario's field.
                kvtest::GtkTestApp::settleDisplay();
                scenario(window);
                window.closeWindow();
            },
            [] { return new KeyWindow(); }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
    }
    // Runs the loop until done() or the watchdog fires; done()'s last answer.
    bool waitFor(const std::function<bool()>& done) {
        AppRunModal([&] { return !done() && !testApp.timedOut(); });
        return done();
    }
    // Presses and releases the key, with the modifier held when one is given.
    static void press(unsigned long keysym, unsigned long modifier = 0) {
        if (modifier != 0)
            kvtest::FakeKey(modifier, true);
        kvtest::FakeKey(keysym, true);
        kvtest::FakeKey(keysym, false);
        if (modifier != 0)
            kvtest::FakeKey(modifier, false);
    }
    // Presses the key, then waits until the marker key (F12) it is followed by reached the
    // window, so that everything before it has been handled.
    bool pressAndSettle(KeyWindow& window, unsigned long keysym, unsigned long modifier = 0) {
        press(keysym, modifier);
        press(XK_F12);
        return waitFor([&] {
            return !window.keys.empty() && window.keys.back() == "window " + Hex(ui::Key_F1 + 11);
        });
    }
    Lines takeKeys(KeyWindow& window) {
        Lines keys;
        for (const std::string& k : window.keys)
            if (k != "edit " + Hex(ui::Key_F1 + 11) && k != "window " + Hex(ui::Key_F1 + 11))
                keys.push_back(k);
        window.keys.clear();
        return keys;
    }

    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    KeyEdit* edit = nullptr;
    ui::NTextEdit* text = nullptr;
};

TEST_F(GtkEditFieldsTest, APasteOfSevenLettersIntoAFiveCharacterFieldKeepsTheFirstFive) {
    ASSERT_TRUE(kvtest::HasXTest());
    Lines changes;
    run([&](KeyWindow& window) {
        edit->textChanged.connect([&changes](const std::string& t) { changes.push_back(t); });
        edit->setMaxLength(5);
        edit->setFocused();
        ASSERT_TRUE(waitFor([&] { return edit->isFocused(); }));
        gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "abcdefg", -1);
        press(XK_v, XK_Control_L);
        EXPECT_TRUE(waitFor([&] { return !edit->text().empty(); }));
        EXPECT_EQ(edit->text(), "abcde");
        // The select-all the focus posted has run before the caret moves, or the next key would
        // replace the selection.
        kvtest::GtkTestApp::settleDisplay();
        testApp.drainQueue();
        // Typing more into the full field changes nothing.
        edit->moveToEnd();
        pressAndSettle(window, XK_x);
        EXPECT_EQ(edit->text(), "abcde");
        edit->setText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
        EXPECT_EQ(edit->text(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    });
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), "abcde");
    EXPECT_EQ(changes.back(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
}

// Ctrl+V of a copied text with line ends and tabs into the entry: the entry takes it on one line,
// each control byte and each line or paragraph separator a space, cut to the field's length, and
// the caret follows the pasted text.
TEST_F(GtkEditFieldsTest, APastedLineEndOrTabBecomesASpaceWithTheCaretAfterThePaste) {
    ASSERT_TRUE(kvtest::HasXTest());
    const struct {
        const char* what;
        const char* pasted;
        int maxLength;
        const char* kept; // after the paste and a typed "x"
    } cases[] = {
        {"a copied line with its line end", "Warm Pad\n", 15, "Warm Pad x"},
        {"cut to the field", "Warm Pad\n", 8, "Warm Pad"},
        {"a tab and a line feed", "A\tB\nC", 0, "A B Cx"},
        // The clipboard hands text over with line feeds alone: CR LF comes in as one line end.
        {"a carriage return and line feed", "Gig\r\nSet", 0, "Gig Setx"},
        {"a carriage return alone", "Gig\rSet", 0, "Gig Setx"},
        {"other control bytes and DEL",
         "a\x01\x1F\x7F"
         "b",
         0, "a   bx"},
        {"DEL alone, above every other byte",
         "a\x7F"
         "b",
         0, "a bx"},
        // Copied from a web page: Unicode's line and paragraph separators.
        {"a line separator", "Ab\u2028Cd", 0, "Ab Cdx"},
        {"a paragraph separator at the end", "Ef\u2029Gh\u2029", 0, "Ef Gh x"},
    };
    std::vector<std::string> changes;
    std::vector<std::string> taken; // every text the entry's buffer took in
    run([&](KeyWindow& window) {
        edit->textChanged.connect([&changes](const std::string& t) { changes.push_back(t); });
        GtkWidget* entry = FindEntry(GTK_WIDGET(ui::ToGtkWindow(window.windowId())));
        ASSERT_NE(entry, nullptr);
        g_signal_connect(
            gtk_entry_get_buffer(GTK_ENTRY(entry)), "inserted-text",
            G_CALLBACK(+[](GtkEntryBuffer*, guint, const gchar* chars, guint count, gpointer out) {
                // The first count characters of chars went in.
                const gchar* end = g_utf8_offset_to_pointer(chars, glong(count));
                static_cast<std::vector<std::string>*>(out)->push_back(
                    std::string(chars, size_t(end - chars)));
            }),
            &taken);
        edit->setFocused();
        ASSERT_TRUE(waitFor([&] { return edit->isFocused(); }));
        kvtest::GtkTestApp::settleDisplay();
        testApp.drainQueue();
        for (const auto& c : cases) {
            edit->setMaxLength(c.maxLength);
            edit->setText("");
            changes.clear();
            gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), c.pasted, -1);
            press(XK_v, XK_Control_L);
            // The clipboard answers through the loop.
            EXPECT_TRUE(waitFor([&] { return !edit->text().empty(); })) << c.what;
            window.keys.clear();
            pressAndSettle(window, XK_x);
            EXPECT_EQ(edit->text(), c.kept) << c.what;
            // The entry never took a control byte in, not even for a moment.
            for (const std::string& text : taken)
                EXPECT_FALSE(BreaksTheLine(text)) << c.what << ": " << text;
            for (const std::string& change : changes)
                EXPECT_FALSE(BreaksTheLine(change)) << c.what << ": " << change;
            taken.clear();
        }
    });
}

TEST_F(GtkEditFieldsTest, ReturnAndKeypadEnterReachTheFieldAndTheWindowAsEnter) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](KeyWindow& window) {
        edit->setFocused();
        ASSERT_TRUE(waitFor([&] { return edit->isFocused(); }));
        window.keys.clear();
        ASSERT_TRUE(pressAndSettle(window, XK_Return));
        EXPECT_EQ(takeKeys(window), (Lines{"edit 1000005", "window 1000005"}));
        ASSERT_TRUE(pressAndSettle(window, XK_KP_Enter));
        EXPECT_EQ(takeKeys(window), (Lines{"edit 1000005", "window 1000005"}));
        // Letters stay in the field.
        ASSERT_TRUE(pressAndSettle(window, XK_q));
        EXPECT_EQ(takeKeys(window), Lines{});
        EXPECT_EQ(edit->text(), "q");
    });
}

TEST_F(GtkEditFieldsTest, FunctionKeysAndEscapeGoToTheToolkit) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](KeyWindow& window) {
        edit->setFocused();
        ASSERT_TRUE(waitFor([&] { return edit->isFocused(); }));
        window.keys.clear();
        ASSERT_TRUE(pressAndSettle(window, XK_F5));
        EXPECT_EQ(takeKeys(window), (Lines{"edit 1000034", "window 1000034"}));
        ASSERT_TRUE(pressAndSettle(window, XK_Escape));
        EXPECT_EQ(takeKeys(window), (Lines{"edit 1000000", "window 1000000"}));
    });
}

TEST_F(GtkEditFieldsTest, TabLeavesTheOneLineFieldButStaysInTheMultiLineEditor) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](KeyWindow& window) {
        edit->setFocused();
        ASSERT_TRUE(waitFor([&] { return edit->isFocused(); }));
        window.keys.clear();
        press(XK_Tab);
        // The window's traversal moves the focus on to the multi-line editor.
        EXPECT_TRUE(waitFor([&] { return text->isFocused(); }));
        EXPECT_EQ(takeKeys(window), (Lines{"edit 1000001", "window 1000001"}));
        ASSERT_TRUE(window.anyFocusWidget().has_value());
        EXPECT_EQ(window.anyFocusWidget()->nwidget(), text);
        press(XK_Tab);
        press(XK_Return);
        press(XK_z);
        EXPECT_TRUE(waitFor([&] { return text->text() == "\t\nz"; }));
        EXPECT_TRUE(text->isFocused());
        EXPECT_EQ(takeKeys(window), Lines{});
    });
}

TEST_F(GtkEditFieldsTest, AnInPlaceEditorReportsItsTextOnReturnAndGivesTheFocusBack) {
    ASSERT_TRUE(kvtest::HasXTest());
    std::vector<std::optional<std::string>> results;
    run([&](KeyWindow& window) {
        edit->setFocused();
        ASSERT_TRUE(waitFor([&] { return edit->isFocused(); }));
        auto* editor = new ui::InlineEdit(window, {10, 120, 100, 22}, "abc", false, -1);
        editor->resultSignal.connect(
            [&results](const std::optional<std::string>& r) { results.push_back(r); });
        ASSERT_TRUE(waitFor([&] { return editor->isFocused(); }));
        press(XK_d);
        press(XK_Return);
        EXPECT_TRUE(waitFor([&] { return !results.empty(); }));
        EXPECT_TRUE(waitFor([&] { return edit->isFocused(); }));
        // Return ended the editor: the window never saw it.
        for (const std::string& k : window.keys)
            EXPECT_NE(k, "window 1000005");
    });
    EXPECT_EQ(results, (std::vector<std::optional<std::string>>{"abcd"}));
}

TEST_F(GtkEditFieldsTest, TheCalendarShowsTheDateItIsGiven) {
    run([&](KeyWindow& window) {
        auto* calendar = new ui::NCalendarCtrl(window);
        window.windowLayout()->addFixed(new ui::NItem(calendar), 80);
        int changes = 0;
        calendar->changed.connect([&changes] { ++changes; });
        calendar->setSelectedDate(Date{29, 2, 2024});
        EXPECT_EQ(calendar->selectedDate(), (Date{29, 2, 2024}));
        calendar->setSelectedDate(Date{0, 2, 2024});
        EXPECT_EQ(calendar->selectedDate(), Date::null());
        EXPECT_EQ(changes, 0);
        EXPECT_GT(calendar->defaultWidth(), 50);
        EXPECT_GT(calendar->defaultHeight(), 50);
    });
}

// A click into a field inside a toolkit box: the field takes the keyboard focus from the toolkit
// widget that had it, and the press, which the field leaves unhandled, reaches the box in the
// field's coordinates.
TEST(GtkNativeGlueTest, AClickInAFieldTakesTheFocusAndBubblesToTheEnclosingWidget) {
    ASSERT_TRUE(kvtest::HasXTest());
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    kvtest::Journal journal = kvtest::NewJournal();
    bool focused = false;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
        auto* box = new kvtest::InputBox(window, "box", journal);
        auto* field = new ui::NEdit("text", window);
        box->layout->addFixed(new ui::NItem(field), 24);
        auto* other = new kvtest::InputWidget(window, "other", journal, {});
        window.setWindowLayout(new ui::VLayout(&window));
        window.windowLayout()->addFixed(new ui::WidgetItem(box), 40);
        window.windowLayout()->addFixed(other, 40);
        window.showWindow(true);
        AppRunModal([&] {
            return !(window.isWindowActivated() && window.clientSize().width > 0) &&
                   !testApp.timedOut();
        });
        window.updateLayout();
        other->setFocused();
        // The test box places nothing inside it: the field is placed here.
        field->setRect({0, 0, 200, 24});
        const ui::Rect rect = field->rect();
        // The press must find the entry where the layout put it.
        GtkWidget* entry = FindEntry(GTK_WIDGET(ui::ToGtkWindow(window.windowId())));
        ASSERT_NE(entry, nullptr);
        AppRunModal([&] {
            GtkAllocation allocation{};
            gtk_widget_get_allocation(entry, &allocation);
            return !(allocation.width == int(rect.width) && gtk_widget_get_mapped(entry)) &&
                   !testApp.timedOut();
        });
        journal->clear();
        const ui::Point at = window.toScreen(ui::Point{rect.x + 10, rect.y + 5});
        kvtest::FakePointerMove(int(at.x), int(at.y));
        kvtest::FakeButton(1, true);
        kvtest::FakeButton(1, false);
        AppRunModal([&] { return !field->isFocused() && !testApp.timedOut(); });
        focused = field->isFocused() && window.focusWidget() == nullptr;
        window.closeWindow();
    }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_TRUE(focused);
    // Pointer crossings are not what this test is about.
    Lines seen;
    for (const std::string& line : *journal)
        if (line.find(" move ") == std::string::npos && line.find("enter") == std::string::npos &&
            line.find("leave") == std::string::npos)
            seen.push_back(line);
    EXPECT_EQ(seen, (Lines{"box down 10,5", "other focus lost"}));
}

TEST(GtkEditCommands, TheEditingKeysOfAFieldMapToToolkitKeys) {
    const struct {
        guint keyval;
        guint state;
        int key;
    } cases[] = {
        {GDK_KEY_Up, 0, ui::Key_Up},
        {GDK_KEY_Down, 0, ui::Key_Down},
        {GDK_KEY_Page_Up, 0, ui::Key_PageUp},
        {GDK_KEY_Page_Down, 0, ui::Key_PageDown},
        {GDK_KEY_Return, 0, ui::Key_Enter},
        {GDK_KEY_KP_Enter, 0, ui::Key_Enter},
        {GDK_KEY_Escape, 0, ui::Key_Escape},
        {GDK_KEY_Tab, 0, ui::Key_Tab},
        {GDK_KEY_Tab, GDK_SHIFT_MASK, ui::Key_Backtab},
        {GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK, ui::Key_Backtab},
        {GDK_KEY_Delete, 0, ui::Key_Delete},
        {GDK_KEY_F1, 0, ui::Key_F1},
        {GDK_KEY_F12, 0, ui::Key_F1 + 11},
        // Keys the field keeps for itself.
        {GDK_KEY_F13, 0, 0},
        {GDK_KEY_Left, 0, 0},
        {GDK_KEY_Home, 0, 0},
        {GDK_KEY_BackSpace, 0, 0},
        {GDK_KEY_a, 0, 0},
    };
    for (const auto& c : cases) {
        GdkEventKey event{};
        event.type = GDK_KEY_PRESS;
        event.keyval = c.keyval;
        event.state = c.state;
        EXPECT_EQ(ui::EditCommandKey(event), c.key) << gdk_keyval_name(c.keyval);
    }
}

} // namespace
