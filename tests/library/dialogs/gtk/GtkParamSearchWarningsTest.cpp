#include "../../FakeLibraryDevice.h"
#include "library/dialogs/ParamSearchDlg.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/LibraryFolder.h"
#include "library/tree/PatchGroupList.h"
#include "library/tree/TypePatchGroup.h"
#include "midi/banks/DeviceTable.h"
#include "midi/messages/SysexFormat.h"
#include "ui/app/Application.h"
#include "ui/windows/Window.h"

#include "support/gtk/GtkComplaints.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/gtk/ScenarioSteps.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Opens the search dialog the factory makes over a shown window and waits until it is laid out
// on the display; GTK's warnings and failed checks meanwhile are counted.
class GtkParamSearchWarningsTest : public testing::Test {
protected:
    GtkParamSearchWarningsTest() { SetSysexFormat(&format); }
    ~GtkParamSearchWarningsTest() override { SetSysexFormat(nullptr); }

    void open(const std::function<std::unique_ptr<ParamSearchDlg>(WindowId__*)>& make) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
            window.showWindow(true);
            waitFor([&] { return window.isWindowActivated(); });
            std::unique_ptr<ParamSearchDlg> dlg = make(window.windowId());
            app.post([&] {
                waitFor([&] { return dlg->isWindowVisible() && dlg->clientSize().width > 0; });
                kvtest::GtkTestApp::settleDisplay();
                testApp.drainQueue();
                dlg->endDialog(ui::ModalCancel);
            });
            dlg->doModal();
            dlg.reset();
            window.closeWindow();
        }));
        app.exec();
    }
    bool waitFor(const std::function<bool()>& done) { return kvtest::RunUntil(testApp, done); }

    kvtest::GtkComplaints complaints;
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

} // namespace
