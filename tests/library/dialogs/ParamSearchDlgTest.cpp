/*
 * The tests drive ParamSearchDlg over its sources (banks, a value table, library groups) and check
 * which rows it lists, how the filter narrows them and what is written back. The fixture builds
 * small sources with known gaps and two kinds of request whose callbacks record each write in a
 * log. Choosing a row writes at once, OK writes the last choice again, and Cancel writes back what
 * was there on opening. Many tests call endDialog() directly without a modal loop; those that need
 * the loop queue their actions with later() first.
 */
#include "library/dialogs/ParamSearchDlg.h"
#include "DialogFixture.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "library/dialogs/ParamSearchHooks.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/LibraryFolder.h"
#include "library/tree/PatchGroupList.h"
#include "library/tree/TypePatchGroup.h"
#include "midi/banks/BankSet.h"
#include "midi/banks/DeviceTable.h"
#include "ui/app/AppOperations.h"
#include "ui/input/KeyCodes.h"
#include "ui/widgets/ImageWidgets.h"
#include "ui/widgets/NWidgetGlue.h"

#include "support/ui/RecordingPainter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {
namespace {

using Texts = std::vector<std::string>;

// What a control hears from the dialog: each write-back as "value" or "patch/method".
struct ControlLog {
    std::vector<std::string> calls;
};

class ParamSearchDlgTest : public LibraryDialogFixture {
protected:
    ParamSearchDlgTest() : banks(&device, "USER"), values(&device, "NoSuchTable") {
        DeviceBank& a = *banks.banks()[0];
        DeviceBank& b = *banks.banks()[1];
        // Patches are numbered from 0x010000 in the first bank and 0x020000 in the second. The
        // "---", empty and "(empty)" names are placeholders, which leaves four rows: Grand
        // 0x010000, Warm Grand 0x010003, Strings 0x020001 and Tine 0x020002. The part before the
        // colon becomes the category.
        a.m_names = {"Keys:Grand", "---", "", "Pads:Warm Grand"};
        b.m_names = {"(empty)", "Strings", "Keys:Tine", "---"};
        values.clear();
        // Each entry takes the current size as its index, so the names are numbered 0 to 5 from an
        // emptied table.
        for (const char* name : {"Off", "Keys:Soft", "", "Pads:Slow", "Keys:Hard", "Last"})
            values.push_back(TableData(int(values.size()), name, ""));
    }

    ValueSearchRequest valueField(const std::string& title = "Touch") {
        ValueSearchRequest request;
        request.device = &device;
        request.title = title;
        request.items = &values;
        // The range leaves out "Off" at 0 and "Last" at 5, so row r of the dialog is table item r
        // + 1.
        request.min = 1;
        request.max = 4;
        request.catSep = ':';
        // Data and index differ on purpose: item 3 is data 30. A test can then tell which of the
        // two the dialog passes on.
        request.valueToData = [](int index) { return index * 10; };
        request.getData = [this] { return current; };
        // A -1 is logged but not taken over as the field's value.
        request.changeData = [this](int data) {
            log.calls.push_back(std::to_string(data));
            if (data != -1)
                current = data;
        };
        return request;
    }
    PatchSearchRequest patchSelector(Patch patch) {
        PatchSearchRequest request;
        request.device = &device;
        request.title = "Sound";
        request.banks = &banks;
        request.patch = patch;
        // The number after the slash is the send method: 1 while browsing, 0 for the final write
        // by OK or Cancel. The request's own patch is not updated, so the log is the place to
        // look.
        request.changePatch = [this](Patch p, SendMethod method) {
            log.calls.push_back(std::to_string(uint32_t(p)) + "/" + std::to_string(int(method)));
        };
        return request;
    }
    std::string stored(const std::string& name) {
        return testApp.app().readProfileString("ParamSearch_" + name, "filter", "<none>");
    }

