/*
 * Checks that warnings, document errors and notices raised outside the dialog code come up as
 * message boxes. The fixture installs the boxes as handlers and clears them again afterwards. Each
 * test queues a reader, raises its message and lets the reader record the box and answer OK, which
 * is what lets the blocking call return.
 */
#include "ui_dialogs/messages/MessageHooks.h"

#include "core/app/ProgramArgs.h"
#include "core/values/Document.h"
#include "midi/services/DeviceServices.h"
#include "ui/app/AppDialogs.h"
#include "ui_dialogs/messages/MessageBoxFixture.h"
#include "ui_dialogs/messages/MessageIcon.h"

#include <string>
#include <thread>

namespace {

// A document that never loads.
class FailingDocument : public Document {
public:
    void clearDocument() override {}
    bool loadDocument(Archive&) override { return false; }
    bool storeDocument(Archive&) override { return false; }
};

// What a box showed, read while it was up.
struct Seen {
    // Tells a box that never came up from one whose texts are empty.
    bool shown = false;
    std::string heading;
    std::string text;
    int icon = -1;
};

class MessageHooksTest : public kvtest::MessageBoxFixture {
protected:
    MessageHooksTest() { InstallMessageBoxes(); }
    // Runs before the base fixture destroys its application and window, so the handlers are
    // cleared while both still exist.
    ~MessageHooksTest() override {
        // No box may outlive the test in the shared process.
        SetWarningHandler({});
        Document::setErrorBox({});
        Document::setWarningBox({});
        SetInfoBoxHandler({});
    }

    // Reads the box once it is up, then answers OK.
    void readAndEnd(Seen& seen) {
        later([this, &seen] {
            ui::MessageDlg* dlg = box();
            ASSERT_NE(dlg, nullptr);
            seen.shown = true;
            seen.heading = dlg->heading;
            seen.text = dlg->text;
            for (ui::Widget* widget : dlg->widgets())
                if (auto* icon = dynamic_cast<ui::MessageIcon*>(widget))
                    seen.icon = icon->kind();
            dlg->endDialog(ui::ModalOk);
        });
    }
};

TEST_F(MessageHooksTest, ADeviceWarningShowsTheWarningBox) {
    Seen seen;
    readAndEnd(seen);
    ShowDeviceWarning("VU73 is not connected!");
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.heading, AppTitle());
    EXPECT_EQ(seen.text, "VU73 is not connected!");
    EXPECT_EQ(seen.icon, ui::MBIconWarning);
}

TEST_F(MessageHooksTest, AWarningFromAnotherThreadIsShownOnTheMainThreadWithoutWaiting) {
    std::thread worker([] { ShowDeviceWarning("Incompatible version\r\nPlease update."); });
    // Joining before anything is pumped proves that the worker does not wait for an answer: if it
    // did, this would hang, as the main thread could not show the box.
    worker.join();
    EXPECT_EQ(box(), nullptr);
    Seen seen;
    // Posted after the worker's warning, so it runs inside the loop of the box that the warning
    // opens.
    readAndEnd(seen);
    EXPECT_TRUE(kvtest::PumpUntil([&] { return seen.shown; }, kvtest::kAnswerMs));
    EXPECT_EQ(seen.heading, "Incompatible version");
    EXPECT_EQ(seen.text, "Please update.");
    EXPECT_EQ(seen.icon, ui::MBIconWarning);
}

TEST_F(MessageHooksTest, DocumentErrorsAndApplicationNoticesShowTheirBoxes) {
    Seen error;
    readAndEnd(error);
    FailingDocument doc;
    // Set by hand to get the wording for a failed load without running one.
    doc.m_loading = true;
    doc.showDocError("/tmp/x/bank.kvl");
    EXPECT_TRUE(error.shown);
    EXPECT_EQ(error.heading, "Error loading file");
    // The folder is dropped and only the file name is shown.
    EXPECT_EQ(error.text, "bank.kvl");
    EXPECT_EQ(error.icon, ui::MBIconError);

    Seen notice;
    readAndEnd(notice);
    ShowInfoBox("New version 2.0 is available!", "", nullptr);
    EXPECT_TRUE(notice.shown);
    EXPECT_EQ(notice.heading, AppTitle());
    EXPECT_EQ(notice.text, "New version 2.0 is available!");
    EXPECT_EQ(notice.icon, ui::MBIconInfo);
}

TEST_F(MessageHooksTest, TheWarningsOfALoadShowWarningBoxes) {
    Seen seen;
    readAndEnd(seen);
    Document::showWarnings(
        {{"This library is for the VU73!\r\nIt will be converted.", "VU73 File"}});
    EXPECT_TRUE(seen.shown);
    // The line break makes the first line the heading, so the title given with the warning does
    // not appear there.
    EXPECT_EQ(seen.heading, "This library is for the VU73!");
    EXPECT_EQ(seen.text, "It will be converted.");
    EXPECT_EQ(seen.icon, ui::MBIconWarning);
}

} // namespace
