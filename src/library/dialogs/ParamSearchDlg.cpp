/*
 * Lets the user pick one entry from a bank set, patch groups, a value table or a folder by
 * filtering a list. Constructors store their source and lead to init, which builds the controls,
 * restores the filter, loads the table once and only then connects the signals. After that the
 * filter timer reloads through loadFiltered, which picks the loader for the source. The loaders
 * put a payload on each row; setValueFromList reads it back into m_value and its companions, and
 * itemSelected and done hand these to the callbacks of the stored request.
 */
#include "library/dialogs/ParamSearchDlg.h"

#include "core/app/CoreApp.h"
#include "core/files/Files.h"
#include "core/text/Format.h"
#include "core/text/StringUtils.h"
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/file/MidiFileEdit.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "library/edit/SearchFilter.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/PatchGroupList.h"
#include "midi/banks/BankSet.h"
#include "midi/banks/DeviceTable.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"
#include "ui/input/KeyCodes.h"
#include "ui/layout/BoxLayout.h"
#include "ui_dialogs/edits/EditBox.h"
#include "ui_dialogs/geometry/WindowGeometry.h"

#include <utility>

namespace {

constexpr int kFilterDelayMs = 450;
// Unscaled default size. init multiplies both by scaleUIX, so a factor of 2 asks for 1040 by 1090.
constexpr int kSearchWidth = 520;
constexpr int kSearchHeight = 545;
const char* const kFilterKey = "filter";

std::string FilterSection(const std::string& name) {
    return "ParamSearch_" + name;
}

// Names that mark an unused program or slot rather than a sound.
bool IsPlaceholderName(const std::string& name) {
    // Tested before the filter, so these entries stay hidden even with an empty filter. A missing
    // dump in loadGroups arrives here as an empty name and is dropped the same way.
    return name.empty() || name == "---" || name == "(empty)";
}

// Home and End are left out, so onKeyDown does not turn them into row moves.
bool IsNavigationKey(int key) {
    return key == ui::Key_Up || key == ui::Key_Down || key == ui::Key_PageUp ||
           key == ui::Key_PageDown;
}

// An empty converter means the index is its own data. loadParams uses this for both the payload
// and the number it shows.
int IndexToData(const std::function<int(int)>& convert, int index) {
    return convert ? convert(index) : index;
}

} // namespace

// The patch is kept as its 32 bits in an int, the same form loadBanks gives each row payload, so
// the two compare directly.
ParamSearchDlg::ParamSearchDlg(MidiDevice* device, const BankSet* banks, Patch patch,
                               const std::string& key, WindowId__* parent)
    : ui::Dialog("", parent), MidiDeviceClient(device), m_banks(banks),
      m_initialValue(int(uint32_t(patch))), m_key(key) {
    init();
}

// There is no starting choice in this form: m_initialValue stays -1 and loadGroups selects no row.
ParamSearchDlg::ParamSearchDlg(MidiDevice* device, const PatchGroupList* groups,
                               const std::string& key, WindowId__* parent)
    : ui::Dialog("", parent), MidiDeviceClient(device), m_groups(groups), m_key(key) {
    init();
}

// The field's value is read now, before browsing can change it through changeData, because done
// hands this copy back on Cancel. Without getData it is -1.
ParamSearchDlg::ParamSearchDlg(const ValueSearchRequest& field, WindowId__* parent)
    : ui::Dialog("", parent), MidiDeviceClient(field.device), m_items(field.items),
      m_valueEdit(field), m_initialValue(field.getData ? field.getData() : -1) {
    init();
}

// Takes the edit's request and delegates, so init runs once, in the target constructor. The edit
// is used without a null check.
ParamSearchDlg::ParamSearchDlg(MidiEdit* edit, WindowId__* parent)
    : ParamSearchDlg(edit->searchRequest(), parent) {}

// Sets both m_banks and m_patchEdit: the rows come from loadBanks, while the request adds the
// title and the write-back. Code that tells the forms apart has to allow for both being set.
ParamSearchDlg::ParamSearchDlg(const PatchSearchRequest& selector, WindowId__* parent)
    : ui::Dialog("", parent), MidiDeviceClient(selector.device), m_banks(selector.banks),
      m_patchEdit(selector), m_initialValue(int(uint32_t(selector.patch))) {
    init();
}

