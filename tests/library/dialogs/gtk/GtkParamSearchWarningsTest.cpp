#include "../../FakeLibraryDevice.h"
#include "library/dialogs/ParamSearchDlg.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/LibraryFolder.h"
#include "library/tree/PatchGroupList.h"
#include "library/tree/TypePatchGroup.h"
#include "midi/banks/DeviceTable.h"
#include "midi/messages/SysexFormat.h"
#include "ui/app/Application.h"
#include "ui/commands/Menu.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkHandles.h"
#include "ui_platform/menus/GtkMenuBackend.h"
#include "ui_platform/menus/GtkMenuItems.h"

#include "support/gtk/GtkComplaints.h"
#include "support/gtk/GtkLists.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/gtk/ScenarioSteps.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Opens the search dialog the factory makes over a shown window and waits until it is laid out
// on the display; the warnings and failed checks of GTK and the libraries under it (Pango's
// refusal of a text among them) meanwhile are counted.
class GtkParamSearchWarningsTest : public testing::Test {
protected:
    GtkParamSearchWarningsTest() { SetSysexFormat(&format); }
    ~GtkParamSearchWarningsTest() override { SetSysexFormat(nullptr); }

    using Make = std::function<std::unique_ptr<ParamSearchDlg>(WindowId__*)>;

    // Each dialog in turn over the window the factory makes (a plain one when none), until it
    // is shown; shown(dialog) runs then.
    void open(
        const std::vector<Make>& makes,
        const std::function<void(ParamSearchDlg&)>& shown = [](ParamSearchDlg&) {},
        const std::function<ui::Window*()>& factory = {}) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>(
            [&](ui::Window& window) {
                window.showWindow(true);
                waitFor([&] { return window.isWindowActivated(); });
                for (const Make& make : makes) {
                    std::unique_ptr<ParamSearchDlg> dlg = make(window.windowId());
                    app.post([&] {
                        waitFor(
                            [&] { return dlg->isWindowVisible() && dlg->clientSize().width > 0; });
                        kvtest::GtkTestApp::settleDisplay();
                        testApp.drainQueue();
                        shown(*dlg);
                        dlg->endDialog(ui::ModalCancel);
                    });
                    dlg->doModal();
                }
                window.closeWindow();
            },
            factory));
        app.exec();
    }
    void open(const Make& make) { open(std::vector<Make>{make}); }
    bool waitFor(const std::function<bool()>& done) { return kvtest::RunUntil(testApp, done); }

    kvtest::GtkComplaints complaints{kvtest::GtkComplaints::EveryDomain};
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    kvtest::LibraryTestFormat format;
    kvtest::FakeLibraryDevice device;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The librarian's search (Ctrl+F) over a tree with a type group and a bank group.
TEST_F(GtkParamSearchWarningsTest, TheLibrarySearchOpensWithoutAWarning) {
    LibraryFolder root(&device, "Library");
    auto types = std::make_unique<TypePatchGroup>(&device, "Patches", 7);
    types->addPatchDump(kvtest::MakePatch(device, "Organ"));
    types->addPatchDump(kvtest::MakePatch(device, "Grand"));
    root.addChild(std::move(types));
    auto bank = std::make_unique<BankPatchGroup>(&device, 0x0200);
    bank->setName("Bank B");
    bank->addPatchDump(kvtest::MakePatch(device, "Tine"));
    root.addChild(std::move(bank));
    const PatchGroupList groups(&root);
    open([&](WindowId__* parent) {
        return std::make_unique<ParamSearchDlg>(&device, &groups, "search", parent);
    });
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_EQ(complaints.count, 0) << Joined(complaints.messages);
}

// A value field's search, as the editor's controls open it.
TEST_F(GtkParamSearchWarningsTest, AValueSearchOpensWithoutAWarning) {
    DeviceTable values(nullptr, "Keys:Soft|Keys:Hard|Pads:Slow");
    ValueSearchRequest request;
    request.items = &values;
    request.max = 2;
    request.catSep = ':';
    request.getData = [] { return 0; };
    request.changeData = [](int) {};
    open([&](WindowId__* parent) { return std::make_unique<ParamSearchDlg>(request, parent); });
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_EQ(complaints.count, 0) << Joined(complaints.messages);
}

// A main window whose document, menu and menu items carry a name another program wrote in
// Latin-1.
class Latin1Window : public ui::Window {
public:
    Latin1Window() {
        addCommand(1, "Fl\xFCgel.slibkv");
        addCommand(2, "/tmp/Fl\xFCgel.slibkv")->setSuffix("6.97 KB");
        file = addMenu("&Fl\xFCgel");
        file->addCommand(*this, 1);
        file->addCommand(*this, 2);
    }
    ui::Menu* file;
};

// A library named in Latin-1 with a sound and a bank named so (as an old archive unpacks it):
// the window's title, its menus, and the Patch Browser's Name and Group cells show the names
// readable, exactly as they show the same names written in UTF-8, and no library complains of
// a text handed to it.
TEST_F(GtkParamSearchWarningsTest, Latin1NamesShowReadableInTheWindowAndTheSearch) {
    const auto library = [&](const std::string& name) {
        auto root = std::make_unique<LibraryFolder>(&device, "Library");
        auto bank = std::make_unique<BankPatchGroup>(&device, 0x0200);
        bank->setName(name + " Bank");
        bank->addPatchDump(kvtest::MakePatch(device, name));
        root->addChild(std::move(bank));
        return root;
    };
    const std::unique_ptr<LibraryFolder> latin1 = library("Fl\xFCgel");
    const std::unique_ptr<LibraryFolder> readable = library("Fl\xC3\xBCgel");
    const PatchGroupList latin1Groups(latin1.get());
    const PatchGroupList readableGroups(readable.get());
    const std::unique_ptr<LibraryFolder> other = library("Flagel");
    const PatchGroupList otherGroups(other.get());
    std::vector<std::vector<unsigned char>> pictures;
    std::string title, label;
    Latin1Window* window = nullptr;
    open(
        {[&](WindowId__* parent) {
             window->setDocumentTitle("/tmp/Fl\xFCgel.slibkv");
             window->file->populate();
             title = gtk_window_get_title(ui::ToGtkWindow(parent));
             label = ui::ItemLabel(ui::GtkMenuBackend::of(*window->file)->itemWidget(0));
             return std::make_unique<ParamSearchDlg>(&device, &latin1Groups, "search", parent);
         },
         [&](WindowId__* parent) {
             return std::make_unique<ParamSearchDlg>(&device, &readableGroups, "search", parent);
         },
         [&](WindowId__* parent) {
             return std::make_unique<ParamSearchDlg>(&device, &otherGroups, "search", parent);
         }},
        [&](ParamSearchDlg& dlg) {
            testApp.runUntilNextFrame(dlg.list().viewportHandle());
            pictures.push_back(kvtest::TablePicture(dlg.list().viewportHandle()));
        },
        [&] { return window = new Latin1Window(); });
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_NE(title.find("Fl\xC3\xBCgel.slibkv"), std::string::npos) << title;
    EXPECT_EQ(label, "Fl\xC3\xBCgel.slibkv");
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_TRUE(pictures[0] == pictures[1]);
    // Another name draws otherwise: the pictures show the rows' texts.
    EXPECT_FALSE(pictures[2] == pictures[1]);
    EXPECT_EQ(complaints.count, 0) << Joined(complaints.messages);
}

} // namespace
