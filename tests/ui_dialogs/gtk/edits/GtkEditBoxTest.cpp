/*
 * Drives an EditBox and its pop-up list with synthetic key presses. Each test passes a scenario to
 * the fixture's `run`, which builds the box in a window and hands control to the scenario. X
 * delivers the keys asynchronously, so a scenario waits for the focus before it types and for the
 * visible result of a key before it checks further. The parameterised test repeats the opening and
 * closing with different list lengths while it collects GTK's messages.
 */
#include "ui_dialogs/edits/EditBox.h"

#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/windows/Window.h"

#include "support/gtk/GtkComplaints.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/gtk/ScenarioSteps.h"

#include <X11/keysym.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Keys typed into a real entry under X: the pop-up never has the focus, so the list keys
// must come to it from the field.
class GtkEditBoxTest : public testing::Test {
protected:
    void run(const std::function<void(ui::Window&)>& scenario) {
        kvtest::RunWithWidget(
            testApp,
            [&](ui::Window& window) {
                box = new EditBox(window);
                // The callback ignores the typed text, so the list holds the same three rows
                // whatever the field contains.
                box->setCompleterData([](std::string_view) {
                    return Lines{"Piano", "Organ", "Pad"};
                });
                return box;
            },
            scenario);
        EXPECT_FALSE(testApp.timedOut());
    }
    bool waitFor(const std::function<bool()>& done) { return kvtest::RunUntil(testApp, done); }
    static void press(unsigned long keysym, unsigned long modifier = 0) {
        kvtest::PressKey(keysym, modifier);
    }

    // Must stay declared before `app`, which is initialised from it: members are built in
    // declaration order.
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    // Null until `run` has called its widget factory, so only a scenario may use it.
    EditBox* box = nullptr;
};

TEST_F(GtkEditBoxTest, AltDownOpensTheListArrowsMoveInItAndReturnChoosesTheRow) {
    ASSERT_TRUE(kvtest::HasXTest());
    Lines completed;
    run([&](ui::Window&) {
        box->completed.connect([&completed](const std::string& s) { completed.push_back(s); });
        box->ctrl->setFocused();
        // A failed ASSERT in here leaves only the scenario lambda; whatever follows `run` in the
        // test body still executes.
        ASSERT_TRUE(waitFor([&] { return box->ctrl->isFocused(); }));
        press(XK_Down, XK_Alt_L);
        ASSERT_TRUE(waitFor([&] { return box->completer().isWindowVisible(); }));
        // The focus stays in the field.
        EXPECT_TRUE(box->ctrl->isFocused());
        press(XK_Down);
        press(XK_Down);
        // No row is current when the list opens, so two Downs go to row 0 and then row 1.
        ASSERT_TRUE(waitFor([&] { return box->completer().list().curSel() == 1; }));
        press(XK_Up);
        press(XK_Up);
        // Up wraps at the top: from row 1 to row 0, then to row 2, the last one, "Pad".
        ASSERT_TRUE(waitFor([&] { return box->completer().list().curSel() == 2; }));
        press(XK_Return);
        ASSERT_TRUE(waitFor([&] { return !completed.empty(); }));
        // Checked without another wait: by the time the signal is seen, the pop-up must already be
        // hidden and the field filled.
        EXPECT_FALSE(box->completer().isWindowVisible());
        EXPECT_EQ(box->text(), "Pad");
        EXPECT_EQ(completed, (Lines{"Pad"}));
    });
}

TEST_F(GtkEditBoxTest, EscapeInTheFieldHidesTheList) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](ui::Window&) {
        box->ctrl->setFocused();
        ASSERT_TRUE(waitFor([&] { return box->ctrl->isFocused(); }));
        box->showCompleter("");
        ASSERT_TRUE(waitFor([&] { return box->completer().isWindowVisible(); }));
        press(XK_Escape);
        EXPECT_TRUE(waitFor([&] { return !box->completer().isWindowVisible(); }));
    });
}

// The drop-down lays out its list without GTK complaining, however few entries it shows: a
// scroll bar always shown beside one to three rows got less than its least height
// ("gtk_box_gadget_distribute: assertion 'size >= 0' failed in GtkScrollbar").
class GtkEditBoxDropDownTest : public GtkEditBoxTest, public testing::WithParamInterface<int> {};

TEST_P(GtkEditBoxDropDownTest, OpensWithoutAComplaint) {
    ASSERT_TRUE(kvtest::HasXTest());
    const int entries = GetParam();
    // Lives around the whole of `run`, so messages from building, opening and closing the list are
    // all counted.
    kvtest::GtkComplaints complaints;
    run([&](ui::Window&) {
        // Replaces the fixture's three names with as many rows as the parameter asks for; 2 gives
        // "Entry 1" and "Entry 2".
        box->setCompleterData([entries](std::string_view) {
            Lines lines;
            for (int i = 0; i < entries; ++i)
                lines.push_back("Entry " + std::to_string(i + 1));
            return lines;
        });
        box->ctrl->setFocused();
        ASSERT_TRUE(waitFor([&] { return box->ctrl->isFocused(); }));
        box->showCompleter("");
        ASSERT_TRUE(waitFor([&] { return box->completer().isWindowVisible(); }));
        // Lets the opened list finish its layout before the test goes on, since the complaint
        // would come from that layout.
        kvtest::GtkTestApp::settleDisplay();
        EXPECT_EQ(box->completer().list().rows(), entries);
        press(XK_Escape);
        EXPECT_TRUE(waitFor([&] { return !box->completer().isWindowVisible(); }));
    });
    std::string messages;
    for (const std::string& message : complaints.messages)
        messages += message + "\n";
    // The collected texts are printed on failure, as the count alone would not tell which widget
    // complained.
    EXPECT_EQ(complaints.count, 0) << messages;
}

// One to three rows are the short lists that once drew the complaint, 4 is the first length beyond
// them, and 20 and 30 stand for long lists.
INSTANTIATE_TEST_SUITE_P(Entries, GtkEditBoxDropDownTest, testing::Values(1, 2, 3, 4, 20, 30));

} // namespace