ParamSearchDlg::ParamSearchDlg(MidiPatchEdit* selector, WindowId__* parent)
    : ParamSearchDlg(selector->searchRequest(), parent) {}

ParamSearchDlg::ParamSearchDlg(const FileSearchRequest& field, WindowId__* parent)
    : ui::Dialog("", parent), MidiDeviceClient(field.device), m_fileEdit(field) {
    init();
}

ParamSearchDlg::ParamSearchDlg(MidiFileEdit* field, WindowId__* parent)
    : ParamSearchDlg(field->searchRequest(), parent) {}

ParamSearchDlg::~ParamSearchDlg() = default;

bool ParamSearchDlg::match(std::string entry, const std::string& category,
                           const std::string& name) {
    return search::match(std::move(entry), category, name);
}

// The order matters. An explicit key wins, then the titles of the requests; the banks test comes
// last because a patch selector also sets m_banks and would otherwise keep its filter under the
// shared name "banks". A request with an empty title returns that empty name at once.
std::string ParamSearchDlg::paramTitle() const {
    if (!m_key.empty())
        return m_key;
    if (m_valueEdit)
        return m_valueEdit->title;
    if (m_patchEdit)
        return m_patchEdit->title;
    if (m_fileEdit)
        return m_fileEdit->title;
    if (m_groups != nullptr)
        return "groups";
    if (m_banks != nullptr)
        return "banks";
    return {};
}

void ParamSearchDlg::init() {
    setWindowIcon("searchfile.png");
    // A patch selector lands here as well, since it sets m_banks.
    if (m_banks != nullptr || m_groups != nullptr)
        setWindowTitle("Patch Browser");
    else if (m_fileEdit)
        setWindowTitle("File Browser");
    else if (m_valueEdit && !m_valueEdit->type.empty())
        setWindowTitle(qv::sprintf("%s Search", m_valueEdit->type));
    else
        setWindowTitle("Parameter Search");

    m_filterEdit = new EditBox(*this);
    m_filterEdit->showClearButton(true);
    m_list = new ui::NComposite<NListCtrl>(*this);
    list().setSelectionMode(1);
    addColumns();

    auto* root = new ui::VLayout(this);
    root->setMargins({10, 10, 10, 10});
    root->setSpacing(8);
    root->addVerticalLabel("Enter Name:", *this);
    root->addRow(m_filterEdit);
    root->addSpacer(*this, 6);
    root->addExpanded(ui::AsLayoutItem(m_list), ui::Stretch(1));
    addButtons(root, ui::ModalOk | ui::ModalCancel);
    setWindowLayout(root);

    // With an empty name the filter is neither read nor written, but the window size is still
    // kept, under the bare "ParamSearch-".
    const std::string name = paramTitle();
    const float unit = scaleUIX();
    PersistWindowSize(*this, "ParamSearch-" + name,
                      ui::Size{float(kSearchWidth) * unit, float(kSearchHeight) * unit});

    std::string filter;
    const CoreApp* core = CoreApp::instance();
    if (!name.empty() && core != nullptr)
        filter = core->readProfileString(FilterSection(name), kFilterKey, "");
    m_filterEdit->setText(filter);
    // Runs before selChanged is connected, so selecting the initial row cannot reach itemSelected.
    // Opening the dialog therefore writes nothing back, and m_value stays -1 until a row is taken
    // over.
    loadFiltered(filter);

    // Connected after the stored filter is in: that one is applied already.
    connect(m_filterEdit->textChanged, [this](const std::string&) {
        // Each edit restarts the wait. Letters typed at 0, 200 and 400 ms cause one reload, at
        // about 850 ms.
        m_filterTimer.stop();
        m_filterTimer.start(kFilterDelayMs);
    });
    m_filterTimer.connect([this] { loadFiltered(m_filterEdit->text()); });
    connect(list().selChanged, [this] { itemSelected(); });
    connect(list().doubleClicked, [this](int, int) { itemDoubleClicked(); });
}

