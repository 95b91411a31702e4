/*
 * Checks that a multi-line edit keeps its text unchanged and emits textChanged once for each
 * change, with the whole text and on the main thread. The fixture's slot records each text in
 * `changes` and, at the same index, whether it ran on the main thread in `onMainThread`. User
 * input is imitated by altering the fake view's value and then calling the control's change
 * handler.
 */
#include "ui_dialogs/edits/TextEdit.h"

#include "ViewAccess.h"
#include "support/QueuePump.h"
#include "support/ui/FakeNativeViews.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class TextEditTest : public testing::Test {
protected:
    TextEditTest() {
        window.setWindowLayout(new ui::VLayout(&window));
        window.windowLayout()->addExpanded(new ui::WidgetItem(edit), ui::Stretch(1));
        window.setWindowRect({100, 100, 300, 200});
        edit->textChanged.connect([this](const std::string& text) {
            changes.push_back(text);
            onMainThread.push_back(std::this_thread::get_id() == mainThread);
        });
    }

    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow window;
    // Built from `window`, so it has to be declared after it.
    TextEdit* edit = new TextEdit(window);
    Lines changes;
    std::vector<bool> onMainThread;
    // Taken while the fixture is built, on the thread that also runs the test body and pumps the
    // queue.
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(TextEditTest, SetTextIsReadBackUnchanged) {
    edit->setText("two\nlines");
    EXPECT_EQ(edit->text(), "two\nlines");
    EXPECT_EQ(edit->ctrl->text(), "two\nlines");
}

TEST_F(TextEditTest, EachChangeReportGivesOneEmissionWithTheWholeText) {
    auto& view = kvtest::FakeViewOf<kvtest::FakeTextView>(*edit->ctrl);
    // Changing the value alone reports nothing; the handler called next makes the control read it.
    view.value = "ab";
    edit->ctrl->onNativeTextChanged();
    view.value = "abc";
    edit->ctrl->onNativeTextChanged();
    edit->setText("x\ny");
    EXPECT_EQ(changes, (Lines{"ab", "abc", "x\ny"}));
}

TEST_F(TextEditTest, AChangeReportedOnAnotherThreadReachesTheSlotsOnTheMainThread) {
    std::thread worker([this] { edit->ctrl->textChanged("from worker"); });
    worker.join();
    // The worker has ended by now, but its report is still queued for the main thread and is
    // delivered only while this pumps.
    ASSERT_TRUE(kvtest::PumpUntil([this] { return !changes.empty(); }, kvtest::kAnswerMs));
    EXPECT_EQ(changes, (Lines{"from worker"}));
    EXPECT_EQ(onMainThread, (std::vector<bool>{true}));
}

} // namespace
