/*
 * Runs a search dialog whose result list is refilled from a source list as the user types. The
 * constructor builds the widgets, restores the stored filter and applies it, and only then
 * connects the signals, so the first fill happens once and without delay. From then on a text
 * change starts the timer, and its expiry calls loadFiltered with the field's current text. The
 * destructor writes that text back under the same section.
 */
#include "ui_dialogs/search/ListSearchDlg.h"

#include "core/app/CoreApp.h"
#include "ui/input/KeyCodes.h"
#include "ui/input/WaitCursor.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Label.h"
#include "ui_dialogs/edits/EditBox.h"
#include "ui_dialogs/geometry/WindowGeometry.h"

namespace {

constexpr int kFilterDelayMs = 450;
constexpr int kDefaultWidth = 600;
constexpr int kDefaultHeight = 540;
const char* const kFilterKey = "filter";

std::string FilterSection(const std::string& title) {
    return "ListSearch_" + title;
}

bool IsNavigationKey(int key) {
    return key == ui::Key_Up || key == ui::Key_Down || key == ui::Key_PageUp ||
           key == ui::Key_PageDown;
}

} // namespace

ListSearchDlg::ListSearchDlg(WindowId__* parent, const std::string& title, NListView* source,
                             const qv::vector<int>* columns, int requiredColumn)
    : ui::Dialog("", parent) {
    // m_title, m_editBox and m_list keep their empty or null defaults on this path; doModal,
    // selectedIndex, loadFiltered and the destructor test for that before they use a widget.
    if (source == nullptr) {
        dismissWindow();
        return;
    }
    m_title = title.empty() ? "Search" : title;
    setWindowIcon("searchfile.png");
    setWindowTitle(m_title);
    m_editBox = new EditBox(*this);
    m_editBox->showClearButton(true);
    m_list = new ui::NComposite<ListCtrl>(*this, source, columns, requiredColumn);
    buildLayout();

    const CoreApp* core = CoreApp::instance();
    const std::string filter =
        core != nullptr ? core->readProfileString(FilterSection(m_title), kFilterKey, "") : "";
    m_editBox->setText(filter);
    loadFiltered(filter);

    // Connected after the stored filter is in: that one is applied already.
    m_filterTimer.connect([this] { loadFiltered(m_editBox->text()); });
    // Each edit starts the delay again, so three letters typed within 450 ms of one another filter
    // once, after the last.
    connect(m_editBox->textChanged,
            [this](const std::string&) { m_filterTimer.start(kFilterDelayMs); });
    connect(m_list->ctrl->doubleClicked, [this](int row, int) { onDoubleClicked(row); });

    const float unit = scaleUIX();
    PersistWindowSize(*this, m_title, ui::Size{kDefaultWidth * unit, kDefaultHeight * unit});
}

ListSearchDlg::~ListSearchDlg() {
    if (m_title.empty() || m_editBox == nullptr)
        return;
    if (CoreApp* core = CoreApp::instance())
        core->writeProfileString(FilterSection(m_title), kFilterKey, m_editBox->text());
}

void ListSearchDlg::buildLayout() {
    auto* root = new ui::VLayout(this);
    root->setMargins({10, 10, 10, 10});
    root->setSpacing(8);
    root->addRow(new ui::Label("Enter Name:", *this));
    root->addRow(m_editBox);
    root->addSpacer(*this, 6);
    root->addExpanded(ui::AsLayoutItem(m_list), ui::Stretch(1));
    addButtons(root, ui::ModalOk | ui::ModalCancel);
    setWindowLayout(root);
}

void ListSearchDlg::onKeyDown(const KeyEvent& event) {
    if (m_list != nullptr && IsNavigationKey(event.key)) {
        ListCtrl& list = *m_list->ctrl;
        // keyToRow gives -1 for an empty list, which clears the selection.
        list.setCurSel(list.keyToRow(event.key), {});
        // Marked before the base class sees the event, which is passed on in either case.
        event.handled = true;
    }
    ui::Dialog::onKeyDown(event);
}

int ListSearchDlg::doModal() {
    if (m_list == nullptr)
        return ui::ModalCancel;
    return ui::Dialog::doModal();
}

void ListSearchDlg::loadFiltered(const std::string& filter) {
    if (m_list == nullptr)
        return;
    WaitCursor busy;
    m_list->ctrl->loadFiltered(qv::detail::AsciiFold(filter));
}

int ListSearchDlg::selectedIndex() const {
    if (m_list == nullptr)
        return -1;
    const ListCtrl& list = *m_list->ctrl;
    const int row = list.curSel();
    if (row < 0 || row >= list.rows())
        return -1;
    // A result row is not a source row: if source rows 4 and 9 passed the filter, result row 1
    // yields 9 before any sorting.
    const Variant data = list.rowData(row);
    const int* index = std::get_if<int>(&data);
    return index != nullptr ? *index : 0;
}

// A double-click ends with OK even when the row is out of range; the selection then stays as it
// was, and selectedIndex reports that one.
void ListSearchDlg::onDoubleClicked(int row) {
    // The row double-clicked is the one chosen, whatever the selection was before.
    if (m_list != nullptr && row >= 0 && row < m_list->ctrl->rows())
        m_list->ctrl->setCurSel(row, {});
    endDialog(ui::ModalOk);
}
