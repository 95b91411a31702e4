#include "../../FakeLibraryDevice.h"
#include "OneListWindow.h"
#include "library/dialogs/PropertiesDlg.h"
#include "library/document/LibraryDoc.h"
#include "library/tree/TypePatchGroup.h"
#include "library/views/LibraryView.h"
#include "library/views/VoicesListView.h"
#include "midi/dumps/PatchDump.h"
#include "ui/app/Application.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/edits/EditBox.h"

#include "support/gtk/GtkLists.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"
#include "ui_dialogs/gtk/lists/ListWindows.h"

#include <X11/keysym.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// How the user leaves the comment as it is: Return in the list's comment editor opened by a
// double click, or Return in Patch Properties, untouched or after typing onto the name.
enum class Road { Cell, Properties, PropertiesAfterTheName };

struct Untouched {
    const char* what;
    Road road;
    std::string comment; // the stored bytes
    std::string shown;   // what Patch Properties shows of them
};

void PrintTo(const Untouched& untouched, std::ostream* out) {
    *out << untouched.what;
}

class GtkUntouchedComment : public testing::TestWithParam<Untouched> {
protected:
    GtkUntouchedComment() { SetSysexFormat(&format); }
    ~GtkUntouchedComment() override { SetSysexFormat(nullptr); }

    bool waitFor(const std::function<bool()>& done) { return kvtest::RunUntil(testApp, done); }

    // Presses the keys in the dialog once it shows, with the keyboard on its window.
    void typeInto(PropertiesDlg& dlg, bool ontoTheName) {
        waitFor([&] { return dlg.isWindowVisible() && dlg.clientSize().width > 0; });
        const ui::Rect frame = dlg.windowRect();
        kvtest::FakePointerMove(int(frame.x + frame.width / 2), int(frame.y + frame.height / 2));
        kvtest::FocusWindow(kvtest::XidOf(dlg.windowId()));
        waitFor([&] { return dlg.isWindowActivated(); });
        EditBox* box = ontoTheName ? dlg.nameBox : dlg.commentsBox;
        box->ctrl->setFocused();
        waitFor([&] { return box->ctrl->isFocused(); });
        kvtest::GtkTestApp::settleDisplay();
        testApp.drainQueue();
        shownInDialog = dlg.commentsBox->text();
        if (ontoTheName) {
            kvtest::PressKey(XK_End);
            kvtest::TypeText("X");
        }
        kvtest::PressKey(XK_Return);
        waitFor([&] { return !dlg.isModal(); });
        if (dlg.isModal())
            dlg.endDialog(ui::ModalCancel);
    }

    kvtest::LibraryTestFormat format;
    kvtest::FakeLibraryDevice device;
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    kvtest::OneListWindow* window = nullptr;
    std::string shownInDialog;
};

// A comment in another encoding, or damaged, that the user leaves as it is stays byte for byte,
// and the document is not marked for it; Patch Properties shows it whole.
TEST_P(GtkUntouchedComment, KeepsItsBytesAndLeavesTheDocumentUnmarked) {
    ASSERT_TRUE(kvtest::HasXTest());
    const Untouched& c = GetParam();
    std::string comment;
    std::string name;
    int marked = -1;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>(
        [&](ui::Window& w) {
            auto group = std::make_unique<TypePatchGroup>(&device, "Patches", 7);
            group->addPatchDump(kvtest::MakePatch(device, "One"))->m_comment = c.comment;
            window->list = new VoicesListView(*window, nullptr);
            window->show(std::make_unique<LibraryDoc>(std::move(group)));
            kvtest::ShowListWindow(testApp, w, *window->list, {40, 40});
            // Wide enough for the comment column, the last; the keys go to this window.
            w.setClientSize(ui::Size{760, 240});
            kvtest::FocusWindow(kvtest::XidOf(w.windowId()));
            waitFor([&] { return w.isWindowActivated(); });
            waitFor([&] { return w.clientSize().width >= 760; });
            kvtest::LayOutList(testApp, w, *window);
            window->list->setCurSel(0, {0});
            if (c.road == Road::Cell) {
                const kvtest::LongDoubleClickTime longDoubleClicks;
                const int column = window->list->library()->getCommentColumn();
                const ui::Point at = kvtest::TableCellOnScreen(window->list->viewportHandle(),
                                                               window->list->itemRect(0, column));
                kvtest::FakePointerMove(int(at.x), int(at.y));
                kvtest::GtkTestApp::settleDisplay();
                for (int i = 0; i < 2; ++i) {
                    kvtest::FakeButton(1, true);
                    kvtest::FakeButton(1, false);
                }
                waitFor([&] {
                    return window->list->isEditing() &&
                           kvtest::TableWindowFocusesAnEntry(window->list->viewportHandle());
                });
                kvtest::GtkTestApp::settleDisplay();
                testApp.drainQueue();
                kvtest::PressKey(XK_Return);
                waitFor([&] { return !window->list->isEditing(); });
            } else {
                app.post([&] {
                    auto* dlg = dynamic_cast<PropertiesDlg*>(ui::getWindow(app.activeDialogId()));
                    ASSERT_NE(dlg, nullptr);
                    typeInto(*dlg, c.road == Road::PropertiesAfterTheName);
                });
                window->list->selectedPatchesProperties();
            }
            comment = window->patch().m_comment;
            name = window->patch().name();
            marked = window->marked;
            w.closeWindow();
        },
        [&]() -> ui::Window* { return window = new kvtest::OneListWindow(device); }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_EQ(comment, c.comment);
    const bool renamed = c.road == Road::PropertiesAfterTheName;
    EXPECT_EQ(name, renamed ? "OneX" : "One");
    EXPECT_EQ(marked, renamed ? 1 : 0);
    if (c.road != Road::Cell)
        EXPECT_EQ(shownInDialog, c.shown);
}

const std::string kLatin1 = "Fl\xFCgel"; // "Flügel" as another program stores it
// A sequence cut short, a byte that begins none, a continuation byte on its own.
const std::string kDamaged = "Pad \xE2\x82 \xFF \x80!";

INSTANTIATE_TEST_SUITE_P(
    Roads, GtkUntouchedComment,
    testing::Values(Untouched{"Latin1ReturnInTheCell", Road::Cell, kLatin1, ""},
                    Untouched{"DamagedReturnInTheCell", Road::Cell, kDamaged, ""},
                    Untouched{"Latin1OkInProperties", Road::Properties, kLatin1, "Fl\u00FCgel"},
                    Untouched{"DamagedOkInProperties", Road::Properties, kDamaged,
                              "Pad \u00E2\u0082 \u00FF \u0080!"},
                    Untouched{"Latin1OkInPropertiesAfterANewName", Road::PropertiesAfterTheName,
                              kLatin1, "Fl\u00FCgel"}),
    [](const testing::TestParamInfo<Untouched>& info) { return std::string(info.param.what); });

} // namespace
