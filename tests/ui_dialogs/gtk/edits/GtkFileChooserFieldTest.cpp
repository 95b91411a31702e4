/*
 * Takes a FileChooser through one continuous session: browse for a file, open the history, and
 * pick the earlier file from it. The file prompt is replaced by a canned answer, while the clicks
 * and keys are synthetic X input. Each step relies on the state the previous one left, so the
 * scenario waits for each effect before it sends more input.
 */
#include "ui_dialogs/edits/FileChooser.h"

#include "ui/widgets/ImageWidgets.h"
#include "ui/windows/Window.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/ui/AnsweringFilePanels.h"

#include <X11/keysym.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Real clicks on the chooser's buttons under X: the browse button runs the (answering) file
// prompt, the drop-down button offers the history, and keys in the field choose from it.
class GtkFileChooserFieldTest : public testing::Test {
protected:
    void run(const std::function<void(ui::Window&)>& scenario) {
        kvtest::RunWithWidget(
            testApp,
            [&](ui::Window& window) {
                box = new FileChooser("/banks/old.syx", "Open bank", "Banks (*.syx)", "gtk-bank",
                                      window);
                return box;
            },
            scenario);
        EXPECT_FALSE(testApp.timedOut());
    }
    bool waitFor(const std::function<bool()>& done) { return kvtest::RunUntil(testApp, done); }
    // A press and release of the first button at the widget's middle.
    static void click(ui::Window& window, const ui::Widget& widget) {
        // The middle is worked out in window coordinates and then moved to the screen, where the
        // pointer lives: a rect at 10,20 sized 30 by 16 gives 25,28 before the conversion.
        const ui::Rect r = widget.rect();
        const ui::Point at = window.toScreen(ui::Point{r.x + r.width / 2, r.y + r.height / 2});
        kvtest::FakePointerMove(int(at.x), int(at.y));
        kvtest::FakeButton(1, true);
        kvtest::FakeButton(1, false);
    }

    kvtest::GtkTestApp testApp;
    kvtest::AnsweringFilePanels panels;
    // Set by the factory in `run`; null before that.
    FileChooser* box = nullptr;
};

TEST_F(GtkFileChooserFieldTest, BrowsingSetsTheChosenFileAndTheDropDownOffersTheHistory) {
    ASSERT_TRUE(kvtest::HasXTest());
    Lines completed;
    run([&](ui::Window& window) {
        box->completed.connect([&completed](const std::string& s) { completed.push_back(s); });
        // Must be set before the click, because the prompt takes its answer from here.
        panels.answer = "/banks/new.syx";
        click(window, box->browseButton());
        ASSERT_TRUE(waitFor([&] { return box->text() == "/banks/new.syx"; }));
        EXPECT_EQ(panels.requests.size(), 1u);
        EXPECT_TRUE(waitFor([&] { return box->ctrl->isFocused(); }));
        // The newest path comes first, and the path the box was constructed with follows it.
        EXPECT_EQ(box->readHistory(), (Lines{"/banks/new.syx", "/banks/old.syx"}));
        click(window, box->arrowButton());
        ASSERT_TRUE(waitFor([&] { return box->completer().isWindowVisible(); }));
        EXPECT_EQ(box->completer().list().items, (Lines{"/banks/new.syx", "/banks/old.syx"}));
        // With no row current yet, Up goes straight to the last one: row 1 of two,
        // "/banks/old.syx".
        kvtest::PressKey(XK_Up);
        ASSERT_TRUE(waitFor([&] { return box->completer().list().curSel() == 1; }));
        kvtest::PressKey(XK_Return);
        ASSERT_TRUE(waitFor([&] { return !completed.empty(); }));
        EXPECT_EQ(box->text(), "/banks/old.syx");
        EXPECT_FALSE(box->completer().isWindowVisible());
    });
    // One entry only: the signal was connected before browsing, so this also shows that browsing
    // does not emit it and choosing a row does.
    EXPECT_EQ(completed, (Lines{"/banks/old.syx"}));
}

} // namespace
