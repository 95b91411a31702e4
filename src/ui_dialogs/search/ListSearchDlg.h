#pragma once

#include "core/app/Timer.h"
#include "core/text/StringUtils.h"
#include "ui/dialogs/Dialog.h"
#include "ui_dialogs/lists/NComposite.h"
#include "ui_dialogs/lists/NListCtrl.h"

#include <string>

class EditBox;

// Finds a row of any list view by typing: the rows of a source list whose text in its first
// column contains the typed filter (in any case where both are ASCII) are copied into a
// sortable list of the dialog, the matches highlighted; after OK, selectedIndex names the
// source row chosen.
// Filtering waits for a 450 ms pause in typing. The filter typed last is kept per dialog title
// (settings section "ListSearch_<title>", key "filter"), the window size under the title.
// Run modally by its caller; main thread only.
class ListSearchDlg : public ui::Dialog {
public:
    // The result list: copies of the source rows that pass the filter. Each row keeps its
    // source row index as its data, so a row maps back to the source after any sort.
    class ListCtrl : public NListCtrl {
    public:
        // source must not be null; columns (null: all of the source's) are source column
        // indexes below its column count, shown in that order, the last one filling the list;
        // requiredColumn (-1: none) is a source column that must not be empty for a row to be
        // listed.
        ListCtrl(ui::Window& window, NListView* source, const qv::vector<int>* columns,
                 int requiredColumn);

        // Refills the list from the source in source order: every row with text in the
        // required column whose search column contains the filter (all of them for an empty
        // filter). The rows are rebuilt, the selection cleared and the first row shown.
        void loadFiltered(const std::string& filter);

        NListView* source() const { return m_source; }
        const qv::vector<int>& shownColumns() const { return m_shownColumns; }
        int requiredColumn() const { return m_requiredColumn; }
        int searchColumn() const { return m_searchColumn; }

    private:
        bool passes(int row, const std::string& filter) const;
        TableType::Row copyRow(int row) const;

        NListView* m_source;
        qv::vector<int> m_shownColumns;
        int m_requiredColumn;
        int m_searchColumn = 0;
    };

    // A hidden dialog over the source list (not owned); columns and requiredColumn as for the
    // result list. An empty title becomes "Search". The stored filter is shown and applied at
    // once. Without a source the dialog closes at once and builds nothing.
    ListSearchDlg(WindowId__* parent, const std::string& title, NListView* source,
                  const qv::vector<int>* columns, int requiredColumn);
    // Stores the filter field's text under the title.
    ~ListSearchDlg() override;

    // Up, Down, Page Up and Page Down move the result list's selection from wherever the focus
    // is (clearing it when the list is empty); then the dialog's own keys (Return: OK, Escape:
    // Cancel).
    void onKeyDown(const KeyEvent& event) override;
    // Runs the dialog modally and returns its result; a dialog without a source returns
    // Cancel (2) at once without showing.
    int doModal();

    // Refills the result list under the busy cursor; an all-ASCII filter is lower-cased first.
    void loadFiltered(const std::string& filter);
    // The source row index of the selected result row; -1 when none is selected (or without a
    // source), 0 when the row holds no index.
    int selectedIndex() const;

    EditBox* editBox() const { return m_editBox; }
    // Null without a source.
    ListCtrl* list() const { return m_list != nullptr ? m_list->ctrl : nullptr; }
    SingleShotTimer& filterTimer() { return m_filterTimer; }

private:
    void buildLayout();
    void onDoubleClicked(int row);

    // Owned by the window's layout.
    EditBox* m_editBox = nullptr;
    ui::NComposite<ListCtrl>* m_list = nullptr;
    SingleShotTimer m_filterTimer;
    // The window title, which names the stored filter; empty without a source.
    std::string m_title;
};