// The column positions are a contract with the loaders: they write cells by index, and
// setValueFromList takes column 3 as the group name whenever there are at least four columns.
// Change the order here only together with them.
void ParamSearchDlg::addColumns() {
    NListCtrl& table = list();
    // Only the first group is asked, so a mixed list gets the columns of its first group. An empty
    // list leaves this false and gets the bank columns.
    const bool typeGroups =
        m_groups != nullptr && !m_groups->empty() && m_groups->front()->type() != 0;
    if (m_banks != nullptr || (m_groups != nullptr && !typeGroups)) {
        table.addColumn("Name", 0, false);
        table.addColumn("Cat", 80, false);
        table.addColumn("Program", 80, false);
        table.addColumn("Bank", 80, false);
    } else if (m_groups != nullptr) {
        table.addColumn("Name", 0, false);
        table.addColumn("Cat", 80, false);
        table.addColumn("Num", 50, false);
        table.addColumn("Group", 180, false);
    } else if (m_valueEdit && m_valueEdit->catSep != 0) {
        // A category separator puts "Cat" at index 1 and moves the value to index 2; loadParams
        // works out its valueColumn by the same test.
        table.addColumn("Name", 220, false);
        table.addColumn("Cat", 80, false);
        table.addColumn("Value", 0, false);
    } else if (m_valueEdit) {
        table.addColumn("Parameter", 220, false);
        table.addColumn("Value", 0, false);
    } else if (m_fileEdit) {
        table.addColumn("File", 130, false);
        table.addColumn("Folder", 0, false);
    }
}

// A value field without an item table matches no branch, so its table stays empty.
void ParamSearchDlg::loadFiltered(const std::string& filter) {
    if (m_banks != nullptr)
        loadBanks(filter);
    else if (m_groups != nullptr)
        loadGroups(filter);
    else if (m_items != nullptr)
        loadParams(filter);
    else if (m_fileEdit)
        loadFiles(filter);
}

// Common start of the bank, group and value loaders. The filter is folded before it is split
// because match expects both parts folded: "Bass:Slap" is handled as "bass:slap". m_rowGroups is
// indexed by row, so it must be emptied together with the rows.
void ParamSearchDlg::beginLoad(const std::string& filter, std::string& category,
                               std::string& name) {
    std::string folded = filter;
    search::FoldAscii(folded);
    search::parse_filters(folded, category, name);
    list().setHilight(name, 0);
    list().clearRows(false);
    m_rowGroups.clear();
}

// The contents are refreshed before the row is selected. A negative row selects nothing, as when
// the filter has hidden the initial entry.
void ParamSearchDlg::endLoad(int initialRow) {
    list().updateContents(true, false);
    if (initialRow >= 0)
        list().setCurSel(initialRow, {});
}

// The row to select is found by comparing with m_initialValue, not m_value, so a reload goes back
// to the patch the dialog opened with, not the last one browsed. If several rows carry that patch,
// the last one wins.
void ParamSearchDlg::loadBanks(const std::string& filter) {
    std::string category;
    std::string name;
    beginLoad(filter, category, name);
    NListCtrl& table = list();
    int initialRow = -1;
    for (const DeviceBank* bank : m_banks->banks()) {
        for (int slot = 0; slot < bank->count(); ++slot) {
            const std::string entry = bank->programName(slot);
            if (IsPlaceholderName(entry) || !match(entry, category, name))
                continue;
            // match got the whole entry, category included; the split is only for the separate
            // columns.
            std::string entryCategory;
            std::string entryName;
            search::parse_filters(entry, entryCategory, entryName);
            const Patch patch = bank->patchOf(slot);
            const int row = table.appendItem(entryName);
            table.setItemText(row, 1, entryCategory);
            table.setItemValue(row, 1, Variant(entryCategory));
            table.setItemText(row, 2, device() != nullptr ? device()->printProgram(patch) : "");
            // The cell's value is the slot number, while its text is the device's own program
            // notation, or empty without a device.
            table.setItemValue(row, 2, Variant(slot));
            table.setItemText(row, 3, bank->m_name);
            table.setItemValue(row, 3, Variant(int(bank->m_bank)));
            table.setRowData(row, Variant(int(uint32_t(patch))));
            if (int(uint32_t(patch)) == m_initialValue)
                initialRow = row;
        }
    }
    endLoad(initialRow);
}

