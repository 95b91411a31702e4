#include "ui/dialogs/Dialog.h"

#include "support/ui/UiTestApp.h"
#include "ui/dialogs/TestDialog.h"
#include "ui/windows/WindowPrivate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A dialog whose native window is destroyed from outside while it runs cannot stay: it ends
// with Cancel in every mode, whether or not it would have accepted Cancel, and whoever waits
// for its result hears it.
namespace {

using kvtest::Journal;
using kvtest::TestDialog;
using kvtest::TestWindow;
using Lines = std::vector<std::string>;

enum class Mode { Modal, Sheet, Floating };

struct LossCase {
    const char* name;
    Mode mode;
    bool refusesCancel;
};

TEST(DialogNativeLossTest, ADialogWhoseNativeWindowIsDestroyedWhileItRunsEndsWithCancel) {
    const LossCase cases[] = {
        {"modal", Mode::Modal, false},       {"modal refusing Cancel", Mode::Modal, true},
        {"sheet", Mode::Sheet, false},       {"sheet refusing Cancel", Mode::Sheet, true},
        {"floating", Mode::Floating, false},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::UiTestApp testApp;
        Application& app = testApp.app();
        TestWindow main{"main", kvtest::NewJournal()};
        main.showWindow(true);
        Journal journal = kvtest::NewJournal();
        TestDialog dialog("d", journal);
        if (c.refusesCancel)
            dialog.refused = {ui::ModalCancel};
        int result = 0;
        auto destroy = [&] { testApp.platform().backend(dialog).destroyFromOutside(); };
        if (c.mode == Mode::Modal) {
            app.post(destroy);
            result = dialog.doModal();
            EXPECT_FALSE(testApp.platform().loopTimedOut);
        } else {
            if (c.mode == Mode::Sheet)
                dialog.beginModal([&result](int r) { result = r; });
            else
                dialog.showModeless();
            destroy();
        }
        if (c.mode != Mode::Floating)
            EXPECT_EQ(result, ui::ModalCancel);
        EXPECT_TRUE(dialog.isDismissed());
        EXPECT_FALSE(dialog.isModal() || dialog.isSheet());
        EXPECT_EQ(app.activeDialogId(), nullptr);
        EXPECT_FALSE(main.priv().inputBlocked);
        // The dialog was not asked: it could not have stayed.
        EXPECT_TRUE(journal->empty());
    }
}

} // namespace
