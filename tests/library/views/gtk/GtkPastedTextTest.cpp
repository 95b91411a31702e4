#include "../../FakeLibraryDevice.h"
#include "OneListWindow.h"
#include "library/dialogs/PropertiesDlg.h"
#include "library/document/LibraryDoc.h"
#include "library/tree/TypePatchGroup.h"
#include "library/views/VoicesListView.h"
#include "midi/dumps/PatchDump.h"
#include "ui/app/Application.h"
#include "ui/services/SystemServices.h"
#include "ui/widgets/AnyWidget.h"
#include "ui/widgets/NEdit.h"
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
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

namespace {

// The road a text takes in: the list's editor over the name (the Rename command) or over the
// comment (a double click), or Patch Properties' Name or Comments.
enum class Road { RenameCell, CommentCell, PropertiesName, PropertiesComments };

struct Pasted {
    const char* what;
    const char* text;    // on the clipboard, as copied from a text file or a web page
    std::string name;    // the 8-byte name field stored after the paste
    std::string comment; // the comment stored after the paste
};

const Road kRoads[] = {Road::RenameCell, Road::CommentCell, Road::PropertiesName,
                       Road::PropertiesComments};

const Pasted kPasted[] = {
    {"LineEnd", "Soft\n", "Soft    ", "Soft "},
    {"TabAndLineFeed", "A\tB\nC", "A B C   ", "A B C"},
    // The clipboard hands text over with line feeds alone: CR LF comes in as one line end.
    {"CarriageReturnLineFeed", "Gig\r\nSet", "Gig Set ", "Gig Set"},
};

void PrintTo(const Pasted& pasted, std::ostream* out) {
    *out << pasted.what;
}

using Param = std::tuple<Road, Pasted>;

std::string RoadName(Road road) {
    switch (road) {
    case Road::RenameCell:
        return "RenameCell";
    case Road::CommentCell:
        return "CommentCell";
    case Road::PropertiesName:
        return "PropertiesName";
    case Road::PropertiesComments:
        return "PropertiesComments";
    }
    return {};
}

// The name field of a test patch as it is stored, every byte of it.
std::string StoredName(const PatchDump& patch) {
    const auto data = patch.front().dataArea();
    return {data.begin(), data.begin() + 8};
}

bool HasControlByte(const std::string& bytes) {
    return std::ranges::any_of(bytes, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

class GtkPastedText : public testing::TestWithParam<Param> {
protected:
    GtkPastedText() { SetSysexFormat(&format); }
    ~GtkPastedText() override { SetSysexFormat(nullptr); }

    bool waitFor(const std::function<bool()>& done) { return kvtest::RunUntil(testApp, done); }

    // As a user pastes over a field's text: Ctrl+A, Ctrl+V, then Return once the field shows the
    // paste (the clipboard answers through the loop).
    void pasteInto(const ui::NEdit& field) {
        const std::string before = field.text();
        CopyToClipboard(std::get<Pasted>(GetParam()).text);
        kvtest::PressKey(XK_a, XK_Control_L);
        kvtest::PressKey(XK_v, XK_Control_L);
        waitFor([&] { return field.text() != before; });
        kvtest::GtkTestApp::settleDisplay();
        kvtest::PressKey(XK_Return);
    }

    // Pastes into the dialog's box once the dialog shows, with the keyboard on its window.
    void pasteInto(PropertiesDlg& dlg, bool name) {
        EditBox* box = kvtest::FocusPropertiesBox(testApp, dlg, name);
        pasteInto(*box->ctrl);
        waitFor([&] { return !dlg.isModal(); });
        if (dlg.isModal())
            dlg.endDialog(ui::ModalCancel);
    }

    // Opens the cell's editor (the Rename command or a double click on the comment), pastes
    // into it and ends it with Return.
    void pasteIntoTheCell(ui::Window& w, bool name) {
        VoicesListView& list = *window->list;
        if (name) {
            list.editName();
        } else {
            const kvtest::LongDoubleClickTime longDoubleClicks;
            const ui::Point at = kvtest::TableCellOnScreen(
                list.viewportHandle(), list.itemRect(0, list.library()->getCommentColumn()));
            kvtest::FakePointerMove(int(at.x), int(at.y));
            kvtest::GtkTestApp::settleDisplay();
            for (int i = 0; i < 2; ++i) {
                kvtest::FakeButton(1, true);
                kvtest::FakeButton(1, false);
            }
        }
        waitFor([&] {
            return list.isEditing() && kvtest::TableWindowFocusesAnEntry(list.viewportHandle());
        });
        kvtest::GtkTestApp::settleDisplay();
        testApp.drainQueue();
        const std::optional<ui::AnyWidget> focused = w.anyFocusWidget();
        const auto* editor = focused ? dynamic_cast<ui::NEdit*>(focused->nwidget()) : nullptr;
        ASSERT_NE(editor, nullptr);
        pasteInto(*editor);
        waitFor([&] { return !list.isEditing(); });
    }

    kvtest::LibraryTestFormat format;
    kvtest::FakeLibraryDevice device;
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    kvtest::OneListWindow* window = nullptr;
};

// Whatever road it takes, a pasted line end or tab is stored as a space: the name and the
// comment keep no control byte and stay on one line.
TEST_P(GtkPastedText, StoresNoLineEndOrTab) {
    ASSERT_TRUE(kvtest::HasXTest());
    const Road road = std::get<Road>(GetParam());
    const Pasted& pasted = std::get<Pasted>(GetParam());
    const bool intoTheName = road == Road::RenameCell || road == Road::PropertiesName;
    std::string name;
    std::string shownName;
    std::string comment;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>(
        [&](ui::Window& w) {
            auto group = std::make_unique<TypePatchGroup>(&device, "Patches", 7);
            group->addPatchDump(kvtest::MakePatch(device, "One"))->m_comment = "note";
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
            if (road == Road::RenameCell || road == Road::CommentCell) {
                pasteIntoTheCell(w, intoTheName);
            } else {
                app.post([&] {
                    auto* dlg = dynamic_cast<PropertiesDlg*>(ui::getWindow(app.activeDialogId()));
                    ASSERT_NE(dlg, nullptr);
                    pasteInto(*dlg, intoTheName);
                });
                window->list->selectedPatchesProperties();
            }
            name = StoredName(window->patch());
            shownName = window->patch().name();
            comment = window->patch().m_comment;
            w.closeWindow();
        },
        [&]() -> ui::Window* { return window = new kvtest::OneListWindow(device); }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_FALSE(HasControlByte(intoTheName ? name : comment));
    EXPECT_EQ(intoTheName ? name : comment, intoTheName ? pasted.name : pasted.comment);
    // The other text is left as it was.
    EXPECT_EQ(intoTheName ? comment : shownName, intoTheName ? "note" : "One");
}

INSTANTIATE_TEST_SUITE_P(Roads, GtkPastedText,
                         testing::Combine(testing::ValuesIn(kRoads), testing::ValuesIn(kPasted)),
                         [](const testing::TestParamInfo<Param>& info) {
                             return RoadName(std::get<Road>(info.param)) +
                                    std::get<Pasted>(info.param).what;
                         });

} // namespace