    BankSet banks;
    DeviceTable values;
    // The value field's data, read and written by the callbacks above. It starts at 30, so the
    // dialog opens on item 3, which is row 2.
    int current = 30;
    ControlLog log;
};

TEST_F(ParamSearchDlgTest, QuickTypingRebuildsOnceAfterTheLastKeyWithTheTextThen) {
    ParamSearchDlg dlg(&device, &banks, Patch(), "banks-test", main.windowId());
    const Texts all{"Grand", "Warm Grand", "Strings", "Tine"};
    EXPECT_EQ(column(dlg.list(), 0), all);
    FakeListView& view = table(dlg.list());
    const int rebuilds = view.rebuilds;
    for (const char* text : {"g", "gr", "gra"}) {
        // The intermediate texts would give other rows: "g" also matches Strings. The unchanged
        // rebuild count shows that typing just restarts the pause.
        field(*dlg.filterEdit()).type(text);
        ASSERT_TRUE(dlg.filterTimer().isActive());
        EXPECT_EQ(dlg.filterTimer().interval(), 450);
    }
    EXPECT_EQ(view.rebuilds, rebuilds);
    EXPECT_EQ(column(dlg.list(), 0), all);
    // The timeout is raised by hand, so the test does not wait for the 450 of the interval.
    dlg.filterTimer().timeout();
    EXPECT_EQ(view.rebuilds, rebuilds + 1);
    EXPECT_FALSE(dlg.filterTimer().isActive());
    EXPECT_EQ(column(dlg.list(), 0), (Texts{"Grand", "Warm Grand"}));

    // The clear button empties the line; after the pause every entry is back.
    dlg.filterEdit()->clearButton().clickSignal();
    EXPECT_EQ(column(dlg.list(), 0), (Texts{"Grand", "Warm Grand"}));
    dlg.filterTimer().timeout();
    EXPECT_EQ(column(dlg.list(), 0), all);
}

TEST_F(ParamSearchDlgTest, BankRowsSkipPlaceholdersAndCarryCategoryProgramAndBank) {
    ParamSearchDlg dlg(&device, &banks, Patch(0x020003), "", main.windowId());
    EXPECT_EQ(dlg.windowTitle(), "Patch Browser");
    // Strings has no colon in its name, so its category cell is empty.
    EXPECT_EQ(column(dlg.list(), 1), (Texts{"Keys", "Pads", "", "Keys"}));
    EXPECT_EQ(column(dlg.list(), 3), (Texts{"Bank A", "Bank A", "Bank B", "Bank B"}));
    // The row data is the patch number, not the row: row 1 is Warm Grand, the fourth slot of the
    // first bank.
    EXPECT_EQ(std::get<int>(dlg.list().rowData(1)), 0x010003);
    // The opening patch 0x020003 is "---": no row is chosen.
    EXPECT_EQ(dlg.list().curSel(), -1);
    ParamSearchDlg tine(&device, &banks, Patch(0x020002), "", main.windowId());
    EXPECT_EQ(tine.list().curSel(), 3);
    // A category filter: only the keys.
    tine.loadFiltered("KEYS:");
    EXPECT_EQ(column(tine.list(), 0), (Texts{"Grand", "Tine"}));
}

TEST_F(ParamSearchDlgTest, ValueTableListsOnlyItsRangeWithEmptyNames) {
    ParamSearchDlg dlg(valueField(), main.windowId());
    EXPECT_EQ(dlg.windowTitle(), "Parameter Search");
    // An empty name is kept here, unlike in a bank, because item 2 is still a value the field can
    // have.
    EXPECT_EQ(column(dlg.list(), 0), (Texts{"Soft", "", "Slow", "Hard"}));
    EXPECT_EQ(column(dlg.list(), 1), (Texts{"Keys", "", "Pads", "Keys"}));
    EXPECT_EQ(column(dlg.list(), 2), (Texts{"1", "2", "3", "4"}));
    // The field's data 30 is item 3.
    EXPECT_EQ(dlg.list().curSel(), 2);
}

TEST_F(ParamSearchDlgTest, BrowsingAValueFieldWritesEachChoiceAndCancelRestoresTheOpeningValue) {
    ParamSearchDlg dlg(valueField(), main.windowId());
    log.calls.clear();
    // Row 0 is item 1 and writes 10; row 3 is item 4 and writes 40.
    choose(dlg.list(), 0);
    choose(dlg.list(), 3);
    EXPECT_EQ(log.calls, (Texts{"10", "40"}));
    EXPECT_EQ(current, 40);
    // Cancel does not undo step by step. It writes the opening value 30 once.
    dlg.endDialog(ui::ModalCancel);
    EXPECT_EQ(log.calls, (Texts{"10", "40", "30"}));
    EXPECT_EQ(current, 30);
}

TEST_F(ParamSearchDlgTest, ValueFieldOkAppliesTheLastRowTakenOverEvenWhenTheFilterHidesIt) {
    ParamSearchDlg dlg(valueField(), main.windowId());
    // Row 1 is item 2 with the empty name. The filter "slow" then hides it, leaving no selected
    // row, and OK still writes 20 because the choice is remembered apart from the list.
    choose(dlg.list(), 1);
    dlg.loadFiltered("slow");
    EXPECT_EQ(dlg.list().curSel(), -1);
    log.calls.clear();
    dlg.endDialog(ui::ModalOk);
    EXPECT_EQ(log.calls, Texts{"20"});
}

TEST_F(ParamSearchDlgTest, PatchSelectorIsQuietWhileBrowsingAndNormalOnOk) {
    ParamSearchDlg dlg(patchSelector(Patch(0x010000)), main.windowId());
    EXPECT_EQ(dlg.list().curSel(), 0);
    log.calls.clear();
    choose(dlg.list(), 1);
    EXPECT_EQ(log.calls, Texts{std::to_string(0x010003) + "/1"});
    dlg.endDialog(ui::ModalOk);
    // OK repeats the patch that browsing already sent, this time with method 0.
    EXPECT_EQ(log.calls.back(), std::to_string(0x010003) + "/0");
}

TEST_F(ParamSearchDlgTest, PatchSelectorCancelSendsTheOpeningPatchBack) {
    ParamSearchDlg dlg(patchSelector(Patch(0x010000)), main.windowId());
    choose(dlg.list(), 1);
    log.calls.clear();
    dlg.endDialog(ui::ModalCancel);
    EXPECT_EQ(log.calls, Texts{std::to_string(0x010000) + "/0"});
}

// A quit request (a signal, the session's end, Quit) while the user browses ends the dialog as
// its Cancel does: the field or the selector gets back what it had when the dialog opened.
TEST_F(ParamSearchDlgTest, AQuitRequestWhileBrowsingPutsTheOpeningChoiceBack) {
    main.allowClose = false; // the quit's question about the window is answered with Cancel
    for (const bool selector : {false, true}) {
        SCOPED_TRACE(selector ? "patch selector" : "value field");
        // Both dialogs have the same type and differ in the request they are built from, so one
        // body covers the field and the selector.
        auto dlg = selector ? std::make_unique<ParamSearchDlg>(patchSelector(Patch(0x010000)),
                                                               main.windowId())
                            : std::make_unique<ParamSearchDlg>(valueField(), main.windowId());
        later([&] {
            choose(dlg->list(), 1);
            // Cleared after the choice, so what remains in the log is the write that puts the
            // opening value back.
            log.calls.clear();
            AppShouldTerminate();
        });
        EXPECT_EQ(dlg->doModal(), ui::ModalCancel);
        // The selector gets 0x010000 back with method 0, the field its data 30.
        EXPECT_EQ(log.calls, selector ? Texts{std::to_string(0x010000) + "/0"} : Texts{"30"});
        PumpOnce(); // the quit that waited for the dialog
    }
}

TEST_F(ParamSearchDlgTest, PatchSelectorAtNoneStaysNone) {
    // Patch() stands for no patch. With no row chosen there is nothing to apply on OK and nothing
    // to restore on Cancel, so the log stays empty through both rounds.
    for (int ending : {ui::ModalOk, ui::ModalCancel}) {
        ParamSearchDlg dlg(patchSelector(Patch()), main.windowId());
        EXPECT_EQ(dlg.list().curSel(), -1);
        dlg.endDialog(ending);
        EXPECT_TRUE(log.calls.empty()) << ending;
    }
}

TEST_F(ParamSearchDlgTest, APatchSelectorOpensItOnItsBanksAndTakesTheChoice) {
    MidiDeviceClient client(&device);
    PatchEditInfo info;
    info.title = "Live";
    info.banks = "USER";
    MidiPatchEdit selector(main, &client, info);
    // The names have to be in place before the dialog is built, as it lists the selector's own
    // bank set.
    selector.bankSet().banks()[0]->m_names = {"Keys:Grand", "---", "", "Pads:Warm Grand"};
    selector.setPatch(Patch(0x010000));
    ParamSearchDlg dlg(&selector, main.windowId());
    EXPECT_EQ(dlg.paramTitle(), "Live");
    EXPECT_EQ(dlg.list().curSel(), 0);
    choose(dlg.list(), 1);
    EXPECT_EQ(selector.patch(), Patch(0x010003)) << "browsing changes the patch at once";
    dlg.endDialog(ui::ModalCancel);
    EXPECT_EQ(selector.patch(), Patch(0x010000)) << "Cancel puts the opening patch back";
}

TEST_F(ParamSearchDlgTest, TheFilterComesBackAfterCancel) {
    {
        ParamSearchDlg dlg(&device, &banks, Patch(), "search", main.windowId());
        // The dialog ends before the filter pause has run out, so the text is stored from the line
        // itself and not from the last applied filter.
        field(*dlg.filterEdit()).type("tine");
        dlg.endDialog(ui::ModalCancel);
    }
    EXPECT_EQ(stored("search"), "tine");
    ParamSearchDlg again(&device, &banks, Patch(), "search", main.windowId());
    EXPECT_EQ(again.filterEdit()->text(), "tine");
    EXPECT_EQ(column(again.list(), 0), Texts{"Tine"});
    // The restored text is applied while opening. It does not count as typing, so no second
    // rebuild is pending.
    EXPECT_FALSE(again.filterTimer().isActive());
}

TEST_F(ParamSearchDlgTest, AnEmptySettingsNameStoresNoFilterOnlyTheSize) {
    {
        ParamSearchDlg dlg(valueField(""), main.windowId());
        EXPECT_EQ(dlg.paramTitle(), "");
        field(*dlg.filterEdit()).type("soft");
        dlg.endDialog(ui::ModalOk);
    }
    EXPECT_EQ(stored(""), "<none>");
    // The window size goes under another section and key, and is stored even when the settings
    // name is empty.
    EXPECT_NE(testApp.app().readProfileInt("Windows", "ParamSearch-.w", -1), -1);
    ParamSearchDlg again(valueField(""), main.windowId());
    EXPECT_EQ(again.filterEdit()->text(), "");
}

TEST_F(ParamSearchDlgTest, SettingsNamePrefersTheKeyThenTheControlThenTheSource) {
    // The three cases go down the order of preference: a given key wins, an empty key on a bank
    // source gives "banks", and a control's request gives its title.
    EXPECT_EQ(ParamSearchDlg(&device, &banks, Patch(), "search", main.windowId()).paramTitle(),
              "search");
    EXPECT_EQ(ParamSearchDlg(&device, &banks, Patch(), "", main.windowId()).paramTitle(), "banks");
    EXPECT_EQ(ParamSearchDlg(patchSelector(Patch()), main.windowId()).paramTitle(), "Sound");
}

// A tree that mixes a bank group and a type group, each holding "Keys:Grand" somewhere.
class ParamSearchGroupsTest : public ParamSearchDlgTest {
protected:
    ParamSearchGroupsTest() : root(&device, "Library") {
        auto bank = std::make_unique<BankPatchGroup>(&device, 0x0200);
        bank->setName("Bank B");
        // Two slots stay empty and the third is filled, so the one listed row of this bank has
        // slot index 2 and not 0.
        for (int i = 0; i < 3; ++i)
            bank->addPatchDump(nullptr);
        bank->patchDumpAt(2)->copyPatchDump(*MakePatch(device, "Grand"));
        // The plain pointer is taken before the group is moved into the root, which owns it from
        // then on.
        bankGroup = bank.get();
        auto types = std::make_unique<TypePatchGroup>(&device, "Patches", 7);
        types->addPatchDump(MakePatch(device, "Organ"));
        types->addPatchDump(MakePatch(device, "Grand"));
        typeGroup = types.get();
        // Added first on purpose: the first group decides the column headings.
        root.addChild(std::move(types));
        root.addChild(std::move(bank));
    }