void ParamSearchDlg::loadGroups(const std::string& filter) {
    std::string category;
    std::string name;
    beginLoad(filter, category, name);
    NListCtrl& table = list();
    for (PatchGroup* group : *m_groups) {
        // A bank group's rows have a real patch, other groups only a position. The payload below
        // differs accordingly, so a caller has to look at m_group to know what m_value means.
        const auto* bankGroup = dynamic_cast<const BankPatchGroup*>(group);
        for (int slot = 0; slot < group->itemCount(); ++slot) {
            const PatchDump* dump = group->patchDumpAt(slot);
            const std::string entry = dump != nullptr ? dump->fullName() : std::string();
            if (IsPlaceholderName(entry) || !match(entry, category, name))
                continue;
            std::string entryCategory;
            std::string entryName;
            search::parse_filters(entry, entryCategory, entryName);
            const int row = table.appendItem(entryName);
            table.setItemText(row, 1, entryCategory);
            table.setItemValue(row, 1, Variant(entryCategory));
            table.setItemValue(row, 2, Variant(slot));
            table.setItemText(row, 3, group->name());
            if (bankGroup != nullptr) {
                const Patch patch = bankGroup->patchOfRow(slot);
                table.setItemText(row, 2, device() != nullptr ? device()->printProgram(patch) : "");
                table.setItemValue(row, 3, Variant(int(bankGroup->bank())));
                table.setRowData(row, Variant(int(uint32_t(patch))));
            } else {
                // Shown counting from one but stored counting from zero: slot 0 reads "1" and has
                // payload 0.
                table.setItemText(row, 2, std::to_string(slot + 1));
                table.setItemValue(row, 3, Variant(group->name()));
                table.setRowData(row, Variant(slot));
            }
            // Grows the vector to cover this row, so row 4 makes it 5 long and the group of each
            // row sits at the row's own index.
            m_rowGroups.resize(size_t(row) + 1, nullptr);
            m_rowGroups[size_t(row)] = group;
        }
    }
    // The library's own search opens with nothing chosen.
    endLoad(-1);
}

// Relies on m_valueEdit being set, which holds because the constructor that sets m_items sets it
// too.
void ParamSearchDlg::loadParams(const std::string& filter) {
    std::string category;
    std::string name;
    beginLoad(filter, category, name);
    NListCtrl& table = list();
    const ValueSearchRequest& field = *m_valueEdit;
    // Read afresh at each load, unlike in loadBanks, so after browsing has changed the field a
    // reload selects the field's present value.
    const int current = field.getData ? field.getData() : -1;
    const int valueColumn = field.catSep != 0 ? 2 : 1;
    int initialRow = -1;
    // Keeps the field's range inside the table: a max of 127 over 100 items stops at 99, and a min
    // below 0 starts at 0. An empty table gives -1 and the loop does not run.
    const int last = std::min(field.max, int(m_items->size()) - 1);
    for (int index = std::max(field.min, 0); index <= last; ++index) {
        const std::string& entry = (*m_items)[size_t(index)].name;
        if (!match(entry, category, name))
            continue;
        std::string entryCategory;
        std::string entryName;
        search::parse_filters(entry, entryCategory, entryName);
        // One entry can have three numbers: its index in the table, the data given to changeData,
        // and the bit data shown in the value column. The payload must be the data, since m_value
        // is passed on unconverted.
        const int data = IndexToData(field.valueToData, index);
        const int row = table.appendItem(entryName);
        if (field.catSep != 0)
            table.setItemText(row, 1, entryCategory);
        table.setItemText(row, valueColumn,
                          std::to_string(IndexToData(field.valueToBitData, index)));
        table.setItemValue(row, valueColumn, Variant(data));
        table.setRowData(row, Variant(data));
        if (data == current)
            initialRow = row;
    }
    endLoad(initialRow);
}

// Does not use beginLoad: the filter is not split, so a colon is an ordinary character, and no
// highlight is set.
void ParamSearchDlg::loadFiles(const std::string& filter) {
    NListCtrl& table = list();
    table.clearRows(false);
    m_rowGroups.clear();
    std::string folded = filter;
    search::FoldAscii(folded);
    int initialRow = -1;
    for (const std::string& path : EnumFiles(m_fileEdit->folder, m_fileEdit->extensions, true)) {
        const std::string title = GetNiceFileTitle(path);
        if (!folded.empty()) {
            // Folded like the filter, so ASCII case makes no difference to the search.
            std::string foldedTitle = title;
            search::FoldAscii(foldedTitle);
            if (foldedTitle.find(folded) == std::string::npos)
                continue;
        }
        const int row = table.appendItem(title);
        table.setItemText(row, 1, GetAbsolutePath(path));
        // The payload is the path text, not a number, which setValueFromList has to allow for.
        table.setRowData(row, Variant(path));
        // A plain text comparison: the same file written as a different path is not selected.
        if (path == m_fileEdit->fileName)
            initialRow = row;
    }
    endLoad(initialRow);
}

