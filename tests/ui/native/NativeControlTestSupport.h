/*
 * Builds the window that the native-control tests run against and records what reaches its
 * widgets. The box, the edit field and the plain widget write to one shared journal, so a test
 * sees the order of events across them. A test sets handledKeys or handlePresses, sends an event
 * or moves the focus, then compares take() with the lines it expects.
 */
#pragma once

#include "support/QueuePump.h"
#include "support/ui/FakeNativeViews.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/widgets/NEdit.h"
#include "ui/windows/InputWidget.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kvtest {

// An edit field that journals the keys and presses it gets and handles those it is told to.
class JournalEdit : public ui::NEdit {
public:
    JournalEdit(ui::Window& window, Journal journal)
        : ui::NEdit("", window), m_journal(std::move(journal)) {}

    // Writes handled both ways, so a key missing from handledKeys clears an earlier mark.
    void onKeyDown(const KeyEvent& e) override {
        e.handled = handledKeys.count(e.key) != 0;
        m_journal->push_back("edit key " + InputWidget::Hex(e.key));
    }
    void onMouseDown(const MouseEvent& e) override { press("down", e); }
    void onMouseDoubleClick(const MouseEvent& e) override { press("double", e); }
    void onSetFocus() override {
        m_journal->push_back("edit focus");
        ui::NEdit::onSetFocus();
    }
    void onKillFocus() override {
        m_journal->push_back("edit focus lost");
        ui::NEdit::onKillFocus();
    }
    // The cast is unchecked: edit() must be a FakeEditView.
    FakeEditView& view() const { return static_cast<FakeEditView&>(edit()); }

    std::set<int> handledKeys;
    bool handlePresses = false;

private:
    void press(const std::string& what, const MouseEvent& e) {
        e.handled = handlePresses;
        m_journal->push_back("edit " + what + " " + std::to_string(e.button) + " " +
                             std::to_string(e.x) + "," + std::to_string(e.y));
    }

    Journal m_journal;
};

// A shown window whose layout holds a journalling box around an edit field and a plain widget
// beside it.
class NativeControlTest : public testing::Test {
protected:
    NativeControlTest() {
        box = new InputBox(window, "box", journal);
        edit = new JournalEdit(window, journal);
        box->layout->addFixed(new ui::NItem(edit), 20);
        other = new InputWidget(window, "other", journal, {});
        window.setWindowLayout(new ui::VLayout(&window));
        window.windowLayout()->addFixed(new ui::WidgetItem(box), 40);
        window.windowLayout()->addFixed(other, 20);
        window.showWindow(true);
        // Drops what building and showing the window journalled, so a test starts with an empty
        // journal.
        journal->clear();
    }
    std::vector<std::string> take() {
        std::vector<std::string> lines = *journal;
        journal->clear();
        return lines;
    }
    FakeWindowBackend& backend() { return testApp.platform().backend(window); }
    // Runs everything posted so far.
    void drain() {
        bool drained = false;
        // Queued behind the earlier posts, so once the flag is set they have run.
        testApp.app().post([&drained] { drained = true; });
        // A failed ASSERT leaves only drain(); the calling test goes on.
        ASSERT_TRUE(PumpUntil([&drained] { return drained; }, kAnswerMs));
    }

    UiTestApp testApp;
    Journal journal = NewJournal();
    Journal windowJournal = NewJournal();
    // Declared after testApp and windowJournal, so it is built after them and destroyed first.
    TestWindow window{"w", windowJournal};
    InputBox* box = nullptr;
    JournalEdit* edit = nullptr;
    InputWidget* other = nullptr;
};

} // namespace kvtest