    LibraryFolder root;
    PatchGroup* bankGroup = nullptr;
    PatchGroup* typeGroup = nullptr;
};

TEST_F(ParamSearchGroupsTest, RowsFollowTheirOwnGroupAndKeepItForTheCaller) {
    PatchGroupList groups(&root);
    ParamSearchDlg dlg(&device, &groups, "search", main.windowId());
    // The first group, a type group, chooses the columns; empty slots are not listed.
    EXPECT_EQ(dlg.list().headerText(3), "Group");
    EXPECT_EQ(column(dlg.list(), 0), (Texts{"Organ", "Grand", "Grand"}));
    EXPECT_EQ(column(dlg.list(), 3), (Texts{"Patches", "Patches", "Bank B"}));
    // The program column counts from one, so the second patch of the type group shows "2" while
    // its value below is 1.
    EXPECT_EQ(dlg.list().itemText(1, 2), "2");
    EXPECT_EQ(dlg.list().curSel(), -1);

    // A row of a bank group carries bank and slot together: bank 0x0200 and slot 2 make 0x020002.
    // Going to a type group's row afterwards checks that value, group and name change together.
    choose(dlg.list(), 2);
    EXPECT_EQ(dlg.m_value, 0x020002);
    EXPECT_EQ(dlg.m_group, bankGroup);
    choose(dlg.list(), 1);
    EXPECT_EQ(dlg.m_value, 1);
    EXPECT_EQ(dlg.m_group, typeGroup);
    EXPECT_EQ(dlg.m_groupName, "Patches");
}

// A sound and a bank another program named in Latin-1 are listed by their bytes, drawn readable
// in their Name and Group cells, and the choice carries the bytes.
TEST_F(ParamSearchDlgTest, ALatin1NameIsDrawnReadableAndChosenByItsBytes) {
    LibraryFolder root(&device, "Library");
    auto bank = std::make_unique<BankPatchGroup>(&device, 0x0200);
    // The byte FC is u with diaeresis in Latin-1 and is not valid UTF-8 on its own. Drawn text is
    // expected as UTF-8, where the same letter is C3 BC.
    bank->setName("Fl\xFCgel Bank");
    bank->addPatchDump(MakePatch(device, "Fl\xFCgel"));
    PatchGroup* group = bank.get();
    root.addChild(std::move(bank));
    PatchGroupList groups(&root);
    ParamSearchDlg dlg(&device, &groups, "search", main.windowId());
    ASSERT_EQ(column(dlg.list(), 0), (Texts{"Fl\xFCgel"}));
    RecordingPainter recorder;
    const float u = dlg.list().scaleUIX();
    // Cell 0 is the name and cell 3 the group. Painting them directly records the drawn text apart
    // from the bytes that the list stores.
    for (int cell : {0, 3})
        dlg.list().onDrawItem(recorder.painter(), {0, 0, 1000 * u, 21 * u}, 0, cell);
    Texts drawn;
    // Painting may record other calls as well, so just the non-empty texts are compared.
    for (const PaintCall& call : recorder.calls())
        if (call.op == "text" && !call.text.empty())
            drawn.push_back(call.text);
    EXPECT_EQ(drawn, (Texts{"Fl\xC3\xBCgel", "Fl\xC3\xBCgel Bank"}));
    choose(dlg.list(), 0);
    EXPECT_EQ(dlg.m_group, group);
    EXPECT_EQ(dlg.m_groupName, "Fl\xFCgel Bank");
}

TEST_F(ParamSearchDlgTest, UpAndDownMoveTheTableFromTheFilterLine) {
    ParamSearchDlg dlg(&device, &banks, Patch(0x010000), "", main.windowId());
    dlg.showWindow(true);
    // The focus is put in the filter line first and must still be there after the arrow keys, so
    // the user can keep typing.
    dlg.filterEdit()->ctrl->setFocused();
    // A key typed in the filter line, passed on by the line as a native control does.
    const auto typeKey = [&dlg](int code) { ui::NWidget_onKeyDown(dlg.filterEdit()->ctrl, code); };
    typeKey(ui::Key_Down);
    EXPECT_EQ(dlg.list().curSel(), 1);
    // From row 1 down to 2 and up again to 1, which tests both directions.
    typeKey(ui::Key_Down);
    typeKey(ui::Key_Up);
    EXPECT_EQ(dlg.list().curSel(), 1);
    EXPECT_TRUE(dlg.filterEdit()->ctrl->isFocused());
}

TEST_F(ParamSearchDlgTest, DoubleClickEndsWithOkAndAppliesTheRow) {
    ParamSearchDlg dlg(patchSelector(Patch()), main.windowId());
    int result = 0;
    later([&] {
        // The double click is raised as a signal, so the row is selected first as a real click
        // would do. Row 2 is Strings, 0x020001.
        dlg.list().setCurSel(2, {});
        dlg.list().doubleClicked(2, 0);
    });
    result = dlg.doModal();
    EXPECT_EQ(result, ui::ModalOk);
    EXPECT_EQ(log.calls.back(), std::to_string(0x020001) + "/0");
}

TEST_F(ParamSearchDlgTest, BrowsingAControlThroughTheMidiLayerRunsTheDialog) {
    // Nothing installed: browsing does nothing.
    const ParamSearchHandlers before = SetParamSearchHandlers({});
    ShowValueSearch(valueField(), main.windowId());
    EXPECT_TRUE(log.calls.empty());

    InstallParamSearch();
    std::string title;
    // Queued before ShowValueSearch(), which returns once the dialog has ended.
    later([&] {
        auto* dlg = dynamic_cast<ParamSearchDlg*>(ui::getWindow(testApp.app().activeDialogId()));
        ASSERT_NE(dlg, nullptr);
        title = dlg->windowTitle();
        // Row 0 is item 1 of the table, so the field receives 10.
        choose(dlg->list(), 0);
        dlg->endDialog(ui::ModalOk);
    });
    ShowValueSearch(valueField(), main.windowId());
    EXPECT_EQ(title, "Parameter Search");
    // OK writes the row chosen last.
    EXPECT_EQ(log.calls.back(), "10");
    EXPECT_EQ(current, 10);
    SetParamSearchHandlers(before);
}

} // namespace
} // namespace kvtest