// The row is taken over first because the signal and both callbacks pass m_value. Without a
// selection m_value keeps the last row taken over.
void ParamSearchDlg::itemSelected() {
    if (list().curSel() < 0)
        return;
    setValueFromList();
    m_valueSelected(m_value);
    if (m_valueEdit && m_valueEdit->changeData)
        m_valueEdit->changeData(m_value);
    if (m_patchEdit && m_patchEdit->changePatch)
        m_patchEdit->changePatch(Patch(uint32_t(m_value)), SendMethod::Quiet);
}

void ParamSearchDlg::setValueFromList() {
    const NListCtrl& table = list();
    const int row = table.curSel();
    // Without a valid row all four results are reset together, so none of them is left over from
    // an earlier row.
    if (row < 0 || row >= table.rows()) {
        m_value = -1;
        m_groupName.clear();
        m_fileName.clear();
        m_group = nullptr;
        return;
    }
    const Variant payload = table.rowData(row);
    const int* number = std::get_if<int>(&payload);
    // A file row has a text payload and gives 0, not -1, so itemDoubleClicked still counts it as a
    // choice.
    m_value = number != nullptr ? *number : 0;
    if (table.columns() >= 4)
        m_groupName = table.itemText(row, 3);
    // Only loadGroups fills m_rowGroups, so in the other forms m_group stays null.
    if (size_t(row) < m_rowGroups.size())
        m_group = m_rowGroups[size_t(row)];
    if (m_fileEdit) {
        if (const auto* path = std::get_if<std::string>(&payload))
            m_fileName = *path;
        else
            m_fileName = number != nullptr ? std::to_string(*number) : std::string();
    }
}

// Reads the row again and does not rely on selChanged having come first. -1 stands for no value
// and leaves the dialog open.
void ParamSearchDlg::itemDoubleClicked() {
    setValueFromList();
    if (m_value != -1)
        endDialog(ui::ModalOk);
}

// The filter is stored on Cancel as well as on OK, and as it stands in the box, even if the timer
// has not applied it yet.
bool ParamSearchDlg::done(int result) {
    const std::string name = paramTitle();
    if (!name.empty()) {
        if (CoreApp* core = CoreApp::instance())
            core->writeProfileString(FilterSection(name), kFilterKey, m_filterEdit->text());
    }
    // A patch selector is never handed the none patch nor "no row taken over".
    const auto sendPatch = [this](int patch) {
        // Uses m_patchEdit unchecked, so both callers below test it first.
        if (patch != int(Patch::kNone) && patch != -1 && m_patchEdit->changePatch)
            m_patchEdit->changePatch(Patch(uint32_t(patch)), SendMethod::Normal);
    };
    if (result == ui::ModalCancel) {
        // The opening patch is sent with Normal, where browsing used Quiet. An opening value of -1
        // is replaced by the last row taken over.
        if (m_patchEdit)
            sendPatch(m_initialValue != -1 ? m_initialValue : m_value);
        if (m_valueEdit && m_valueEdit->changeData)
            m_valueEdit->changeData(m_initialValue);
    } else if (result == ui::ModalOk) {
        // Uses the last row taken over; the selection is not read again here.
        if (m_patchEdit)
            sendPatch(m_value);
        if (m_valueEdit && m_valueEdit->changeData)
            m_valueEdit->changeData(m_value);
        if (m_fileEdit && m_fileEdit->setFilename)
            m_fileEdit->setFilename(m_fileName);
    }
    return true;
}

void ParamSearchDlg::onKeyDown(const KeyEvent& event) {
    // The list moves although the filter line has the caret. The base handler still gets the key
    // afterwards, with handled already set.
    if (IsNavigationKey(event.key)) {
        NListCtrl& table = list();
        table.setCurSel(table.keyToRow(event.key), {});
        event.handled = true;
    }
    ui::Dialog::onKeyDown(event);
}
