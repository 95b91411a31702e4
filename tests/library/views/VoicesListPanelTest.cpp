/*
 * Checks how parameter changes made in an editor panel reach the patches selected in the voices
 * list. The first test works on the change list alone: reports are recorded, then applied to one
 * patch. The others open the real panel dialog through editPatchDumps(), which blocks in a modal
 * loop. What happens inside the dialog is therefore queued beforehand, and its findings are left
 * in fixture members that the test reads once the call returns.
 */
#include "ListWindow.h"
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/controls/ctrls/MidiKnob.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "editor/panels/panel/Panel.h"
#include "library/views/PanelChangeList.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"
#include "midi/hub/MidiApp.h"
#include "ui/input/KeyCodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvtest {
namespace {

// This byte follows the eight bytes of the name, which is why the cases also check that the name
// is unharmed.
constexpr uint32_t kCategory = FakePatch::kBlock + 8;

// Without bits the parameter covers the whole byte, up to 127. With bits it is a field starting at
// the given bit: 3 bits give a maximum of 7, 2 bits give 3.
ParamInfo Param(uint32_t address, int bit = -1, int bits = 0) {
    ParamInfo param;
    param.address = address;
    param.bit = bit;
    param.bits = bits;
    param.max = bits > 0 ? (1 << bits) - 1 : 127;
    return param;
}

// The change list, recorded and then written into a patch whose category byte starts at 0.
TEST(PanelChangeListTest, TheLastReportOfAParameterWinsAndTheReportsApplyInOrder) {
    LibraryTestFormat format;
    // The global format points at a local object, so it is reset before the test ends.
    SetSysexFormat(&format);
    FakeLibraryDevice device;
    struct Report {
        ParamInfo param;
        int value;
    };
    struct Case {
        const char* what;
        std::vector<Report> reports;
        size_t entries;
        int category; // the byte afterwards
    };
    // Fields write only their own bits: 5 at bit 0 and 2 at bit 4 give 0x05 + 0x20 = 0x25. In the
    // third case the repeated field is applied after the whole byte, so 0x40 becomes 0x43; had it
    // kept its first place, 0x40 would have wiped it out.
    const std::vector<Case> cases = {
        {"two reports of one parameter keep the later",
         {{Param(kCategory), 5}, {Param(kCategory), 9}},
         1,
         9},
        {"two bit fields of one byte both apply",
         {{Param(kCategory, 0, 3), 5}, {Param(kCategory, 4, 2), 2}},
         2,
         0x25},
        {"a bit field reported again moves behind the whole byte",
         {{Param(kCategory, 0, 3), 5}, {Param(kCategory), 0x40}, {Param(kCategory, 0, 3), 3}},
         2,
         0x43},
        {"the whole byte reported last overwrites the field",
         {{Param(kCategory, 0, 3), 5}, {Param(kCategory), 0x40}},
         2,
         0x40},
    };
    for (const Case& c : cases) {
        PanelChangeList changes;
        for (const Report& report : c.reports)
            changes.record(report.param, report.value);
        EXPECT_EQ(changes.entries().size(), c.entries) << c.what;
        const auto patch = MakePatch(device, "Grand");
        // A field leaves the other bits of the byte alone, so the expected values hold only from a
        // byte of 0.
        patch->setCategory(0, false);
        changes.applyTo(*patch);
        EXPECT_EQ(patch->category(false), c.category) << c.what;
        EXPECT_EQ(patch->name(), "Grand") << c.what;
    }
    SetSysexFormat(nullptr);
}

// The program's hub over a device of the same kind that holds the panel definitions: a knob on
// the category byte.
class VoicesListPanel : public ListFixture {
protected:
    VoicesListPanel() : hub(MakeDevice()) {}

    static std::unique_ptr<MidiDevice> MakeDevice() {
        auto defined = std::make_unique<FakeLibraryDevice>();
        // The section's name is what the tests pass to editPatchDumps(), and its title is what the
        // dialog shows. The knob ends at 2, so the tests turn it to 0 or 2.
        defined->addXml("<root><section name='Sound:Controllers' title='Controllers'>"
                        "<knob title='Category' address='100008' max='2'/></section></root>");
        return defined;
    }
    // Inside the panel's modal loop: turns the knob to the value, then ends the dialog.
    void turnThen(int value, std::function<void(PanelDlg&)> end) {
        // Call this before editPatchDumps(): the queued function runs while that call is waiting
        // in the dialog, and nothing else would close it.
        later([this, value, end = std::move(end)] {
            auto* dlg = dynamic_cast<PanelDlg*>(ui::getWindow(testApp.app().activeDialogId()));
            ASSERT_NE(dlg, nullptr);
            shownTitle = dlg->windowTitle();
            auto* panel = dynamic_cast<Panel*>(dlg->panel());
            ASSERT_NE(panel, nullptr);
            ASSERT_EQ(panel->controls().size(), 1u);
            auto* knob = dynamic_cast<MidiKnob*>(panel->controls().front());
            ASSERT_NE(knob, nullptr);
            // Read before the knob is turned, so this is the value the panel opened with.
            shownValue = knob->value();
            panel->controls().front()->performValueChange(value, 0);
            end(*dlg);
        });
    }
    std::vector<int> categories(const PatchGroup& group) const {
        std::vector<int> out;
        for (int row = 0; row < group.itemCount(); ++row)
            out.push_back(group.patchDumpAt(row)->category(false));
        return out;
    }

