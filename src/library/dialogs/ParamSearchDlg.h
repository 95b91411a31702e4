#pragma once

#include "core/app/Signal.h"
#include "core/app/Timer.h"
#include "midi/messages/MidiClient.h"
#include "midi/services/ParamSearch.h"
#include "ui/dialogs/Dialog.h"
#include "ui_dialogs/lists/NComposite.h"
#include "ui_dialogs/lists/NListCtrl.h"

#include <optional>
#include <string>
#include <vector>

class EditBox;
class MidiFileEdit;
class MidiPatchEdit;
class MidiEdit;
class PatchGroup;
class PatchGroupList;

// Picks one entry of a long list by typing part of its name: the programs of a bank set, the
// patches of a library, the values of a value field, the programs of a patch selector's banks
// or the files of a file field's folder. The filter line narrows the table 450 ms after the
// last edit ("category:name", see search::match; the file form looks for the whole filter in
// the file's title). The arrow and page keys move the table while the caret stays in the
// filter line.
// The control forms write the choice back themselves: a value field at every row taken over
// and on OK, a patch selector quietly while browsing and normally on OK, a file field on OK;
// Cancel puts the value field and the patch selector back. In the other forms the caller reads
// m_value and m_groupName (and m_group) after OK.
// The filter is kept per settings name (section "ParamSearch_<name>", key "filter") when the
// name is not empty, the window size under "ParamSearch-<name>". Runs modally on its caller's
// stack; the sources must outlive it. Main thread only.
class ParamSearchDlg : public ui::Dialog, public MidiDeviceClient {
public:
    // The programs of the banks; the row of the patch is selected at the start.
    ParamSearchDlg(MidiDevice* device, const BankSet* banks, Patch patch, const std::string& key,
                   WindowId__* parent);
    // Every patch of the groups (not empty: its first group chooses the columns).
    ParamSearchDlg(MidiDevice* device, const PatchGroupList* groups, const std::string& key,
                   WindowId__* parent);
    ParamSearchDlg(const ValueSearchRequest& field, WindowId__* parent);
    // The values of the edit control's item table; the choice is written back to it.
    ParamSearchDlg(MidiEdit* edit, WindowId__* parent);
    ParamSearchDlg(const PatchSearchRequest& selector, WindowId__* parent);
    // The programs of the selector's banks; browsing changes its patch quietly and OK
    // normally, while it lives.
    ParamSearchDlg(MidiPatchEdit* selector, WindowId__* parent);
    ParamSearchDlg(const FileSearchRequest& field, WindowId__* parent);
    // The files of the field's folder; OK sets the chosen file on the field while it lives.
    ParamSearchDlg(MidiFileEdit* field, WindowId__* parent);
    ~ParamSearchDlg() override;

    // The entry passes the category and name filters (folded by the caller).
    static bool match(std::string entry, const std::string& category, const std::string& name);

    // The name the stored filter and window size are kept under.
    std::string paramTitle() const;
    // Rebuilds the table for the filter with the loader of the dialog's form.
    void loadFiltered(const std::string& filter);
    // Takes the selected row over and applies it to a value field or (quietly) a patch
    // selector; nothing without a selected row.
    void itemSelected();
    // Copies the selected row into m_value, m_groupName, m_fileName and m_group.
    void setValueFromList();
    // Takes the selected row over and ends with OK when it gives a value.
    void itemDoubleClicked();
    // Keeps the filter and applies (OK) or undoes (Cancel) the choice; always accepts.
    bool done(int result) override;
    void onKeyDown(const KeyEvent& event) override;

    EditBox* filterEdit() const { return m_filterEdit; }
    NListCtrl& list() const { return *m_list->ctrl; }
    SingleShotTimer& filterTimer() { return m_filterTimer; }

    // Emitted with m_value at every row taken over.
    qv::signal<int> m_valueSelected;
    // The last row taken over: its payload (-1 before any), its fourth column, its file.
    int m_value = -1;
    std::string m_groupName;
    std::string m_fileName;
    // The library group of the last row taken over in the group form, else null: a tree may
    // mix bank and type groups, so each row keeps its own group.
    PatchGroup* m_group = nullptr;

private:
    void init();
    void addColumns();
    void loadBanks(const std::string& filter);
    void loadGroups(const std::string& filter);
    void loadParams(const std::string& filter);
    void loadFiles(const std::string& filter);
    // Folds and splits the filter, shows its name part highlighted and empties the table.
    void beginLoad(const std::string& filter, std::string& category, std::string& name);
    // Reloads the view and selects the remembered row, when there is one.
    void endLoad(int initialRow);

    SingleShotTimer m_filterTimer;
    const PatchGroupList* m_groups = nullptr;
    const BankSet* m_banks = nullptr;
    const DeviceTable* m_items = nullptr;
    std::optional<ValueSearchRequest> m_valueEdit;
    std::optional<PatchSearchRequest> m_patchEdit;
    std::optional<FileSearchRequest> m_fileEdit;
    int m_initialValue = -1;
    std::string m_key;
    EditBox* m_filterEdit = nullptr;
    ui::NComposite<NListCtrl>* m_list = nullptr;
    // The group of each row of the group form.
    std::vector<PatchGroup*> m_rowGroups;
};
