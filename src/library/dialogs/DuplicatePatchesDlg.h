#pragma once

#include "library/dialogs/DuplicatePatchesListView.h"
#include "ui/dialogs/Dialog.h"
#include "ui_dialogs/lists/NComposite.h"

class LibraryDoc;
namespace ui {
class Button;
class Label;
} // namespace ui

// "Remove Duplicates" over a library: the duplicate patches found, grouped, every copy after
// the first ticked. OK with ticked patches asks, then empties the ticked patches and points the
// patches that used a deleted bank patch at the copy kept. The document and its groups must
// stay unchanged while the dialog lives. Run modally after setData; main thread only.
class DuplicatePatchesDlg : public ui::Dialog {
public:
    DuplicatePatchesDlg(LibraryDoc* document, WindowId__* parent = nullptr);
    ~DuplicatePatchesDlg() override;

    // Groups the table into the list and counts the rows in the status line; without
    // duplicates it says "No duplicates found" and answers false: do not show the dialog then.
    bool setData(const Duplicates<PatchDumpItem>& duplicates);
    // OK with ticked patches asks first; No keeps the dialog open with its ticks.
    bool done(int result) override;
    void selectAll();
    void selectNone();

    DuplicatePatchesListView& list() const { return *m_list->ctrl; }
    ui::Label* status() const { return m_status; }
    ui::Button* selectAllButton() const { return m_selectAll; }
    ui::Button* selectNoneButton() const { return m_selectNone; }
    // The patches emptied by the last accepted OK.
    int deletedCount() const { return m_deleted; }

private:
    LibraryDoc* m_document;
    ui::NComposite<DuplicatePatchesListView>* m_list = nullptr;
    ui::Label* m_status = nullptr;
    ui::Button* m_selectAll = nullptr;
    ui::Button* m_selectNone = nullptr;
    int m_deleted = 0;
};
