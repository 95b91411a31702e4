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

// How the user leaves the text as it is: Return in the list's editor over its cell (opened by a
// double click on a comment, by the Rename command on a name), or Return in Patch Properties,
// untouched or after typing onto the name.
enum class Road { Cell, Properties, PropertiesAfterTheName };

// The text left as it is: the patch's comment or its name.
enum class Field { Comment, Name };

struct Untouched {
    const char* what;
    Road road;
    std::string bytes; // the stored bytes
    std::string shown; // what Patch Properties shows of them
    Field field = Field::Comment;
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
        kvtest::FocusPropertiesBox(testApp, dlg, ontoTheName);
        shownInDialog = (GetParam().field == Field::Name ? dlg.nameBox : dlg.commentsBox)->text();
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

// The name field of a test patch as it is stored, every byte of it.
std::string StoredName(const PatchDump& patch) {
    const auto data = patch.front().dataArea();
    return {data.begin(), data.begin() + 8};
}

// A comment or a name in another encoding, or damaged, that the user leaves as it is stays byte
// for byte, and the document is not marked for it; Patch Properties shows it whole.
TEST_P(GtkUntouchedComment, KeepsItsBytesAndLeavesTheDocumentUnmarked) {
    ASSERT_TRUE(kvtest::HasXTest());
    const Untouched& c = GetParam();
    const bool ofTheName = c.field == Field::Name;
    std::string comment;
    std::string name;
    int marked = -1;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>(
        [&](ui::Window& w) {
            auto group = std::make_unique<TypePatchGroup>(&device, "Patches", 7);
            group->addPatchDump(kvtest::MakePatch(device, ofTheName ? c.bytes : "One"))->m_comment =
                ofTheName ? "note" : c.bytes;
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
            if (c.road == Road::Cell && ofTheName) {
                // What the window's Rename command (F2) does.
                window->list->editName();
            } else if (c.road == Road::Cell) {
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
            }
            if (c.road == Road::Cell) {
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
            name = ofTheName ? StoredName(window->patch()) : window->patch().name();
            marked = window->marked;
            w.closeWindow();
        },
        [&]() -> ui::Window* { return window = new kvtest::OneListWindow(device); }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_EQ(comment, ofTheName ? "note" : c.bytes);
    const bool renamed = c.road == Road::PropertiesAfterTheName;
    EXPECT_EQ(name, ofTheName ? c.bytes : renamed ? "OneX" : "One");
    EXPECT_EQ(marked, renamed ? 1 : 0);
    if (c.road != Road::Cell)
        EXPECT_EQ(shownInDialog, c.shown);
}

const std::string kLatin1 = "Fl\xFCgel"; // "Flügel" as another program stores it
// A sequence cut short, a byte that begins none, a continuation byte on its own.
const std::string kDamaged = "Pad \xE2\x82 \xFF \x80!";
// Name fields as other programs fill them: NUL bytes after the name, Latin-1, a NUL inside.
const std::string kLatin1Name("Fl\xFCgel\0\0", 8);
const std::string kNulInName("Fl\xFCg\0CD\0", 8);

INSTANTIATE_TEST_SUITE_P(
    Roads, GtkUntouchedComment,
    testing::Values(
        Untouched{"Latin1ReturnInTheCell", Road::Cell, kLatin1, ""},
        Untouched{"DamagedReturnInTheCell", Road::Cell, kDamaged, ""},
        Untouched{"Latin1OkInProperties", Road::Properties, kLatin1, "Fl\u00FCgel"},
        Untouched{"DamagedOkInProperties", Road::Properties, kDamaged,
                  "Pad \u00E2\u0082 \u00FF \u0080!"},
        Untouched{"Latin1OkInPropertiesAfterANewName", Road::PropertiesAfterTheName, kLatin1,
                  "Fl\u00FCgel"},
        Untouched{"Latin1NameReturnInTheCell", Road::Cell, kLatin1Name, "", Field::Name},
        Untouched{"NameWithANulInsideOkInProperties", Road::Properties, kNulInName, "Fl\u00FCg",
                  Field::Name},
        // Line ends and tabs that another program stored: shown on one line.
        Untouched{"NameWithALineEndReturnInTheCell", Road::Cell, "Warm\nPad", "", Field::Name},
        Untouched{"NameWithALineEndOkInProperties", Road::Properties, "Warm\nPad", "Warm Pad",
                  Field::Name},
        Untouched{"CommentWithALineEndReturnInTheCell", Road::Cell, "Gig\nSet\t1", ""},
        Untouched{"CommentWithALineEndOkInProperties", Road::Properties, "Gig\r\nSet\t1",
                  "Gig  Set 1"},
        // A NUL byte, which no field holds, shown as U+FFFD with the text after it.
        Untouched{"CommentWithANulOkInProperties", Road::Properties, std::string("Gig\0Set", 7),
                  "Gig\uFFFDSet"}),
    [](const testing::TestParamInfo<Untouched>& info) { return std::string(info.param.what); });

} // namespace
