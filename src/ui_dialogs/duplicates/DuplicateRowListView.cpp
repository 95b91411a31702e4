#include "ui_dialogs/duplicates/DuplicateRowListView.h"

#include "core/files/Files.h"
#include "core/files/WriteProbe.h"
#include "core/text/Format.h"
#include "midi/services/Progress.h"
#include "ui/commands/Menu.h"
#include "ui_dialogs/duplicates/ListCsv.h"
#include "ui_dialogs/messages/MessageBoxes.h"
#include "ui_dialogs/prompts/FilePrompts.h"

#include <utility>

namespace {

// Room for the check box in the first column, UI units.
constexpr int kCheckBoxWidth = 20;

} // namespace

DuplicateRowListView::DuplicateRowListView(ui::Window& window, const NListView* sourceList)
    : DuplicateCheckList<RowItem>(window), source(sourceList) {
    setColumnSizingFixed();
}

DuplicateRowListView::~DuplicateRowListView() = default;

int DuplicateRowListView::columns() const {
    return source->columns();
}

std::string DuplicateRowListView::headerText(int column) const {
    return source->headerText(column);
}

std::string DuplicateRowListView::itemText(int row, int column) const {
    return source->itemText(items[size_t(row)].item.row, column);
}

int DuplicateRowListView::modelColumnWidth(int column) const {
    const int width = source->modelColumnWidth(column);
    return column == 0 ? width + int(float(kCheckBoxWidth) * scaleUIX()) : width;
}

void DuplicateRowListView::onHeaderMenu() {
    ui::Menu menu;
    ui::Command* exportCsv = menu.addCommand("Export CSV");
    if (menu.exec(std::nullopt) == exportCsv)
        onExportCSV();
}

void DuplicateRowListView::setData(std::shared_ptr<const Duplicates<RowItem>> duplicates) {
    const int steps = duplicates->size();
    // The worker fills its own list; the view takes it over on the main thread once the run
    // has closed, and only while it still lives.
    auto found = std::make_shared<DuplicateItems<RowItem>>();
    auto take = guard([this, found] {
        items = std::move(*found);
        updateContents(true, false);
        dataReady();
    });
    RunProgress(
        "Find Duplicates", steps,
        [duplicates = std::move(duplicates), found](ProgressDlg& run) {
            duplicates->calculate(*found, &run);
        },
        [take = std::move(take)](ProgressDlg&) { take(); }, {});
}

void DuplicateRowListView::onExportCSV() {
    const std::string path = ui::PromptFileSave("CSV File (*.csv)", "Export", "list", "list");
    if (path.empty())
        return;
    // The failed write's own reason: a disk that fills during it passes any check made before.
    if (std::string reason; !ExportListCsv(*this, path, &reason))
        ui::error(WithReason(qv::sprintf("Cannot save file\n\n%s", GetCompactPath(path)), reason));
}
