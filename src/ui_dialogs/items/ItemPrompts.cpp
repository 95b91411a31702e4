/*
 * Runs modal pickers over a list of texts. The single choice builds its own dialog around a
 * drop-down and reads the combo once the dialog has closed. The multiple choice fills a check list
 * and leaves the modal run and the remembered ticks to its base dialog, which reaches the rows
 * through the overrides here.
 */
#include "ui_dialogs/items/ItemPrompts.h"

#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Label.h"
#include "ui_dialogs/items/NCheckListCtrl.h"
#include "ui_dialogs/items/TickPickerDlg.h"
#include "ui_dialogs/lists/NComposite.h"
#include "ui_dialogs/values/ValueCombo.h"

namespace ui {

namespace {

constexpr int kComboWidth = 300;

class PromptItemDlg : public Dialog {
public:
    using Dialog::Dialog;
    ~PromptItemDlg() override = default;
};

class PromptItemsDlg : public TickPickerDlg {
public:
    PromptItemsDlg(const std::string& title, const std::string& icon, const std::string& name)
        : TickPickerDlg(title, icon, name), list(new NComposite<NCheckListCtrl>(*this)) {}
    ~PromptItemsDlg() override = default;

    NComposite<NCheckListCtrl>* list;

protected:
    int entries() const override { return list->ctrl->rows(); }
    bool ticked(int i) const override { return list->ctrl->checked(i); }
    void tickAll(bool tick) override {
        for (int i = 0; i < entries(); ++i)
            list->ctrl->setChecked(i, tick);
    }
};

} // namespace

std::string PromptItem(const std::string& title, const std::string& label,
                       std::vector<std::string> items, int selected, WindowId__* parent) {
    PromptItemDlg dialog(title, parent);
    auto* combo = new ValueCombo(dialog, false);
    auto* root = new VLayout(&dialog);
    root->setMargins({12, 12, 12, 12});
    root->setSpacing(12);
    root->addVerticalLabel(new Label(label, dialog));
    root->addRowWithWidth(combo, kComboWidth);
    dialog.addButtons(root, ModalOk | ModalCancel);
    dialog.setWindowLayout(root);
    dialog.setClientSizeFixed();
    // The count is taken before the items are moved away, as it is needed again after the dialog
    // closes.
    const int count = int(items.size());
    combo->setItems(std::move(items));
    // With three items, 0 to 2 preselect an entry, while -1 or 3 leave the combo as it is.
    if (selected >= 0 && selected < count)
        combo->setValue(selected, "");
    if (dialog.doModal() != ModalOk)
        return {};
    const int chosen = combo->value();
    return chosen >= 0 && chosen < count ? combo->itemText(chosen) : std::string();
}

std::vector<int> PromptItems(const std::string& icon, const std::vector<std::string>& items,
                             const std::string& title, const std::string& label, bool tick,
                             const std::string& name) {
    PromptItemsDlg dialog(title, icon, name);
    NCheckListCtrl& list = *dialog.list->ctrl;
    // The rows follow the order of the items, because a row number is both the position of the
    // remembered tick and the index handed back to the caller.
    for (const std::string& text : items)
        list.add(text, false);
    // This runs before the dialog opens, so the user starts from the remembered ticks, with the
    // caller's default for entries that have none.
    for (int i = 0; i < list.rows(); ++i)
        if (dialog.remembered(i, tick))
            list.setChecked(i, true);
    return dialog.run(label, dialog.list);
}

} // namespace ui
