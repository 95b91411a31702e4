/*
 * Asks the user to tick some of a set of paths shown as a tree with check boxes. PromptPathItems
 * fills the tree, restores each leaf's remembered tick and hands the view to run(), which returns
 * the ticked indexes. Only leaves count as entries, so the indexes are leaf numbers; folder states
 * are derived from the leaves.
 */
#include "ui_dialogs/items/ItemPrompts.h"
#include "ui_dialogs/items/TickPickerDlg.h"
#include "ui_dialogs/lists/NComposite.h"
#include "ui_dialogs/trees/CheckStates.h"
#include "ui_dialogs/trees/NCheckTreeCtrl.h"

namespace ui {

namespace {

// Up to this many leaves the tree opens fully expanded whatever its top level holds.
constexpr std::size_t kExpandedLeaves = 15;

class PromptPathItemsDlg : public TickPickerDlg {
public:
    PromptPathItemsDlg(const std::string& title, const std::string& icon, const std::string& name)
        : TickPickerDlg(title, icon, name), list(new NComposite<NCheckTreeCtrl>(*this)) {}
    ~PromptPathItemsDlg() override = default;

    // Sets every leaf's state by the function, recomputes its folders, then refreshes the view.
    template <class Tick>
    void setLeaves(Tick tick) {
        NCheckTreeCtrl& tree = *list->ctrl;
        for (std::size_t i = 0; i < tree.leafCount(); ++i) {
            NTreeView::Node* leaf = tree.leaf(i);
            // The state is written straight into the node, which leaves its folders stale until
            // RecomputeAncestors() has run; the view is refreshed once, after the loop.
            leaf->data.state = tick(int(i)) ? CheckBoxChecked : CheckBoxUnchecked;
            RecomputeAncestors(*leaf);
        }
        tree.updateModel();
    }

    NComposite<NCheckTreeCtrl>* list;

protected:
    int entries() const override { return int(list->ctrl->leafCount()); }
    bool ticked(int i) const override { return list->ctrl->checked(std::size_t(i)); }
    void tickAll(bool tick) override {
        setLeaves([tick](int) { return tick; });
    }
};

} // namespace

std::vector<int> PromptPathItems(const std::string& icon,
                                 const std::vector<std::pair<std::string, std::string>>& items,
                                 const std::string& title, const std::string& label, bool tick,
                                 const std::string& name) {
    PromptPathItemsDlg dialog(title, icon, name);
    NCheckTreeCtrl& tree = *dialog.list->ctrl;
    for (const auto& [path, leaf] : items)
        tree.add(path, leaf);
    tree.reloadModel();
    // A single top-level node is expanded whatever the count, since it alone would show nothing to
    // choose from. With two or more, 15 items still expand and 16 do not.
    if (tree.root.children.size() == 1 || items.size() <= kExpandedLeaves)
        tree.expand();
    // The leaves must exist by now, as setLeaves() walks leafCount(); tick is only the default for
    // leaves with no stored value.
    dialog.setLeaves([&dialog, tick](int i) { return dialog.remembered(i, tick); });
    return dialog.run(label, dialog.list);
}

} // namespace ui