    MidiApp hub;
    std::string shownTitle;
    // No patch holds -1, so this value would show that the knob was never read.
    int shownValue = -1;
};

// However the panel closes, each selected patch takes the value; the list itself finishes
// nothing (its caller does).
TEST_F(VoicesListPanel, EveryEndingWritesTheChangesIntoEverySelectedPatch) {
    struct Ending {
        const char* what;
        std::function<void(PanelDlg&)> end;
    };
    const std::vector<Ending> endings = {
        {"OK", [](PanelDlg& dlg) { dlg.endDialog(ui::ModalOk); }},
        {"Escape", [this](PanelDlg& dlg) { press(dlg, ui::Key_Escape); }},
        {"the close box", [](PanelDlg& dlg) { dlg.closeWindow(); }},
    };
    for (const Ending& ending : endings) {
        // Every ending gets new patches. Those of the round before already hold 2 and would pass
        // without being written.
        PatchGroup& group = ShowTypes(view, {"A", "B", "C", "D"});
        view.select({0, 1, 3});
        // Showing and selecting may log too; after this, an entry can come only from the edit.
        view.log.clear();
        turnThen(2, ending.end);
        EXPECT_TRUE(view.list->editPatchDumps("Sound:Controllers")) << ending.what;
        EXPECT_EQ(shownTitle, "Controllers");
        // Row 2 was not selected and keeps the 1 that the test patches start with. The names below
        // show that the selected patches take just the changed parameter, not a copy of one whole
        // patch.
        EXPECT_EQ(categories(group), (std::vector<int>{2, 2, 1, 2})) << ending.what;
        EXPECT_EQ(RowNames(group), (Names{"A", "B", "C", "D"})) << ending.what;
        EXPECT_TRUE(view.log.empty()) << ending.what;
    }
}

TEST_F(VoicesListPanel, OnePatchIsShownAndEditedByThePanelItself) {
    PatchGroup& group = ShowTypes(view, {"A", "B"});
    // A value other than the starting 1, so that reading 2 from the knob proves the panel shows
    // this patch.
    group.patchDumpAt(1)->setCategory(2, false);
    view.select({1});
    turnThen(0, [](PanelDlg& dlg) { dlg.endDialog(ui::ModalOk); });
    EXPECT_TRUE(view.list->editPatchDumps("Sound:Controllers"));
    EXPECT_EQ(shownValue, 2) << "the stored value";
    EXPECT_EQ(categories(group), (std::vector<int>{1, 0}));
}

TEST_F(VoicesListPanel, NothingSelectedOrNothingTurnedChangesNothing) {
    PatchGroup& group = ShowTypes(view, {"A", "B"});
    view.select({});
    // Nothing is queued to close a dialog here, because the call has to return without opening
    // one.
    EXPECT_FALSE(view.list->editPatchDumps("Sound:Controllers")) << "no dialog opens";

    view.select({0, 1});
    // The dialog ends with OK and no turn of the knob, so the false below stands for no changes
    // rather than for a cancelled dialog.
    later([this] {
        if (auto* dlg = dynamic_cast<PanelDlg*>(ui::getWindow(testApp.app().activeDialogId())))
            dlg->endDialog(ui::ModalOk);
    });
    EXPECT_FALSE(view.list->editPatchDumps("Sound:Controllers"));
    EXPECT_EQ(categories(group), (std::vector<int>{1, 1}));
}

TEST_F(VoicesListPanel, EmptySlotsAreLeftOut) {
    BankPatchGroup& bank = ShowBanks(view, BankDoc(4, 4));
    Put(bank, 0, "One");
    // Slot 1 holds no patch. The change has to pass it over without creating one there.
    view.select({0, 1});
    turnThen(2, [](PanelDlg& dlg) { dlg.endDialog(ui::ModalOk); });
    EXPECT_TRUE(view.list->editPatchDumps("Sound:Controllers"));
    EXPECT_EQ(bank.patchDumpAt(0)->category(false), 2);
    EXPECT_TRUE(bank.patchDumpAt(1)->empty());
}

} // namespace
} // namespace kvtest
