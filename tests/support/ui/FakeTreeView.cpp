/*
 * Plays a native tree for the tests: program calls and simulated user actions change one selected
 * item, and the model hears of it through its selection notice. The selection is stored before
 * each such notice, so a handler that reads it back sees the new one. After forgetModel the
 * pointer is null, and selectItem still changes the selection but reports nothing.
 */
#include "support/ui/FakeTreeView.h"

#include "support/ui/FakePlatform.h"
#include "ui/widgets/NWidget.h"

namespace kvtest {

void FakeTreeView::selectItem(TreeItem__* item) {
    if (rowless.count(item) != 0 || item == selected)
        return;
    selected = item;
    if (model != nullptr)
        model->onNativeSelectionChanged();
}

void FakeTreeView::reloadRows() {
    ++reloads;
    selected = nullptr;
    rowless.clear();
    if (model != nullptr)
        model->onNativeSelectionChanged();
}

void FakeTreeView::rowRemoved(TreeItem__* parent, int index) {
    removals.emplace_back(parent, index);
    // A platform drops the selection with the removed rows, and reports it.
    if (selected != nullptr && model != nullptr && !reachable(selected)) {
        selected = nullptr;
        model->onNativeSelectionChanged();
    }
}

// Climbs from the item to the root and checks at each level that the parent still holds it, so
// removing an ancestor counts too. Needs a non-null model.
bool FakeTreeView::reachable(TreeItem__* item) const {
    for (TreeItem__* at = item;; at = model->parentOf(at)) {
        TreeItem__* parent = model->parentOf(at);
        const int index = model->indexOf(at);
        if (index < 0 || model->childAt(parent, index) != at)
            return false;
        if (parent == nullptr)
            return true;
    }
}

TreeItem__* FakeTreeView::itemAt(ui::Point point) const {
    // A negative y is refused before the cast: -5 at row height 20 would truncate to row 0.
    if (model == nullptr || point.y < 0)
        return nullptr;
    const auto row = static_cast<std::size_t>(point.y / float(model->rowHeight()));
    return row < rows.size() ? rows[row] : nullptr;
}

void FakeTreeView::userClick(TreeItem__* item) {
    if (model != nullptr)
        model->onNativeItemPressed(item);
    userSelect(item);
}

void FakeTreeView::userSelect(TreeItem__* item, int notices) {
    selected = item;
    // The model is checked again each round, since a handler may have called forgetModel.
    for (int i = 0; i < notices && model != nullptr; ++i)
        model->onNativeSelectionChanged();
}

std::unique_ptr<ui::TreeViewBackend> FakePlatform::createTreeView(ui::NWidget& control,
                                                                  ui::TreeViewModel& model) {
    return std::make_unique<FakeTreeView>(control, backend(*control.parent()), model);
}

} // namespace kvtest
