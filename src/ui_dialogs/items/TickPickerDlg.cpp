/*
 * Runs a modal dialog in which entries are ticked, and keeps the ticks in the profile between
 * runs. A derived picker first fills its view and applies remembered() to each entry, then calls
 * run(), which builds the layout and blocks. When the dialog ends, done() reads the ticks back
 * through entries() and ticked().
 */
#include "ui_dialogs/items/TickPickerDlg.h"

#include "core/app/CoreApp.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Label.h"
#include "ui_dialogs/geometry/WindowGeometry.h"
#include "ui_dialogs/status/RichLabel.h"

namespace {

constexpr int kDefaultSize = 300;

} // namespace

TickPickerDlg::TickPickerDlg(const std::string& title, const std::string& icon,
                             const std::string& name)
    : ui::Dialog(title), m_name(name) {
    setWindowTitle(title);
    setWindowIcon(icon);
}

TickPickerDlg::~TickPickerDlg() = default;

bool TickPickerDlg::done(int result) {
    // With entries 0 and 2 of three ticked, the selection becomes {0, 2}, in ascending order.
    if (result == ui::ModalOk) {
        m_selection.clear();
        for (int i = 0; i < entries(); ++i)
            if (ticked(i))
                m_selection.push_back(i);
    }
    // Keys are positions, so a caller that reorders its entries gets the ticks of the old
    // positions. A shorter list leaves the higher keys as they were: two entries write "0" and "1"
    // and do not touch "2".
    if (CoreApp* core = CoreApp::instance())
        for (int i = 0; i < entries(); ++i)
            core->writeProfileInt(m_name, std::to_string(i), ticked(i) ? 1 : 0);
    return true;
}

void TickPickerDlg::onLink(const std::string& link) {
    tickAll(link == "all");
}

bool TickPickerDlg::remembered(int i, bool tick) const {
    const CoreApp* core = CoreApp::instance();
    const int def = tick ? 1 : 0;
    return (core != nullptr ? core->readProfileInt(m_name, std::to_string(i), def) : def) != 0;
}

std::vector<int> TickPickerDlg::run(const std::string& label, ui::Widget* view) {
    auto* caption = new ui::Label(label, *this);
    auto* all = new RichLabel(*this);
    all->addLink("All", "all");
    auto* none = new RichLabel(*this);
    none->addLink("None", "none");
    for (RichLabel* link : {all, none})
        connect(link->linkClicked, [this](const std::string& name) { onLink(name); });

    auto* top = new ui::HLayout(this);
    top->setSpacing(10);
    top->addExpandedRow(caption, ui::Stretch(1));
    top->addCell(all, ui::Top, *this);
    top->addCell(none, ui::Top, *this);

    auto* root = new ui::VLayout(this);
    root->setMargins({10, 10, 10, 10});
    root->setSpacing(8);
    root->addFixed(top, ui::dynHeight(top));
    root->addSpacer(*this, 3);
    root->addExpanded(ui::AsLayoutItem(view), ui::Stretch(1));
    addButtons(root, ui::ModalOk | ui::ModalCancel);
    setWindowLayout(root);

    const float unit = scaleUIX();
    // The default size is scaled: at a scale of 1.5 it is 450 by 450.
    PersistWindowSize(*this, "ItemSelect." + m_name,
                      ui::Size{kDefaultSize * unit, kDefaultSize * unit});
    doModal();
    // The result of doModal() is not needed: done() fills m_selection only on OK, so after a
    // cancel a fresh dialog returns an empty vector.
    return m_selection;
}
