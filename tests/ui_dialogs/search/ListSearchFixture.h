#pragma once

#include "support/ui/FakeListView.h"
#include "support/ui/FakeNativeViews.h"
#include "ui_dialogs/edits/EditBox.h"
#include "ui_dialogs/edits/ViewAccess.h"
#include "ui_dialogs/messages/MessageBoxFixture.h"
#include "ui_dialogs/search/ListSearchDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kvtest {

// A source list of voices: a name, a number whose typed value sorts otherwise than its text,
// and a comment that some rows leave empty. Widths are in pixels, as a list reports them.
class VoiceList : public NListView {
public:
    explicit VoiceList(ui::Window& window) : NListView(window) {}

    int rows() const override { return int(names.size()); }
    int columns() const override { return 3; }
    std::string headerText(int column) const override { return headers[size_t(column)]; }
    std::string itemText(int row, int column) const override {
        switch (column) {
        case 0:
            return names[size_t(row)];
        case 1:
            return std::to_string(numbers[size_t(row)]);
        default:
            return comments[size_t(row)];
        }
    }
    Variant itemValue(int row, int column) const override {
        return column == 1 ? Variant(numbers[size_t(row)]) : Variant();
    }
    int modelColumnWidth(int column) const override { return widths[size_t(column)]; }

    std::vector<std::string> headers{"Name", "Number", "Comment"};
    std::vector<int> widths{150, 60, 90};
    std::vector<std::string> names{"Grand Piano", "Electric piano", "Strings",
                                   "PIANO Pad",   "Organ",          "Caf\xC3\xA9 Noir"};
    std::vector<int> numbers{20, 3, 100, 7, 45, 9};
    std::vector<std::string> comments{"warm", "", "slow", "bright", "", "dark"};
};

// A shown main window holding the source list, and the means to make and drive a search
// dialog over it on the fake platform.
class ListSearchFixture : public MessageBoxFixture {
protected:
    ListSearchFixture() : source(new VoiceList(main)) {}
    ~ListSearchFixture() override { delete source; }

    std::unique_ptr<ListSearchDlg> open(const std::string& title = "Voices",
                                        const qv::vector<int>* columns = nullptr,
                                        int required = -1) {
        return std::make_unique<ListSearchDlg>(main.windowId(), title, source, columns, required);
    }
    static FakeEditView& field(const ListSearchDlg& dlg) {
        return FakeViewOf<FakeEditView>(*dlg.editBox()->ctrl);
    }
    static FakeListView& table(const ListSearchDlg& dlg) {
        return FakeViewOf<FakeListView>(*dlg.list());
    }
    // The source row indexes of the result rows, top to bottom.
    static std::vector<int> listed(const ListSearchDlg& dlg) {
        std::vector<int> out;
        const ListSearchDlg::ListCtrl& list = *dlg.list();
        for (int row = 0; row < list.rows(); ++row)
            out.push_back(std::get<int>(list.rowData(row)));
        return out;
    }
    // The texts of a result column, top to bottom.
    static std::vector<std::string> column(const ListSearchDlg& dlg, int c) {
        std::vector<std::string> out;
        for (int row = 0; row < dlg.list()->rows(); ++row)
            out.push_back(dlg.list()->itemText(row, c));
        return out;
    }
    std::string storedFilter(const std::string& title) {
        return testApp.app().readProfileString("ListSearch_" + title, "filter", "<none>");
    }
    VoiceList* source;
};

} // namespace kvtest
