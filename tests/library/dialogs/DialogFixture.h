#pragma once

#include "../FakeLibraryDevice.h"
#include "support/ui/FakeListView.h"
#include "support/ui/FakeNativeViews.h"
#include "ui_dialogs/edits/EditBox.h"
#include "ui_dialogs/edits/ViewAccess.h"
#include "ui_dialogs/lists/NListView.h"
#include "ui_dialogs/messages/MessageBoxFixture.h"

#include <string>
#include <vector>

namespace kvtest {

// The message boxes' shown main window on the fake platform, with the fake library device and
// its sysex format.
class LibraryDialogFixture : public MessageBoxFixture {
protected:
    LibraryDialogFixture() { SetSysexFormat(&format); }
    ~LibraryDialogFixture() override { SetSysexFormat(nullptr); }

    static FakeListView& table(const NListView& list) { return FakeViewOf<FakeListView>(list); }
    static FakeEditView& field(const EditBox& edit) { return FakeViewOf<FakeEditView>(*edit.ctrl); }
    // The texts of a column, top to bottom.
    static std::vector<std::string> column(const NListView& list, int c) {
        std::vector<std::string> out;
        for (int row = 0; row < list.rows(); ++row)
            out.push_back(list.itemText(row, c));
        return out;
    }
    // The row is chosen and the list's pause after a selection change has passed.
    static void choose(NListView& list, int row) {
        list.setCurSel(row, {});
        list.selChanged();
    }

    LibraryTestFormat format;
    FakeLibraryDevice device;
};

} // namespace kvtest
