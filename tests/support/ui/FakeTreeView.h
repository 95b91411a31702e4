#pragma once

#include "support/ui/FakeNativeViews.h"
#include "ui/platform/TreeViewBackend.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {

// The native tree under the fake platform: it keeps the selection and what it was asked to do,
// and plays the user's presses and selections through the model as a platform would. Its
// selection notice comes only when the selected item changes.
class FakeTreeView final : public FakeView<ui::TreeViewBackend> {
public:
    FakeTreeView(ui::NWidget& control, FakeWindowBackend& window, ui::TreeViewModel& treeModel)
        : FakeView(control, window), model(&treeModel) {}

    TreeItem__* selectedItem() const override { return selected; }
    void selectItem(TreeItem__* item) override;
    void redrawRows() override { ++redraws; }
    void reloadRows() override;
    void rowRemoving(TreeItem__* item) override { removing.push_back(item); }
    void rowRemoved(TreeItem__* parent, int index) override;
    void expandItem(TreeItem__* item, bool descendants) override {
        expansions.emplace_back(item, descendants);
    }
    void collapseAll() override { ++collapses; }
    TreeItem__* itemAt(ui::Point point) const override;
    void setBackground(std::optional<Color> color) override { background = color; }
    void forgetModel() override { model = nullptr; }

    // The user presses the item's row and the press selects it, as the platform orders them.
    void userClick(TreeItem__* item);
    // The user's selection, reported by one notice per platform notice.
    void userSelect(TreeItem__* item, int notices = 1);

    // The item's row is still in the model's tree.
    bool reachable(TreeItem__* item) const;

    ui::TreeViewModel* model;
    TreeItem__* selected = nullptr;
    // Rows hidden below collapsed items: selecting them selects nothing.
    std::set<TreeItem__*> rowless;
    // Top-level rows from the top, one row height each, for itemAt.
    std::vector<TreeItem__*> rows;
    int redraws = 0;
    int reloads = 0;
    int collapses = 0;
    std::vector<TreeItem__*> removing;
    std::vector<std::pair<TreeItem__*, int>> removals;
    std::vector<std::pair<TreeItem__*, bool>> expansions;
    std::optional<Color> background;
};

} // namespace kvtest
