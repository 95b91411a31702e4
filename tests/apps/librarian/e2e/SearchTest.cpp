/*
 * Takes one search from the piano to the list: a sound is renamed and received, the rows expected
 * for a filter are worked out from the names on show, and the dialog is driven by callbacks queued
 * before the command that opens it. Accepting a row must bring back its library and select it
 * there. A second search, cancelled, must find the filter kept and the selection unmoved.
 */
#include "LibrarianE2e.h"

#include "core/app/CoreApp.h"
#include "library/dialogs/ParamSearchDlg.h"
#include "library/tree/Library.h"
#include "library/views/VoicesListView.h"
#include "support/piano/KvPianoSound.h"
#include "ui_dialogs/edits/EditBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class SearchE2e : public kvtest::LibrarianE2e {
protected:
    // The names of the browser's rows.
    static Texts rowNames(ParamSearchDlg& dlg) {
        Texts names;
        for (int row = 0; row < dlg.list().rows(); ++row)
            names.push_back(dlg.list().itemText(row, 0));
        return names;
    }
};

TEST_F(SearchE2e, ShowsTheChosenSoundAndKeepsTheFilter) {
    kvtest::KvPianoSound sound = piano.sound(130);
    sound.setName("Gravel Road");
    piano.setSound(130, sound);
    run([&](VorelLib& window) {
        receiveLiveSet(window);
        Texts matching;
        for (const std::string& name : shownNames(window)) {
            std::string folded = name;
            // std::tolower is undefined for negative values other than EOF, so each character goes
            // in as unsigned char.
            std::transform(folded.begin(), folded.end(), folded.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            // The filter ignores case: "Gravel Road" folds to "gravel road" and matches "gr".
            if (folded.find("gr") != std::string::npos)
                matching.push_back(name);
        }
        // With a single match, picking the right row could not be told from taking the only one
        // left.
        ASSERT_GT(matching.size(), 1u);
        const Library* bank = window.selectedLibrary();
        // Moves the selection off the bank, so that finding it selected later is the dialog's
        // doing.
        window.onCommand(63);
        ASSERT_NE(window.selectedLibrary(), bank);

        // Filled only when the wait below times out, so the failure lists the rows that were
        // there.
        Texts filtered;
        whenUp<ParamSearchDlg>([&](ParamSearchDlg& dlg) {
            dlg.filterEdit()->setText("gr");
            // The table narrows a moment after the last edit.
            if (!until([&] { return rowNames(dlg) == matching; }))
                filtered = rowNames(dlg);
            for (int row = 0; row < dlg.list().rows(); ++row)
                if (dlg.list().itemText(row, 0) == "Gravel Road") {
                    dlg.list().setCurSel(row, {});
                    dlg.list().selChanged();
                }
            dlg.endDialog(ui::ModalOk);
        });
        window.onCommand(25);
        EXPECT_EQ(filtered, Texts{}) << "the rows left by the filter, when not the matching ones";
        EXPECT_EQ(window.selectedLibrary(), bank);
        VoicesListView& list = *window.list();
        EXPECT_EQ(list.curSel(), 130);
        EXPECT_TRUE(list.isRowSelected(130));
        // The table scrolls at its next frame.
        EXPECT_TRUE(until([&] {
            // The end is exclusive: with 20 visible rows the top row must lie between 111 and 130.
            return list.topRow() <= 130 && 130 < list.topRow() + list.visibleRows();
        })) << "rows "
            << list.topRow() << " to " << list.topRow() + list.visibleRows() - 1;

        // The next search opens on the same filter.
        std::string reopened;
        whenUp<ParamSearchDlg>([&](ParamSearchDlg& dlg) {
            reopened = dlg.filterEdit()->text();
            dlg.endDialog(ui::ModalCancel);
        });
        window.onCommand(25);
        EXPECT_EQ(reopened, "gr");
        EXPECT_EQ(CoreApp::instance()->readProfileString("ParamSearch_search", "filter", ""), "gr");
        EXPECT_EQ(list.curSel(), 130);
    });
}

} // namespace
